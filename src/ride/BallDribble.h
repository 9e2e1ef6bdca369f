#pragma once
// The autopilot's play with a ball: where to ride, and how fast, to push the world's ball along
// the racing line and on into the goal the line ends in.
//
// The ball is steered by where it is struck. Along the line a few metres on from the ball lies
// where it should go next; the bicycle comes round behind the ball on that heading (going wide of
// it when it is level with or past it, so it never knocks it back), curving in on to that
// heading, and once lined up rides through it, hitting it square. Every step plans afresh from where the ball has rolled to.
#include "platform/core/Ref.h"
#include "platform/math/Types.h"

namespace fw {
class Path;
class Rigidbody;
}  // namespace fw

class BallDribble {
public:
    /// Looks for the world's first SoccerBall; true once there is one.
    bool Find();
    bool HasBall() const;

    struct Plan {
        fw::Vec3 aim{0.0f};  ///< m, world: the point to steer at
        float speed = 0.0f;  ///< m/s to ride at
    };
    /// The next move of a bicycle at `position` facing `forward`, for the ball and `line`.
    Plan Next(const fw::Path& line, fw::Vec3 position, fw::Vec3 forward);

private:
    fw::Ref<fw::Rigidbody> ball_;
    float radius_ = 0.5f;      // m, of the ball
    float ballProgress_ = 0.0f; // m along the line, of the point nearest the ball
    bool placed_ = false;       // ballProgress_ has been found once
};
