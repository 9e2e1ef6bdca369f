#pragma once
// The soccer pieces of a level: balls that roll where the bicycle pushes them, and goals with
// solid posts, a bar and a net round the "GoalPost" volume a ball scores in.
#include "content/LevelData.h"

namespace fw {
class GameObject;
}

namespace world {

class GroundGrid;
class MeshBatch;

/// One object per ball under `parent`: a rigid body with a sphere collider and a SoccerBall.
void BuildBalls(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground);
/// One object per goal under `parent`: its solid frame and net as colliders on children, its
/// look into `batch`, and a child "GoalPost" trigger behind the goal line.
void BuildGoals(fw::GameObject* parent, const LevelData& level, const GroundGrid& ground, MeshBatch& batch);

}  // namespace world
