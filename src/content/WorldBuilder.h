#pragma once
// Turns a level file into the scene objects of its world.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

/// Builds the whole world of `level` (ground, track, props, tagged trigger volumes, look, sun,
/// sky, fog, the boundary fence and the world floor) under one root object named after the level
/// and returns it. A level's root carries LevelInfo with every link filled and TrackInfo; every
/// root has a child "RacingLine" with a PathData when there is a line to follow, and the free-ride
/// world's a child "FreeModePos", its start pose. A rival whose template is unknown keeps a null
/// template, with a warning naming the file.
fw::GameObject* BuildWorld(const LevelData& level);
