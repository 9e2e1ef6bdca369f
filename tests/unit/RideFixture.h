#pragma once
// A small riding scene for the ride controller's tests: the long-lived controllers, a
// GameManager with every panel, text, bar and effect it names, a chase camera, the standings,
// and templates of a tiny level (flat ground, two checkpoints, water, a coin, a gift, a finish,
// two position triggers, two rivals on straight paths), a free-ride world, a celebration
// bicycle, and the real "Bike" (given a VehicleInfo if it has none of its own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace fw {
class Text;
}

class CarController;
class GameManager;

namespace ride_test {

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kScene = "RideTest";

/// What the next ride's templates and scene are made with.
struct RideOptions {
    int levelReward = 30;      ///< coins of the test level
    bool nullRival = false;    ///< rival 0's template left empty
    bool freeModePos = true;   ///< the free-ride start pose wired; else found in the world
};
RideOptions& Options();

class Ride : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Stores mode, level and bicycle as the menus would and loads the riding scene; settled,
    /// it has had its first frame, else it has only been built and woken.
    void Open(int mode, int level = 0, int vehicle = 0, bool settle = true);
    void Frames(int n);
    /// One frame in which the keyboard key `name` goes down, then one in which it comes up.
    void PressKey(const std::string& name);
    /// Runs frames for `seconds` of frame time (game time unless paused).
    void Run(float seconds);

    /// Every value each text shows while the ride runs for `seconds`, repeats and blanks left out.
    std::vector<std::vector<int>> Watch(const std::vector<fw::Text*>& texts, float seconds);
    /// The level's volume named `name` (a path under the level's root).
    fw::GameObject* Volume(const std::string& name) const;
    /// Lets the player's bicycle enter the volume `name`.
    void Enter(const std::string& name);

    GameManager* gm = nullptr;
    CarController* car = nullptr;
};

}  // namespace ride_test
