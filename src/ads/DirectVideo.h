#pragma once
// A rewarded video asked of networks 2 and 3 only (the screens' own video controls), and how a
// network 2 video that ended short of its end is logged.
#include <functional>

#include "platform/ads/AdNetworks.h"

namespace direct_video {

/// Network 2's rewarded placement when it is ready (`onResult` hears how it ended), else
/// network 3's rewarded interstitial (its reward comes as network 3's event); else nothing.
void Show(std::function<void(fw::ads::ShowResult)> onResult);

/// Logs a failed or skipped video; true only for one watched to the end.
bool WatchedToEnd(fw::ads::ShowResult result);

}  // namespace direct_video
