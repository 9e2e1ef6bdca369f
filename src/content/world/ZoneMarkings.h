#pragma once
// What a rider sees of the rivals' zones, drawn on the ground at the volume's bottom in its own
// frame: a boost strip with arrows along the volume's z ("SpeedInc"), a mud patch ("SpeedDec"),
// a crumbling edge of cracked earth and loose stones ("Fall", gone with its zone).
#include <memory>

#include "content/LevelData.h"
#include "platform/render/Mesh.h"

namespace world {

/// The markings of `t`, or none for a tag that has no look of this kind.
std::shared_ptr<fw::Mesh> ZoneMarkings(const TriggerVolume& t, const Look& look);

}  // namespace world
