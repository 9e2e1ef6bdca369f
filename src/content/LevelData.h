#pragma once
// One level file as the scene builder reads it: the ground, the track pieces, the props, the
// tagged trigger volumes, the look, and either a level's descriptor or the free-ride world's
// start pose. Filled by LevelLoader; every value has been checked there.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/math/Types.h"
#include "ride/Pose.h"
#include "ride/TriggerVolume.h"

/// A bump (or, with a negative height, a hollow) of the ground: a smooth bell around its centre.
struct Hill {
    fw::Vec2 center{0.0f};  ///< m, world x and z
    float radius = 10.0f;   ///< m, where the bell has flattened out
    float height = 1.0f;    ///< m, at the centre; below 0 a hollow
};

/// The ground: a height field over a rectangle, its base height plus hills plus any samples given.
struct HeightField {
    fw::Vec2 center{0.0f};        ///< m, world x and z of the rectangle's middle
    fw::Vec2 size{200.0f};        ///< m, along x and z
    float cellSize = 2.0f;        ///< m between samples
    float baseHeight = 0.0f;      ///< m, world y of the flat ground
    std::vector<Hill> hills;      ///< added to the base
    std::vector<std::vector<float>> heights;  ///< m above the base: rows along z of samples along x; empty: none
};

enum class TrackPieceType : int32_t {
    road = 0,    ///< a ribbon along a curve through `points`
    berm = 1,    ///< a road whose outer edge rises in the turn by `banking`
    ramp = 2,    ///< a straight incline from `pose`, facing up it
    kicker = 3,  ///< a short ramp that curves up to a steep lip
    wall = 4,    ///< a solid wall along `points`
    halfPipe = 5,   ///< a floor between two curved walls, from `pose` along its facing
    pumpTrack = 6,  ///< a road along `points` over a row of rollers
};

enum class Surface : int32_t { asphalt = 0, dirt = 1, wood = 2, concrete = 3, grass = 4 };

struct TrackPiece {
    std::string id;                      ///< the object's name; empty: the builder names it
    TrackPieceType type = TrackPieceType::road;  ///< what is built
    Surface surface = Surface::asphalt;  ///< look and grip of the top
    std::vector<fw::Vec3> points;        ///< m, world: the curve of a road, berm or wall (at least 2)
    std::vector<float> banking;          ///< degrees at each point of a road or berm; positive raises the left edge (a berm: the outer edge)
    float width = 6.0f;                  ///< m, across a road, berm, ramp, kicker or pump track; a half-pipe's flat floor
    Pose pose;                           ///< start of a ramp or kicker: the middle of its foot, facing up it; of a half-pipe: the middle of its floor's near end
    float length = 6.0f;                 ///< m, of a ramp, kicker or half-pipe along its facing
    float height = 1.0f;                 ///< m, of a ramp's or kicker's top, a half-pipe's walls, or a wall
    float thickness = 0.5f;              ///< m, of a wall
    float rollerHeight = 0.6f;           ///< m, of a pump track's rollers above its line
    float rollerSpacing = 6.0f;          ///< m from one roller's crest to the next
};

/// A scenery object the look builds: trees, rocks, fences, arches, flags …
struct Prop {
    std::string id;         ///< the object's name; empty: the builder names it
    std::string kind;       ///< one of kPropKinds
    Pose pose;              ///< where it stands
    float scale = 1.0f;     ///< times its natural size
};

/// The prop kinds a level may name.
inline const std::vector<std::string> kPropKinds = {
    "tree", "pine", "bush", "rock", "grassTuft", "fence", "barrier", "flag",
    "startArch", "finishArch", "banner", "cone", "hayBale", "cloud",
};

/// A ball the bicycle pushes about: a rolling body whose SoccerBall completes the level in a goal.
struct BallPiece {
    std::string id;            ///< the object's name; empty: the builder names it
    fw::Vec3 position{0.0f};   ///< m, world: the ball's lowest point, raised onto the ground where below it
    float radius = 0.75f;      ///< m
    float mass = 12.0f;        ///< kg
    float bounciness = 0.3f;   ///< 0 to 1, of its collider (a contact averages both colliders')
};

/// A goal: two posts and a bar before a net, solid, with the "GoalPost" volume inside.
struct GoalPiece {
    std::string id;        ///< the object's name; empty: the builder names it
    Pose pose;             ///< the middle of the goal line on the ground, facing out of the goal
    float width = 7.0f;    ///< m between the posts
    float height = 2.5f;   ///< m from the ground to the bar
    float depth = 2.5f;    ///< m from the goal line to the back of the net
};

/// A swinging hammer over the track: a frame straddling it and, on a hinge under the frame's
/// beam, an arm with a heavy head that swings across the track.
struct HammerPiece {
    std::string id;              ///< the object's name; empty: the builder names it
    Pose pose;                   ///< the track under the pivot, facing along the track (the swing crosses it)
    float span = 12.0f;          ///< m between the frame's two posts
    float pivotHeight = 5.5f;    ///< m of the hinge above the pose
    float armLength = 4.6f;      ///< m from the hinge to the middle of the head
    float period = 3.0f;         ///< s for a swing there and back
    float amplitude = 70.0f;     ///< degrees either side of hanging straight down
    float phase = 0.0f;          ///< s the swing is ahead of a hammer that hangs straight down as the ride is built
};

/// The colours and light of a world, for the look to build from.
struct Look {
    float timeOfDay = 12.0f;       ///< hours, 0 to 24: where the sun stands
    float fogDistance = 400.0f;    ///< m, where the fog hides everything
    fw::Color sky = fw::Color::Rgb(120, 190, 250);      ///< top of the sky
    fw::Color horizon = fw::Color::Rgb(215, 235, 250);  ///< sky at the horizon, and the fog
    fw::Color sun = fw::Color::Rgb(255, 245, 225);      ///< sunlight
    fw::Color grass = fw::Color::Rgb(110, 180, 70);     ///< the ground
    fw::Color dirt = fw::Color::Rgb(170, 125, 80);      ///< dirt track
    fw::Color road = fw::Color::Rgb(80, 82, 88);        ///< asphalt
    fw::Color wood = fw::Color::Rgb(190, 140, 90);      ///< ramps and planks
    fw::Color water = fw::Color::Rgb(60, 150, 210);     ///< water surface
    fw::Color rock = fw::Color::Rgb(150, 150, 145);     ///< rocks and concrete
    fw::Color foliage = fw::Color::Rgb(60, 140, 60);    ///< trees and bushes
    fw::Color accent = fw::Color::Rgb(240, 80, 60);     ///< flags, banners, arches
};

/// The palette's colour names in a level file, in the order of Look's fields.
inline const std::vector<std::string> kPaletteNames = {
    "sky", "horizon", "sun", "grass", "dirt", "road", "wood", "water", "rock", "foliage", "accent",
};

enum class SetPieceType : int32_t {
    balloons = 0,     ///< a bunch of balloons flying between its waypoints at random
    coinSpinner = 1,  ///< a group of coins, each turning about its own vertical
    rotator = 2,      ///< a scenery piece turning about its vertical at a rate shaped by a curve
};

/// A moving piece of a level's scenery, as the file gives it.
struct SetPiece {
    std::string id;                       ///< the object's name; empty: the builder names it
    SetPieceType type = SetPieceType::balloons;  ///< what is built
    std::string kind;                     ///< a rotator's look: one of kRotatorKinds
    Pose pose;                            ///< balloons: where they start; rotator: where it stands
    std::vector<fw::Vec3> points;         ///< m, world: the balloons' waypoints, or the spinner's coins
    float speed = 50.0f;                  ///< balloons: m/s (whole); rotator: degrees per frame for a curve value of 1
    float radius = 0.7f;                  ///< m, of each coin of a spinner
    float scale = 1.0f;                   ///< times the look's natural size
    std::vector<fw::anim::Keyframe> curve;      ///< a rotator's turn over time
};

/// The looks a rotator may take.
inline const std::vector<std::string> kRotatorKinds = {"sign", "carousel", "maypole"};

/// A scripted leap: a character on a launch pad beside the track who flies out over it and back
/// when the player's bicycle rides into `zone`.
struct SuperheroJump {
    std::string id;            ///< the set piece's object name; empty: the builder names it
    Pose pose;                 ///< the launch pad's foot, facing the way the character leaps
    float leapLength = 20.0f;  ///< m, how far out the character flies before turning back
    float leapHeight = 10.0f;  ///< m, above the pad at the top of the flight
    TriggerVolume zone;        ///< the box that starts it when the player's bicycle rides in
};

/// A level's descriptor as its file gives it; the world builder turns it into the LevelInfo
/// component on the level's root, poses into objects and indices into the volumes it builds.
struct LevelDescriptor {
    FW_RECORD(LevelDescriptor)
    Pose vehiclePos;                       ///< start pose of the player's bicycle, and the first respawn pose
    Pose fireWorks;                        ///< where the celebration effect of a completed level stands
    int levelReward = 0;                   ///< coins granted for completing the level
    std::vector<int> checkPoints;          ///< indices in the world's triggers of the "CheckPoint" volumes, in order (child k)
    std::string objective;                 ///< text of the mission panel
    Pose cameraEndPos;                     ///< camera pose of the completion scene
    Pose vehicleEndPos;                    ///< where the celebration bicycle is spawned
    std::vector<int> checkPointsForPosition;  ///< indices in the world's triggers of the "CPPosition" volumes, in lap order
    std::vector<std::string> aiPlayersPrefabs;      ///< template name of each rival; the count of rivals
    std::vector<Pose> aiPlayerPositions;            ///< spawn pose of each rival (same index)
    std::vector<std::vector<fw::Vec3>> aiPaths;     ///< m, world: control points of each rival's path (same index)
    std::vector<float> aiSpeeds;                    ///< m/s along the path, of each rival (same index)
};

/// A group of checkpoints as the file gives it.
struct CheckpointGroup {
    FW_RECORD(CheckpointGroup)
    std::vector<int> checkPoints;  ///< indices in the world's triggers of a group of "CheckPoint" volumes
};

struct LevelData {
    std::string file;                    ///< the file it was read from
    std::string name;                    ///< the designer's label; the file name without ".json" by default
    HeightField ground;                  ///< the terrain
    std::vector<TrackPiece> track;       ///< roads, berms, ramps, kickers, walls
    std::vector<Prop> props;             ///< scenery
    std::vector<TriggerVolume> triggers; ///< tagged volumes, in file order
    std::vector<SetPiece> setPieces;     ///< balloons, coin spinners and rotators, in file order
    std::vector<BallPiece> balls;        ///< balls to push into a goal
    std::vector<GoalPiece> goals;        ///< goals, each with its "GoalPost" volume
    std::vector<HammerPiece> hammers;     ///< swinging hammers over the track
    Look look;                           ///< palette and time of day
    bool isLevel = true;                 ///< true: a level (levelInfo); false: the free-ride world (freeModePos)
    LevelDescriptor levelInfo;           ///< a level's descriptor
    CheckpointGroup trackInfo;           ///< every "CheckPoint" volume of the world, in file order
    Pose freeModePos;                    ///< the free-ride world's start pose
    std::optional<Pose> car;             ///< where the arcade car stands parked; none: no car
    std::vector<fw::Vec3> racingLine;    ///< m, world: the line a good rider takes; empty: rival 0's path
    std::vector<SuperheroJump> superheroJumps;  ///< scripted leaps set off by riding into their zones
};
