// Balls and goals in a level file: read with their defaults, and each fault named by its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/LevelLoader.h"

namespace {

// Takes a valid minimal level from disk, puts `balls` and `goals` arrays into the parsed document
// in memory, and hands it to `ReadLevel`. One test checks the pieces that come back; the other
// feeds in one fault at a time and compares the start of the error text. Every faulty row begins
// from a fresh `Minimal()` document, so nothing carries over from one row to the next.
const std::filesystem::path kMinimal = std::filesystem::path(FW_TEST_FIXTURES) / "levels" / "valid_minimal.json";

nlohmann::json Minimal() { return ReadJsonFile(kMinimal.string()); }

// Turns both outcomes into text so that a table row can compare them. Only `ContentError` is
// caught; an exception of another type escapes and fails the test.
std::string Fault(const nlohmann::json& doc) {
    try {
        ReadLevel(doc, "pitch.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(BallAndGoalLoader, ReadsABallAndAGoal) {
    nlohmann::json doc = Minimal();
    doc["balls"] = nlohmann::json::parse(R"([{"id": "Ball", "position": [0, 0, 5]}])");
    doc["goals"] = nlohmann::json::parse(
        R"([{"pose": {"position": [0, 0, 40], "rotation": [0, 180, 0]}, "width": 7.3, "depth": 2.4}])");
    const LevelData level = ReadLevel(doc, "pitch.json");
    ASSERT_EQ(level.balls.size(), 1u);
    EXPECT_EQ(level.balls[0].id, "Ball");
    EXPECT_EQ(level.balls[0].position, fw::Vec3(0, 0, 5));
    // The JSON leaves out radius and mass, so these must equal a default-built `BallPiece`.
    // Comparing with the struct instead of a number lets the defaults change without touching this
    // test.
    EXPECT_FLOAT_EQ(level.balls[0].radius, BallPiece{}.radius);
    EXPECT_FLOAT_EQ(level.balls[0].mass, BallPiece{}.mass);
    ASSERT_EQ(level.goals.size(), 1u);
    EXPECT_EQ(level.goals[0].pose.rotation, fw::Vec3(0, 180, 0));
    EXPECT_FLOAT_EQ(level.goals[0].width, 7.3f);
    EXPECT_FLOAT_EQ(level.goals[0].height, GoalPiece{}.height);
}

TEST(BallAndGoalLoader, RefusesEachFaultWithItsPlace) {
    // Both snippets are valid as they stand, so a row that uses one of them has its fault in the
    // other column or in the pairing of the two.
    const char* goal = R"([{"pose": {"position": [0, 0, 40]}}])";
    const char* ball = R"([{"position": [0, 0, 5]}])";
    struct Case {
        const char* balls;
        const char* goals;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"position": [0, 0, 5], "raduis": 1}])", goal, "/balls/0/raduis: unknown field \"raduis\""},
        {R"([{"radius": 1}])", goal, "/balls/0: missing field \"position\""},
        {R"([{"position": [0, 0, 5], "mass": 0}])", goal, "/balls/0/mass: 0 kg is out of range: 0.1 to 500 kg"},
        {R"([{"position": [0, 0, 5], "bounciness": 2}])", goal, "/balls/0/bounciness: 2 is out of range: 0 to 1"},
        {ball, R"([{"width": 7}])", "/goals/0: missing field \"pose\""},
        {ball, R"([{"pose": {"position": [0, 0, 40]}, "height": 0}])", "/goals/0/height: 0 m is out of range: 0.5 to 10 m"},
        {ball, nullptr, "/balls: a ball needs a goal to be scored in"},
        {nullptr, goal, "/goals: a goal needs a ball to score with"},
        {R"([{"position": [0, 0, 5], "radius": 2}])", goal, "/goals/0: a ball of 2 m radius does not fit in a goal"},
        {R"([{"id": "B", "position": [0, 0, 5]}, {"id": "B", "position": [2, 0, 5]}])", goal,
         "/balls/1/id: duplicate id \"B\" (first at /balls/0/id)"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = Minimal();
        // A null column leaves the key out of the document altogether, which is how the rows for a
        // ball without a goal and a goal without a ball are made.
        if (c.balls) doc["balls"] = nlohmann::json::parse(c.balls);
        if (c.goals) doc["goals"] = nlohmann::json::parse(c.goals);
        const std::string wanted = std::string("pitch.json: ") + c.message;
        const std::string got = Fault(doc);
        // Only the beginning has to match, so a message may go on with more detail. When nothing
        // was refused, `got` is "(loaded)", which `substr` returns whole and which matches no row.
        EXPECT_EQ(got.substr(0, wanted.size()), wanted) << got;
    }
    // The free-ride world has no mission for a goal to complete.
    nlohmann::json free = nlohmann::json::parse(R"({"ground": {"size": [50, 50]}, "freeModePos": {"position": [0, 0, 0]},
        "triggers": []})");
    // A ball alone loads here, although the table above has it refused in a level with a mission.
    free["balls"] = nlohmann::json::parse(ball);
    EXPECT_EQ(Fault(free), "(loaded)");
    free["goals"] = nlohmann::json::parse(goal);
    // The first 20 characters are exactly the file name and the place; the wording after them is
    // left open.
    EXPECT_EQ(Fault(free).substr(0, 20), "pitch.json: /goals: ");
}

}  // namespace
