// Level files: the shipped example read into its records, and every broken fixture refused with
// the one message a designer needs (file, JSON path, fault).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "content/DataFolder.h"
#include "content/LevelCatalog.h"
#include "content/LevelLoader.h"

namespace {

// FW_TEST_FIXTURES has to be defined by the build as a string holding the fixture folder.
const std::filesystem::path kFixtures = std::filesystem::path(FW_TEST_FIXTURES) / "levels";

// Turns a load into text that can be compared: the error message, or "(loaded)" when nothing was
// thrown. Only ContentError is caught, so a loader that lets another kind of exception out fails
// the calling test instead of passing as a refusal.
std::string LoadError(const std::filesystem::path& file) {
    try {
        LoadLevelFile(file);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(loaded)";
}

// The numbers here are those of the shipped example.json, so a change to that file has to be
// matched here. The size checks are ASSERTs because the lines after them index into the lists.
TEST(LevelLoader, ReadsTheExampleLevelIntoItsRecords) {
    const LevelData level = LoadLevelFile(DataFolder() / "levels" / "example.json");
    EXPECT_TRUE(level.isLevel);
    EXPECT_EQ(level.name, "Example: the meadow run");
    EXPECT_EQ(level.ground.size, fw::Vec2(120, 260));
    EXPECT_EQ(level.ground.center, fw::Vec2(0, 100));
    ASSERT_EQ(level.ground.hills.size(), 2u);
    EXPECT_FLOAT_EQ(level.ground.hills[1].height, -2.0f);

    ASSERT_EQ(level.track.size(), 5u);
    EXPECT_EQ(level.track[0].surface, Surface::dirt);
    EXPECT_EQ(level.track[0].banking, std::vector<float>(4, 0.0f));
    EXPECT_EQ(level.track[1].type, TrackPieceType::berm);
    // One angle for each point of the berm, level at both ends and leaning 25 in the middle.
    EXPECT_EQ(level.track[1].banking, (std::vector<float>{0, 25, 25, 0}));
    EXPECT_EQ(level.track[3].type, TrackPieceType::kicker);
    EXPECT_EQ(level.track[3].surface, Surface::wood);
    EXPECT_EQ(level.track[3].pose.rotation, fw::Vec3(0, 15, 0));
    EXPECT_FLOAT_EQ(level.track[4].thickness, 0.4f);
    ASSERT_EQ(level.props.size(), 5u);
    EXPECT_EQ(level.props[2].kind, "pine");
    EXPECT_FLOAT_EQ(level.props[2].scale, 1.0f);

    // This counts triggers after repeated entries have been spread out, and the indices below are
    // places in that longer list, not entry numbers in the file.
    ASSERT_EQ(level.triggers.size(), 17u);
    const LevelDescriptor& info = level.levelInfo;
    // Check points are stored as indices into level.triggers, so here the first two triggers are
    // the check points. Anything that reorders the trigger list must renumber these lists and
    // nextTrigger with it.
    EXPECT_EQ(info.checkPoints, (std::vector<int>{0, 1}));
    EXPECT_EQ(level.trackInfo.checkPoints, info.checkPoints);
    EXPECT_EQ(level.triggers[1].targetPos.position, fw::Vec3(4, 0.5f, 170));
    EXPECT_EQ(level.triggers[1].targetPos.rotation, fw::Vec3(0, 30, 0));
    EXPECT_EQ(level.triggers[4].shape, VolumeShape::sphere);
    EXPECT_FLOAT_EQ(level.triggers[4].radius, 0.6f);
    // One entry with a repeat makes a row of coins, each a step on from the last.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(level.triggers[4 + k].tag, "Coin");
        // The row starts at z = 30 and steps by 3, so triggers 4, 5 and 6 lie at 30, 33 and 36.
        // The next trigger, 7, already belongs to something else.
        EXPECT_EQ(level.triggers[4 + k].center, fw::Vec3(0, 1, 30 + 3 * k));
    }
    EXPECT_EQ(level.triggers[7].center, fw::Vec3(2, 1, 60));
    // The position triggers in lap order, each leading to the next and the last to the first.
    EXPECT_EQ(info.checkPointsForPosition, (std::vector<int>{13, 14, 15, 16}));
    // Links are trigger indices as well: 13 leads to 14, and 16 closes the ring back to 13. A
    // trigger outside the ring, such as the coin at 5, holds -1.
    EXPECT_EQ(level.triggers[13].nextTrigger, 14);
    EXPECT_EQ(level.triggers[16].nextTrigger, 13);
    EXPECT_EQ(level.triggers[5].nextTrigger, -1);

    EXPECT_EQ(info.levelReward, 1500);
    EXPECT_EQ(info.objective, "Beat both rivals to the finish");
    EXPECT_EQ(info.vehiclePos.position, fw::Vec3(0, 0.5f, -5));
    EXPECT_EQ(info.vehiclePos.rotation, fw::Vec3(0));
    EXPECT_EQ(info.cameraEndPos.rotation, fw::Vec3(10, 200, 0));
    EXPECT_EQ(info.fireWorks.position, fw::Vec3(0, 6, 195));
    // The rivals are held as parallel lists: name, speed, path and start position of one rival
    // share an index. Index 1 is RivalBlue at 8.5, with a path of 7 points and a start at (2, 0.5,
    // -3).
    EXPECT_EQ(info.aiPlayersPrefabs, (std::vector<std::string>{"RivalRed", "RivalBlue"}));
    EXPECT_EQ(info.aiSpeeds, (std::vector<float>{9.0f, 8.5f}));
    ASSERT_EQ(info.aiPaths.size(), 2u);
    EXPECT_EQ(info.aiPaths[1].size(), 7u);
    EXPECT_EQ(info.aiPaths[1].back(), fw::Vec3(1, 0, 195));
    EXPECT_EQ(info.aiPlayerPositions[1].position, fw::Vec3(2, 0.5f, -3));

    EXPECT_FLOAT_EQ(level.look.timeOfDay, 16.5f);
    EXPECT_EQ(level.look.sky, fw::Color::Rgb(0x6f, 0xb8, 0xf2));
    // Compared with a fresh Look rather than a written colour, so the default can change without
    // touching this test.
    EXPECT_EQ(level.look.horizon, Look{}.horizon);  // not given: the default
}

// The designer's guide shows the example in full; it must be the file the game ships.
TEST(LevelLoader, TheGuideShowsTheShippedExample) {
    // A file that cannot be opened reads as an empty string, not as an error. That is why the
    // example is checked for being non-empty below: otherwise an empty code block in the guide
    // could match a missing file.
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string guide = read(DataFolder() / "README.md");
    const std::string example = read(DataFolder() / "levels" / "example.json");
    ASSERT_FALSE(example.empty());
    // The fences are part of the search, so the block must hold the example from its first
    // character to its last, with nothing before or after it. Changing either file means copying
    // the text into the other.
    EXPECT_NE(guide.find("```json\n" + example + "```"), std::string::npos)
        << "data/README.md's example differs from data/levels/example.json";
}

TEST(LevelLoader, ReadsAFreeRideWorld) {
    // Having "freeModePos" and no "levelInfo" makes this the free-ride world. The document is
    // built in memory and goes through ReadLevel, so the file name passed along is just a label;
    // with no name given in the JSON, the world is called "free" after "free.json".
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "ground": {"size": [50, 50]},
        "freeModePos": {"position": [1, 0.5, 2], "rotation": [0, 90, 0]},
        "car": {"position": [6, 0, 8], "rotation": [0, 200, 0]},
        "track": [
            {"type": "halfPipe", "width": 4, "length": 12, "height": 2.5, "pose": {"position": [10, 0, 0]}},
            {"type": "pumpTrack", "width": 2.5, "rollerHeight": 0.5, "points": [[-10, 0, 0], [-10, 0, 30]]}
        ],
        "racingLine": [[0, 0, 0], [0, 0, 20], [5, 0, 40]],
        "hammers": [
            {"pose": {"position": [0, 0, 20], "rotation": [0, 90, 0]}},
            {"id": "Fast", "pose": {"position": [5, 0, 40]}, "span": 14, "pivotHeight": 7, "armLength": 6,
             "period": 2, "amplitude": 50, "phase": 1.5}
        ],
        "triggers": [
            {"tag": "Coin", "sphere": {"center": [0, 1, 5], "radius": 0.5}},
            {"tag": "CheckPoint", "box": {"center": [0, 1, 9], "size": [4, 2, 1]}, "targetPos": {"position": [0, 0.5, 10]}}
        ]})");
    const LevelData world = ReadLevel(doc, "free.json");
    EXPECT_FALSE(world.isLevel);
    EXPECT_EQ(world.name, "free");
    EXPECT_EQ(world.freeModePos.rotation, fw::Vec3(0, 90, 0));
    ASSERT_TRUE(world.car.has_value());
    EXPECT_EQ(world.car->position, fw::Vec3(6, 0, 8));
    // The coin is trigger 0 and the check point trigger 1, so the list holds the index 1, not a
    // count. There are no position triggers, so that list stays empty.
    EXPECT_EQ(world.trackInfo.checkPoints, (std::vector<int>{1}));
    EXPECT_TRUE(world.levelInfo.checkPointsForPosition.empty());
    ASSERT_EQ(world.track.size(), 2u);
    EXPECT_EQ(world.track[0].type, TrackPieceType::halfPipe);
    // Neither piece names a surface: a half-pipe falls back to wood and a pump track to dirt, so
    // the default depends on the type.
    EXPECT_EQ(world.track[0].surface, Surface::wood);
    EXPECT_FLOAT_EQ(world.track[0].height, 2.5f);
    EXPECT_EQ(world.track[1].type, TrackPieceType::pumpTrack);
    EXPECT_EQ(world.track[1].surface, Surface::dirt);
    EXPECT_FLOAT_EQ(world.track[1].rollerHeight, 0.5f);
    EXPECT_FLOAT_EQ(world.track[1].rollerSpacing, TrackPiece{}.rollerSpacing);  // not given: the default
    EXPECT_EQ(world.racingLine, (std::vector<fw::Vec3>{{0, 0, 0}, {0, 0, 20}, {5, 0, 40}}));
    // A hammer given only its pose takes defaults that pass the loader's own checks.
    ASSERT_EQ(world.hammers.size(), 2u);
    // Copies of the two hammers, one with its pose alone and one with its fields filled in. The
    // first is compared with a fresh HammerPiece, so it follows the defaults when they are tuned.
    const HammerPiece plain = world.hammers[0], fast = world.hammers[1];
    EXPECT_EQ(plain.pose.rotation, fw::Vec3(0, 90, 0));
    EXPECT_FLOAT_EQ(plain.span, HammerPiece{}.span);
    EXPECT_FLOAT_EQ(plain.period, HammerPiece{}.period);
    EXPECT_EQ(fast.id, "Fast");
    // The fields are compared in one go, in the same order on both sides. Exact equality is fine
    // because these numbers are whole or end in .5, which a float holds exactly.
    EXPECT_EQ((std::vector<float>{fast.span, fast.pivotHeight, fast.armLength, fast.period, fast.amplitude, fast.phase}),
              (std::vector<float>{14, 7, 6, 2, 50, 1.5f}));
}

TEST(LevelLoader, ReadsSetPieces) {
    // One piece of each kind, since they share the SetPiece record but fill different parts of it.
    const nlohmann::json doc = nlohmann::json::parse(R"({
        "ground": {"size": [50, 50]},
        "freeModePos": {"position": [0, 0.5, 0]},
        "triggers": [],
        "setPieces": [
            {"type": "balloons", "id": "Bunch", "position": [0, 12, 5], "waypoints": [[0, 12, 5], [10, 15, 5]], "speed": 4},
            {"type": "coinSpinner", "coins": [[0, 1, 10], [0, 1, 12]]},
            {"type": "rotator", "kind": "carousel", "pose": {"position": [9, 0, 20], "rotation": [0, 45, 0]}, "speed": 0.5,
             "scale": 1.5, "curve": [{"time": 0, "value": 0}, {"time": 3, "value": 1, "inTangent": 0.2, "outTangent": 0}]}
        ]})");
    const LevelData world = ReadLevel(doc, "fair.json");
    ASSERT_EQ(world.setPieces.size(), 3u);
    const SetPiece& b = world.setPieces[0];
    EXPECT_EQ(b.type, SetPieceType::balloons);
    EXPECT_EQ(b.id, "Bunch");
    // The points list is shared: waypoints for balloons, and coin positions for the spinner below.
    EXPECT_EQ(b.points, (std::vector<fw::Vec3>{{0, 12, 5}, {10, 15, 5}}));
    EXPECT_FLOAT_EQ(b.speed, 4);
    const SetPiece& c = world.setPieces[1];
    EXPECT_EQ(c.type, SetPieceType::coinSpinner);
    EXPECT_EQ(c.points.size(), 2u);
    EXPECT_FLOAT_EQ(c.radius, SetPiece{}.radius);
    const SetPiece& r = world.setPieces[2];
    EXPECT_EQ(r.kind, "carousel");
    EXPECT_EQ(r.pose.rotation, fw::Vec3(0, 45, 0));
    EXPECT_FLOAT_EQ(r.scale, 1.5f);
    ASSERT_EQ(r.curve.size(), 2u);
    EXPECT_FLOAT_EQ(r.curve[1].inTangent, 0.2f);
    // The first key gives no tangents and reads 0, while the last gives an inTangent of 0.2 that
    // must be kept.
    EXPECT_FLOAT_EQ(r.curve[0].outTangent, 0.0f);
}

// Each fixture is the valid minimal level with one fault; the message must say where and what.
TEST(LevelLoader, ReadsAScriptedLeap) {
    // Reads a shipped level, so the numbers below must be kept in step with leap.json. The zone is
    // a box with its own centre, (60, 3, 160), well away from the pose at (73, 0, 124); neither is
    // derived from the other.
    const LevelData level = LoadLevelFile(DataFolder() / "levels" / "leap.json");
    ASSERT_EQ(level.superheroJumps.size(), 1u);
    const SuperheroJump& j = level.superheroJumps[0];
    EXPECT_EQ(j.id, "HeroLeap");
    EXPECT_EQ(j.pose.position, fw::Vec3(73, 0, 124));
    EXPECT_EQ(j.pose.rotation, fw::Vec3(0, 270, 0));
    EXPECT_FLOAT_EQ(j.leapLength, 26.0f);
    EXPECT_FLOAT_EQ(j.leapHeight, 6.5f);
    EXPECT_EQ(j.zone.shape, VolumeShape::box);
    EXPECT_EQ(j.zone.center, fw::Vec3(60, 3, 160));
    EXPECT_EQ(j.zone.size, fw::Vec3(9, 6, 2));
    EXPECT_TRUE(LoadLevelFile(DataFolder() / "levels" / "example.json").superheroJumps.empty()) << "none unless asked for";
}

TEST(LevelLoader, RefusesEachBrokenFixtureWithItsMessage) {
    // Fixture name without ".json", and how its message must begin once the file path is taken
    // off. An entry may stop early, as "unknown_tag" does partway through its list of values. Some
    // figures can be checked by hand. The hammer's longest arm, 3.15 m, leaves the head 0.3 m
    // above the track; a head at -0.55 m is 0.85 m lower, so that arm is 4 m. Rollers 2 m high
    // every 3 m, taken as a sine wave, have a steepest slope of pi * 2 / 3 = 2.09, which is 64
    // degrees.
    const std::map<std::string, std::string> cases = {
        {"missing_ground", "/: missing field \"ground\""},
        {"typo_field", "/levelInfo/levelRewrd: unknown field \"levelRewrd\" (the fields here are vehiclePos, "
                       "fireWorks, levelReward, objective, cameraEndPos, vehicleEndPos, rivals)"},
        {"wrong_type_reward", "/levelInfo/levelReward: expected a whole number, found a string"},
        {"fractional_reward", "/levelInfo/levelReward: 10.5 is not a whole number"},
        {"negative_reward", "/levelInfo/levelReward: -100 coins is out of range: 0 to 1000000 coins"},
        {"unknown_tag", "/triggers/4/tag: unknown value \"Chekpoint\" (one of \"CheckPoint\", \"EndPoint\""},
        {"checkpoint_without_target", "/triggers/0: missing field \"targetPos\""},
        {"duplicate_id", "/triggers/1/id: duplicate id \"Gate\" (first at /triggers/0/id)"},
        {"short_path", "/levelInfo/rivals/0/path: has 1 entry, needs at least 2"},
        {"path_point_repeated", "/levelInfo/rivals/0/path/2: is on the same spot as the point before it"},
        {"absurd_coordinate", "/levelInfo/rivals/0/path/1/2: 1000000000 m is out of range: -10000 to 10000 m"},
        {"overflowing_number", "number overflow parsing '1e999'"},
        {"rival_standing", "/levelInfo/rivals/0/speed: a rival's speed must be above 0 m/s"},
        {"three_rivals", "/levelInfo/rivals: has 3 entries, at most 2 allowed"},
        {"box_and_sphere", "/triggers/1: has both \"box\" and \"sphere\"; a volume is one of them"},
        {"zero_size_box", "/triggers/1/box/size: each side must be above 0 m"},
        {"chain_gap", "/triggers: the \"CPPosition\" chain has no index 1"},
        {"chain_repeat", "/triggers/3/chainIndex: chain index 0 is taken already (by /triggers/2)"},
        {"no_finish", "/triggers: a level needs an \"EndPoint\" volume (the finish)"},
        {"no_position_triggers", "/triggers: a level needs \"CPPosition\" volumes along the course"},
        {"level_and_free_ride", "/: has both \"levelInfo\" and \"freeModePos\""},
        {"finish_in_free_ride", "/triggers/1/tag: \"EndPoint\" belongs to levels; the free-ride world has no finish"},
        {"bad_colour", "/look/palette/sky: \"blue\" is not a colour like \"#3a7bd5\""},
        {"unknown_colour", "/look/palette/skye: unknown colour \"skye\" (the colours are sky, horizon"},
        {"unknown_prop", "/props/0/kind: unknown value \"palmtree\""},
        {"berm_without_banking", "/track/0: missing field \"banking\""},
        {"banking_count", "/track/0/banking: has 2 angles for 3 points"},
        {"heights_rows", "/ground/heights: has 2 rows, the size needs 3"},
        {"syntax_error", "parse error at line 3, column 16: syntax error"},
        {"repeat_with_id", "/triggers/4/id: an id names one object; a repeated volume cannot carry one"},
        {"chain_repeat_after_row", "/triggers/4/chainIndex: chain index 0 is taken already (by /triggers/3)"},
        {"duplicate_key", "/levelInfo/rivals/0/speed: the key \"speed\" appears twice in this object"},
        {"steep_ramp", "/track/0/height: makes a riding face of 63 degrees; under 60 it can be ridden"},
        {"steep_kicker", "/track/0/height: makes a riding face of 67 degrees; under 60 it can be ridden"},
        {"steep_rollers", "/track/0: rollers 2 m high every 3 m make faces of 64 degrees; under 60 they can be ridden"},
        {"short_racing_line", "/racingLine: has 1 entry, needs at least 2"},
        {"balloons_without_waypoints", "/setPieces/0/waypoints: has 0 entries, needs at least 1"},
        {"curve_out_of_order", "/setPieces/0/curve/2/time: 1 s does not come after the key before it (2 s)"},
        {"unknown_rotator_kind", "/setPieces/0/kind: unknown value \"windmil\" (one of \"sign\", \"carousel\""},
        {"spinner_typo_field", "/setPieces/0/radious: unknown field \"radious\""},
        {"superhero_without_zone", "/superheroJumps/0: missing field \"zone\""},
        {"superhero_typo", "/superheroJumps/0/leapHieght: unknown field \"leapHieght\""},
        {"superhero_flat_zone", "/superheroJumps/0/zone/size: each side must be above 0 m"},
        {"superhero_short_leap", "/superheroJumps/0/leapLength: 0.5 m is out of range: 2 to 200 m"},
        {"water_surface_under_bottom", "/triggers/2/surfaceBelowTop: puts the surface at or under the volume's bottom"},
        {"hammer_head_in_track", "/hammers/1/armLength: brings the bottom of the head's swing to -0.55 m over the "
                                 "track, under the 0.3 m it must clear it by: the arm may be 3.15 m at most for a "
                                 "hinge 4.00 m up"},
        {"hammer_swing_into_posts", "/hammers/0/span: lets the head swing 5.2 m out, into the posts 3.0 m either side"},
        {"hammer_unknown_field", "/hammers/0/periode: unknown field \"periode\""},
    };
    // The control: if the file the fixtures are built from did not load, a refusal below would say
    // nothing about the fault it is meant to show.
    EXPECT_EQ(LoadError(kFixtures / "valid_minimal.json"), "(loaded)");
    // Goes by the files in the folder, not by the table, so a new fixture without an entry fails
    // here. The failure does not end the test; the loop moves on, and one run reports the
    // remaining fixtures too.
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures)) {
        const std::string name = entry.path().stem().string();
        if (name == "valid_minimal") continue;
        auto it = cases.find(name);
        if (it == cases.end()) {
            ADD_FAILURE() << entry.path() << " has no expected message here";
            continue;
        }
        const std::string message = LoadError(entry.path());
        // The path is spelt as the directory walk gives it, the same path LoadError is handed,
        // because the message must open with the file as it was passed in.
        const std::string wanted = entry.path().string() + ": " + it->second;
        // Compares just the beginning, which is what lets table entries stop short. A message
        // shorter than the wanted text is taken whole and fails.
        EXPECT_EQ(message.substr(0, wanted.size()), wanted) << name;
        EXPECT_EQ(message.find('\n'), std::string::npos) << name << ": one line";
    }
    // The other direction: an entry whose fixture was deleted or renamed would go unnoticed by the
    // walk above.
    for (const auto& [name, message] : cases)
        EXPECT_TRUE(std::filesystem::exists(kFixtures / (name + ".json"))) << name << ".json is missing";
}

// Gives each test a small data folder of its own under the system's temporary one, with one valid
// level in levels/one.json. There is no levels.json until the test calls WriteIndex().
class DataFolderCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so two tests of this fixture do not write
        // into the same place. It is removed before use as well as after, since a run that was cut
        // off leaves its files behind and copy_file throws if the target exists.
        folder = std::filesystem::temp_directory_path() /
                 ("fw-levels-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "levels");
        std::filesystem::copy_file(kFixtures / "valid_minimal.json", folder / "levels" / "one.json");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // CheckDataFolder reads it. Opening truncates, and a second call therefore replaces the index.
    void WriteIndex(const std::string& text) { std::ofstream(folder / "levels.json") << text; }
    std::filesystem::path folder;
};

TEST_F(DataFolderCheck, TheShippedDataIsSound) {
    // Checks the shipped folder rather than the temporary one. Listing another level changes the
    // 12 in the message and the names below, whose order is compared too.
    const DataCheckReport report = CheckDataFolder(DataFolder());
    EXPECT_TRUE(report.ok) << report.message;
    EXPECT_NE(report.message.find("12 of 20 levels listed"), std::string::npos) << report.message;
    const LevelCatalog catalog = LoadLevelCatalog(DataFolder());
    EXPECT_EQ(catalog.levelsPrefabs,
              (std::vector<std::string>{"ridge.json", "kickers.json", "lake.json", "quarry.json", "valley.json",
                                        "stadium.json", "mill.json", "fairground.json", "leap.json", "shore.json",
                                        "gauntlet.json", "finale.json"}));
    EXPECT_EQ(catalog.freeModePrefab, "park.json");
}

TEST_F(DataFolderCheck, RefusesAnIndexThatNamesWhatIsNotThere) {
    // The first name exists and the second does not, so the message must point at index 1 and give
    // the full path it looked for.
    WriteIndex(R"({"levelsPrefabs": ["one.json", "two.json"]})");
    DataCheckReport report = CheckDataFolder(folder);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, (folder / "levels.json").string() + ": /levelsPrefabs/1: there is no file " +
                                  (folder / "levels" / "two.json").string());

    // The file exists and is valid, but it is of the wrong kind, so a check for presence alone
    // would let it through.
    WriteIndex(R"({"levelsPrefabs": ["one.json"], "freeModePrefab": "one.json"})");
    report = CheckDataFolder(folder);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, (folder / "levels.json").string() + ": /freeModePrefab: one.json is a level, not the free-ride world");

    // levels/../levels.json is the index just written and does exist, so it is the form of the
    // name that is refused, not a missing file.
    WriteIndex(R"({"levelsPrefabs": ["../levels.json"]})");
    EXPECT_NE(CheckDataFolder(folder).message.find("is not a file name ending in .json inside levels/"), std::string::npos);
}

TEST_F(DataFolderCheck, StopsAtTheFirstBrokenFileInTheFolder) {
    WriteIndex(R"({"levelsPrefabs": ["one.json"]})");
    // zz.json is not in the index, yet it must fail the check: files lying in levels/ are read
    // whether listed or not. The message is the one this fixture gives when loaded directly, with
    // the path of the copy in front.
    std::filesystem::copy_file(kFixtures / "short_path.json", folder / "levels" / "zz.json");
    const DataCheckReport report = CheckDataFolder(folder);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, (folder / "levels" / "zz.json").string() + ": /levelInfo/rivals/0/path: has 1 entry, needs at least 2");
}

}  // namespace
