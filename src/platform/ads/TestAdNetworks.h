#pragma once
// A stand-in for all three networks, for scripts and tests: the script says which kinds are
// ready and how the next rewarded ad of each network ends, and reads back what was shown.
#include <array>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"

namespace fw::ads {

/// One ad put on screen.
struct ShownAd {
    int network = 0;        ///< 1, 2 or 3
    AdKind kind{};          ///< what was shown
    std::string placement;  ///< network 2's placement name; empty for the others
};

class TestAdNetworks {
public:
    /// Installs the double in place of the networks (if it is not already installed), every
    /// kind not ready and every next result "finished".
    static void Install();
    /// Whether the double is the networks in use now.
    static bool Installed();

    /// Both fail with false when `network` is not 1, 2 or 3.
    static bool SetReady(int network, AdKind kind, bool ready);
    /// The next rewarded ad that network shows ends so; later ones end "finished" again.
    static bool SetNextResult(int network, ShowResult result);
    /// The ads shown since the last call, oldest first.
    static std::vector<ShownAd> TakeShown();
};

}  // namespace fw::ads
