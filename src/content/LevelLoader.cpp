/*
 * Turns a parsed level document into a LevelData, checking each value on the way and throwing
 * ContentError at the first fault. ReadLevel drives it: a reader per kind of entry takes a
 * JsonNode, refuses unknown fields, and fills a struct whose defaults stand for optional fields
 * left out. One Ids object passes through the readers, so an id is unique across all sections of a
 * file. Rules that span several entries run once their lists are complete: balls against goals,
 * then the finish and the chain of position triggers. Volumes are referred to by index in
 * `triggers`, so that list keeps its order once read.
 */
#include "content/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <fmt/format.h>

namespace {

constexpr const char* kM = "m";
constexpr const char* kDeg = "degrees";
constexpr double kRad = 3.14159265358979 / 180.0;  // radians in a degree

// A tag added here is accepted at once, but only with an id and a shape; one that needs fields of
// its own also needs a branch in ReadTrigger.
const std::vector<std::string> kTriggerTags = {
    "CheckPoint", "EndPoint", "Water", "Coin", "Gift", "Dancing", "Fall", "SpeedInc", "SpeedDec", "CPPosition", "Tutorial",
};

// The position is required; without a rotation the Pose keeps its default. Each angle may run from
// -360 to 360 degrees.
Pose ReadPose(const JsonNode& n) {
    n.ExpectFields({"position", "rotation"});
    Pose p;
    p.position = n.Field("position").Vec3(kWorldLimit, kM);
    if (auto r = n.OptionalField("rotation")) p.rotation = r->Vec3(360.0, kDeg);
    return p;
}

// Control points of a curve: at least two, no two in a row on the same spot (a segment of no
// length has no direction to face along).
std::vector<fw::Vec3> ReadPoints(const JsonNode& n) {
    const size_t count = n.Count(2, 10000);
    std::vector<fw::Vec3> points;
    for (size_t i = 0; i < count; ++i) {
        points.push_back(n.At(i).Vec3(kWorldLimit, kM));
        // Only neighbours are compared, so a closed course may end on the spot where it began.
        // Points less than 1 cm apart count as the same spot, which also catches values that
        // differ in the file but hardly in the world.
        if (i > 0 && glm::length(points[i] - points[i - 1]) < 0.01f)
            n.At(i).Fail("is on the same spot as the point before it");
    }
    return points;
}

// The object names the builder will use: each id once in a file.
class Ids {
public:
    // Gives back an empty string when there is no id, so any number of objects may go unnamed.
    // Otherwise emplace stores the id with its JSON path; if the id is there already, emplace
    // leaves the first entry alone, and its path goes into the message.
    std::string Read(const JsonNode& owner) {
        auto n = owner.OptionalField("id");
        if (!n) return {};
        std::string id = n->Text(80);
        auto [it, fresh] = seen_.emplace(id, n->path());
        if (!fresh) n->Fail("duplicate id \"" + id + "\" (first at " + it->second + ")");
        return id;
    }

private:
    std::map<std::string, std::string> seen_;
};

// Only the size is required. The cell size has to be read before the cells are counted, because
// both the limit on cells and the expected shape of "heights" follow from it.
HeightField ReadGround(const JsonNode& n) {
    n.ExpectFields({"center", "size", "cellSize", "baseHeight", "hills", "heights"});
    HeightField g;
    if (auto c = n.OptionalField("center")) g.center = c->Vec2(kWorldLimit, kM);
    const JsonNode size = n.Field("size");
    g.size = size.Vec2(2 * kWorldLimit, kM);
    // Vec2 takes values either side of zero, so this also refuses negative sides. `y` of this 2D
    // size is the extent along world z.
    if (g.size.x < 10 || g.size.y < 10) size.Fail("each side needs at least 10 m");
    if (auto c = n.OptionalField("cellSize")) g.cellSize = static_cast<float>(c->Number(0.25, 50, kM));
    if (auto b = n.OptionalField("baseHeight")) g.baseHeight = static_cast<float>(b->Number(-1000, 1000, kM));
    // Kept as fractions: a size that is no whole number of cells is accepted as long as no
    // "heights" are given. At 0.25 m cells a 500 m square makes 2000 x 2000 = 4,000,000 cells and
    // just passes; a 600 m square makes 5,760,000 and fails.
    const double columns = g.size.x / g.cellSize, rows = g.size.y / g.cellSize;
    if (columns * rows > 4e6) n.Fail("size over cellSize gives more than 4,000,000 cells");
    if (auto hills = n.OptionalField("hills")) {
        const size_t count = hills->Count(0, 1000);
        for (size_t i = 0; i < count; ++i) {
            const JsonNode h = hills->At(i);
            h.ExpectFields({"center", "radius", "height"});
            Hill hill;
            hill.center = h.Field("center").Vec2(kWorldLimit, kM);
            hill.radius = static_cast<float>(h.Field("radius").Number(1, 5000, kM));
            hill.height = static_cast<float>(h.Field("height").Number(-500, 500, kM));
            g.hills.push_back(hill);
        }
    }
    if (auto heights = n.OptionalField("heights")) {
        // Samples lie on the cell corners: one more than the cells each way.
        if (std::abs(columns - std::round(columns)) > 1e-3 || std::abs(rows - std::round(rows)) > 1e-3)
            heights->Fail("needs a size that is a whole number of cells (size / cellSize)");
        // With the default 2 m cells a 200 m side has 100 cells and needs 101 samples. Rounding
        // comes first because the quotient may lie a hair under the whole number, and a plain cast
        // would then lose a row.
        const size_t wantRows = static_cast<size_t>(std::round(rows)) + 1;
        const size_t wantColumns = static_cast<size_t>(std::round(columns)) + 1;
        if (heights->Count() != wantRows)
            heights->Fail("has " + std::to_string(heights->Count()) + " rows, the size needs " + std::to_string(wantRows));
        // The outer list runs along z and the inner one along x. Each row is measured before it is
        // read, so the stored grid is a full rectangle and can be indexed without further checks.
        for (size_t r = 0; r < wantRows; ++r) {
            const JsonNode row = heights->At(r);
            if (row.Count() != wantColumns)
                row.Fail("has " + std::to_string(row.Count()) + " samples, the size needs " + std::to_string(wantColumns));
            std::vector<float> samples;
            for (size_t c = 0; c < wantColumns; ++c) samples.push_back(static_cast<float>(row.At(c).Number(-500, 500, kM)));
            g.heights.push_back(std::move(samples));
        }
    }
    return g;
}

// Steepest a riding face may be: anything steeper is a wall, and walls are their own type.
constexpr double kSteepestFaceDeg = 60.0;

// The type is read first because it decides which other fields are allowed. The types fall into
// three families: those along a curve (road, berm, pump track), the wall, and those that start
// from a pose (ramp, kicker, half-pipe). Each family sets its own default surface, which an
// explicit "surface" then replaces.
TrackPiece ReadTrackPiece(const JsonNode& n, Ids& ids) {
    const JsonNode typeNode = n.Field("type");
    const std::string type = typeNode.OneOf({"road", "berm", "ramp", "kicker", "wall", "halfPipe", "pumpTrack"});
    TrackPiece p;
    const bool curve = type == "road" || type == "berm" || type == "pumpTrack";
    if (curve) {
        if (type == "pumpTrack")
            n.ExpectFields({"id", "type", "surface", "points", "width", "banking", "rollerHeight", "rollerSpacing"});
        else
            n.ExpectFields({"id", "type", "surface", "points", "width", "banking"});
        p.type = type == "road" ? TrackPieceType::road : type == "berm" ? TrackPieceType::berm : TrackPieceType::pumpTrack;
        p.surface = type == "road" ? Surface::asphalt : Surface::dirt;
    } else if (type == "wall") {
        n.ExpectFields({"id", "type", "surface", "points", "height", "thickness"});
        p.type = TrackPieceType::wall;
        p.surface = Surface::concrete;
    } else {
        // What is left here is a ramp, a kicker or a half-pipe, since OneOf has refused any other
        // type; the last arm of the choice below relies on that.
        n.ExpectFields({"id", "type", "surface", "pose", "width", "length", "height"});
        p.type = type == "ramp" ? TrackPieceType::ramp : type == "kicker" ? TrackPieceType::kicker : TrackPieceType::halfPipe;
        p.surface = Surface::wood;
    }
    p.id = ids.Read(n);
    if (auto s = n.OptionalField("surface")) {
        const std::vector<std::string> names = {"asphalt", "dirt", "wood", "concrete", "grass"};
        const std::string name = s->OneOf(names);
        // The position in `names` becomes the enum value, so the list must follow the order of
        // Surface: "wood" stands at 2, and Surface::wood is 2. A surface inserted in one place
        // only would shift the others.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) p.surface = static_cast<Surface>(i);
    }
    if (curve || type == "wall") p.points = ReadPoints(n.Field("points"));
    if (curve) {
        p.width = static_cast<float>(n.Field("width").Number(0.5, 50, kM));
        // One angle for the whole piece, or one per point.
        const bool berm = type == "berm";
        // A berm must state its banking, from 0 to 60 degrees, as it says how far the outer edge
        // rises. Roads and pump tracks may leave it out and may tilt either way, from -60 to 60.
        auto banking = berm ? std::optional<JsonNode>(n.Field("banking")) : n.OptionalField("banking");
        const double lo = berm ? 0 : -60;
        // Whichever form the file uses, `banking` ends with exactly one angle per point, so it can
        // be read with the index of `points`. A single 20 on a piece of four points becomes 20,
        // 20, 20, 20. This is why the points are read first.
        if (!banking) {
            p.banking.assign(p.points.size(), 0.0f);
        } else if (banking->json().is_array()) {
            if (banking->Count() != p.points.size())
                banking->Fail("has " + std::to_string(banking->Count()) + " angles for " +
                              std::to_string(p.points.size()) + " points");
            for (size_t i = 0; i < p.points.size(); ++i)
                p.banking.push_back(static_cast<float>(banking->At(i).Number(lo, 60, kDeg)));
        } else {
            p.banking.assign(p.points.size(), static_cast<float>(banking->Number(lo, 60, kDeg)));
        }
    } else if (type == "wall") {
        p.height = static_cast<float>(n.Field("height").Number(0.1, 50, kM));
        if (auto t = n.OptionalField("thickness")) p.thickness = static_cast<float>(t->Number(0.05, 10, kM));
    } else {
        p.pose = ReadPose(n.Field("pose"));
        p.width = static_cast<float>(n.Field("width").Number(0.5, 50, kM));
        p.length = static_cast<float>(n.Field("length").Number(0.5, 200, kM));
        p.height = static_cast<float>(n.Field("height").Number(0.05, 50, kM));
        // A ramp's face is its slope; a kicker's arc ends twice as steep as the line to its lip.
        const double slope = std::atan2(p.height, p.length) / kRad;
        // A piece 3.5 m high and 6 m long has a slope of about 30.3 degrees: fine as a ramp, but
        // as a kicker its lip would stand at about 60.5 and is refused. A half-pipe gets 0 and so
        // passes, its height being that of its walls.
        const double face = type == "ramp" ? slope : type == "kicker" ? 2.0 * slope : 0.0;
        if (face >= kSteepestFaceDeg)
            n.Field("height").Fail(fmt::format("makes a riding face of {:.0f} degrees; under {:.0f} it can be ridden "
                                               "(make it longer, or a wall)", face, kSteepestFaceDeg));
    }
    // Comes after the part shared by the curves; the two roller fields exist only for this type,
    // and either may keep its default.
    if (type == "pumpTrack") {
        if (auto h = n.OptionalField("rollerHeight")) p.rollerHeight = static_cast<float>(h->Number(0.05, 5, kM));
        if (auto s = n.OptionalField("rollerSpacing")) p.rollerSpacing = static_cast<float>(s->Number(1, 100, kM));
        // The rollers' steepest slope, half-way up each: pi * height / spacing.
        const double face = std::atan(3.14159265 * p.rollerHeight / p.rollerSpacing) / kRad;
        // The defaults, 0.6 m every 6 m, give about 17 degrees. At the same spacing 3.5 m gives
        // about 61 and fails; the ratio of height to spacing has to stay under roughly 0.55. The
        // fault is put on the whole piece, since either number may be a default that has no field
        // to point at.
        if (face >= kSteepestFaceDeg)
            n.Fail(fmt::format("rollers {:g} m high every {:g} m make faces of {:.0f} degrees; under {:.0f} they can be "
                               "ridden (space them out)", p.rollerHeight, p.rollerSpacing, face, kSteepestFaceDeg));
    }
    return p;
}

// Position and rotation stand directly in the entry here, not inside a "pose" object as for goals
// and hammers, so ReadPose does not fit. The kind must be one of kPropKinds.
Prop ReadProp(const JsonNode& n, Ids& ids) {
    n.ExpectFields({"id", "kind", "position", "rotation", "scale"});
    Prop p;
    p.id = ids.Read(n);
    p.kind = n.Field("kind").OneOf(kPropKinds);
    p.pose.position = n.Field("position").Vec3(kWorldLimit, kM);
    if (auto r = n.OptionalField("rotation")) p.pose.rotation = r->Vec3(360, kDeg);
    if (auto s = n.OptionalField("scale")) p.scale = static_cast<float>(s->Number(0.05, 100, ""));
    return p;
}

// Only the position is required. Whether the ball fits a goal is not known yet, as the goals are
// read after the balls; CheckBallsAndGoals settles that.
BallPiece ReadBall(const JsonNode& n, Ids& ids) {
    n.ExpectFields({"id", "position", "radius", "mass", "bounciness"});
    BallPiece b;
    b.id = ids.Read(n);
    b.position = n.Field("position").Vec3(kWorldLimit, kM);
    if (auto r = n.OptionalField("radius")) b.radius = static_cast<float>(r->Number(0.2, 3, kM));
    if (auto m = n.OptionalField("mass")) b.mass = static_cast<float>(m->Number(0.1, 500, "kg"));
    if (auto e = n.OptionalField("bounciness")) b.bounciness = static_cast<float>(e->Number(0, 1, ""));
    return b;
}

// Bounds each measure by itself; that a ball passes between the posts, under the bar and into the
// net is checked later, against the list of balls.
GoalPiece ReadGoal(const JsonNode& n, Ids& ids) {
    n.ExpectFields({"id", "pose", "width", "height", "depth"});
    GoalPiece g;
    g.id = ids.Read(n);
    g.pose = ReadPose(n.Field("pose"));
    if (auto w = n.OptionalField("width")) g.width = static_cast<float>(w->Number(1, 40, kM));
    if (auto h = n.OptionalField("height")) g.height = static_cast<float>(h->Number(0.5, 10, kM));
    if (auto d = n.OptionalField("depth")) g.depth = static_cast<float>(d->Number(0.5, 10, kM));
    return g;
}

// A ball is there to be scored with and a goal to be scored in: one without the other is a
// level that cannot be won the way it looks. The free-ride world has no mission to complete.
void CheckBallsAndGoals(const JsonNode& root, const LevelData& level) {
    // A list that is not empty proves its field is in the file, so root.Field cannot fail for a
    // missing key in these tests. Balls without a goal are accepted in the free-ride world, where
    // they are just something to push.
    if (!level.isLevel && !level.goals.empty())
        root.Field("goals").Fail("a goal completes a level; the free-ride world has none to complete");
    if (level.isLevel && !level.balls.empty() && level.goals.empty())
        root.Field("balls").Fail("a ball needs a goal to be scored in (\"goals\")");
    if (!level.goals.empty() && level.balls.empty())
        root.Field("goals").Fail("a goal needs a ball to score with (\"balls\")");
    // Each goal is held against each ball, so one oversized ball refuses the level even if others
    // fit. Diameters are compared, and an exact fit fails: a ball of 1.25 m radius is 2.5 m across
    // and does not pass a goal 2.5 m high. Goals are read one per entry, so `i` is also the index
    // in the file's list.
    for (size_t i = 0; i < level.goals.size(); ++i) {
        const GoalPiece& g = level.goals[i];
        // The ball must fit through the mouth and in the net to reach the volume behind the line.
        for (const BallPiece& b : level.balls)
            if (2.0f * b.radius >= std::min(g.width, g.height) || 2.0f * b.radius >= g.depth)
                root.Field("goals").At(i).Fail(fmt::format("a ball of {:g} m radius does not fit in a goal {:g} m wide, "
                                                           "{:g} m high and {:g} m deep", b.radius, g.width, g.height, g.depth));
    }
}

// Only the pose is required. The ranges bound each number alone; the two tests at the end look at
// the numbers together, defaults included, so changing one field can make another too large.
HammerPiece ReadHammer(const JsonNode& n, Ids& ids) {
    n.ExpectFields({"id", "pose", "span", "pivotHeight", "armLength", "period", "amplitude", "phase"});
    HammerPiece h;
    h.id = ids.Read(n);
    h.pose = ReadPose(n.Field("pose"));
    if (auto v = n.OptionalField("span")) h.span = static_cast<float>(v->Number(3, 30, kM));
    if (auto v = n.OptionalField("pivotHeight")) h.pivotHeight = static_cast<float>(v->Number(3, 20, kM));
    if (auto v = n.OptionalField("armLength")) h.armLength = static_cast<float>(v->Number(1.5, 18, kM));
    if (auto v = n.OptionalField("period")) h.period = static_cast<float>(v->Number(1, 20, "s"));
    if (auto v = n.OptionalField("amplitude")) h.amplitude = static_cast<float>(v->Number(10, 85, kDeg));
    if (auto v = n.OptionalField("phase")) h.phase = static_cast<float>(v->Number(-100, 100, "s"));
    // The head must pass over the track, not through it, and its swing must stay inside the frame.
    constexpr float kHeadHalf = 0.55f;  // m, half the head's height along the arm
    constexpr float kClearance = 0.3f;  // m the head's swing must clear the track by
    // The lowest point of the swing is the bottom of the head when the arm hangs straight down.
    // With the defaults it lies 5.5 - 4.6 - 0.55 = 0.35 m over the track, just above the 0.3 m
    // needed. Lowering the hinge to 5 m leaves -0.15 m and fails. The defaults pass, so at least
    // one of the two fields is in the file whenever this throws, and the message can point at it.
    if (h.armLength + kHeadHalf > h.pivotHeight - kClearance)
        n.Field(n.Has("armLength") ? "armLength" : "pivotHeight")
            .Fail(fmt::format("brings the bottom of the head's swing to {:.2f} m over the track, under the {:.1f} m it "
                              "must clear it by: the arm may be {:.2f} m at most for a hinge {:.2f} m up",
                              h.pivotHeight - h.armLength - kHeadHalf, kClearance, h.pivotHeight - kClearance - kHeadHalf,
                              h.pivotHeight));
    // How far sideways the swing gets at full amplitude, measured 0.9 m beyond the middle of the
    // head. With the defaults it is sin 70° * 5.5 = about 5.2 m, against posts 6 m out less a 0.3
    // m margin. A span of 10 m would leave only 4.7 m and be refused.
    const float reach = static_cast<float>(std::sin(h.amplitude * kRad)) * (h.armLength + 0.9f);
    if (reach > 0.5f * h.span - 0.3f)
        n.Field(n.Has("span") ? "span" : "amplitude")
            .Fail(fmt::format("lets the head swing {:.1f} m out, into the posts {:.1f} m either side (widen the span "
                              "or swing less)", reach, 0.5f * h.span));
    return h;
}

// Reads the tag before the list of fields is checked, since the tag decides what else may stand in
// the entry: "targetPos" on a coin, say, is refused as an unknown field. "repeat" is let through
// here for coins and gifts but read by ReadTriggerEntry.
TriggerVolume ReadTrigger(const JsonNode& n, Ids& ids) {
    const std::string tag = n.Field("tag").OneOf(kTriggerTags);
    if (tag == "CheckPoint")
        n.ExpectFields({"id", "tag", "box", "sphere", "targetPos"});
    else if (tag == "CPPosition")
        n.ExpectFields({"id", "tag", "box", "sphere", "chainIndex"});
    else if (tag == "Coin" || tag == "Gift")
        n.ExpectFields({"id", "tag", "box", "sphere", "repeat"});
    else if (tag == "Water")
        n.ExpectFields({"id", "tag", "box", "sphere", "surfaceBelowTop"});
    else
        n.ExpectFields({"id", "tag", "box", "sphere"});
    TriggerVolume t;
    t.tag = tag;
    t.id = ids.Read(n);
    const bool box = n.Has("box"), sphere = n.Has("sphere");
    // The two flags are equal when both shapes are given or neither is; `box` then tells which of
    // the two messages applies. Past this line exactly one shape is present.
    if (box == sphere) n.Fail(box ? "has both \"box\" and \"sphere\"; a volume is one of them" : "needs a \"box\" or a \"sphere\"");
    if (box) {
        const JsonNode b = n.Field("box");
        b.ExpectFields({"center", "size", "rotation"});
        t.shape = VolumeShape::box;
        t.center = b.Field("center").Vec3(kWorldLimit, kM);
        const JsonNode size = b.Field("size");
        t.size = size.Vec3(1000, kM);
        // Vec3 limits only the magnitude and lets zero and negative sides through, so they are
        // refused here.
        if (t.size.x <= 0 || t.size.y <= 0 || t.size.z <= 0) size.Fail("each side must be above 0 m");
        if (auto r = b.OptionalField("rotation")) t.rotation = r->Vec3(360, kDeg);
    } else {
        const JsonNode s = n.Field("sphere");
        s.ExpectFields({"center", "radius"});
        t.shape = VolumeShape::sphere;
        t.center = s.Field("center").Vec3(kWorldLimit, kM);
        t.radius = static_cast<float>(s.Field("radius").Number(0.05, 500, kM));
    }
    // A checkpoint without a target would play its sound and save nothing: refused here.
    if (tag == "CheckPoint") t.targetPos = ReadPose(n.Field("targetPos"));
    // Bounds the index only; that the indices of a file form a chain without gaps or repeats is
    // checked by ChainPositionTriggers once all volumes are known.
    if (tag == "CPPosition") t.chainIndex = n.Field("chainIndex").Whole(0, 999, "");
    // A volume reaching well above its water meets a rival riding straight off the bank.
    if (auto below = n.OptionalField("surfaceBelowTop")) {
        // Only "Water" entries get this far, as the field is refused for other tags. The full
        // height is the box's y size or the sphere's diameter: in a volume 2 m high a surface 1.5
        // m below the top is accepted and one at 2 m is refused.
        const float height = box ? t.size.y : 2.0f * t.radius;
        t.surfaceBelowTop = static_cast<float>(below->Number(0, 1000, kM));
        if (t.surfaceBelowTop >= height) below->Fail("puts the surface at or under the volume's bottom");
    }
    return t;
}

// Reads one entry of "triggers" into one volume, or into a row of them when it repeats (a line
// of coins); `source` gets the entry's index for each volume made.
void ReadTriggerEntry(const JsonNode& n, size_t entry, Ids& ids, std::vector<TriggerVolume>& out,
                      std::vector<size_t>& source) {
    // The entry is read and checked once, and the copies are made from the result, so its id is
    // registered a single time.
    const TriggerVolume first = ReadTrigger(n, ids);
    int count = 1;
    fw::Vec3 step{0.0f};
    if (auto repeat = n.OptionalField("repeat")) {
        repeat->ExpectFields({"count", "step"});
        // Copies would all carry the same id, and ids must be unique in a file.
        if (!first.id.empty()) n.Field("id").Fail("an id names one object; a repeated volume cannot carry one");
        count = repeat->Field("count").Whole(1, 200, "");
        step = repeat->Field("step").Vec3(1000, kM);
        if (glm::length(step) < 0.01f) repeat->Field("step").Fail("puts every copy on the same spot");
    }
    // Copy k is moved by k steps, so the first stays where the file puts it: a count of 5 and a
    // step of 2 m along z from z = 10 gives 10, 12, 14, 16 and 18. Both lists grow by one each
    // time, which keeps `source` parallel to the volumes; later faults use it to find the entry
    // behind a volume.
    for (int k = 0; k < count; ++k) {
        TriggerVolume t = first;
        t.center += static_cast<float>(k) * step;
        out.push_back(t);
        source.push_back(entry);
    }
}

// The zone is a plain box without tag or id. It stays inside the jump and is not added to the
// level's triggers, so it shifts none of their indices and takes no part in the checks on tags.
SuperheroJump ReadSuperheroJump(const JsonNode& n, Ids& ids) {
    n.ExpectFields({"id", "pose", "leapLength", "leapHeight", "zone"});
    SuperheroJump j;
    j.id = ids.Read(n);
    j.pose = ReadPose(n.Field("pose"));
    if (auto l = n.OptionalField("leapLength")) j.leapLength = static_cast<float>(l->Number(2, 200, kM));
    if (auto h = n.OptionalField("leapHeight")) j.leapHeight = static_cast<float>(h->Number(1, 100, kM));
    const JsonNode zone = n.Field("zone");
    zone.ExpectFields({"center", "size", "rotation"});
    j.zone.shape = VolumeShape::box;
    j.zone.center = zone.Field("center").Vec3(kWorldLimit, kM);
    const JsonNode size = zone.Field("size");
    j.zone.size = size.Vec3(1000, kM);
    if (j.zone.size.x <= 0 || j.zone.size.y <= 0 || j.zone.size.z <= 0) size.Fail("each side must be above 0 m");
    if (auto r = zone.OptionalField("rotation")) j.zone.rotation = r->Vec3(360, kDeg);
    return j;
}

Look ReadLook(const JsonNode& n) {
    n.ExpectFields({"timeOfDay", "fogDistance", "palette"});
    Look look;
    if (auto t = n.OptionalField("timeOfDay")) look.timeOfDay = static_cast<float>(t->Number(0, 24, "hours"));
    if (auto f = n.OptionalField("fogDistance")) look.fogDistance = static_cast<float>(f->Number(20, 20000, kM));
    if (auto p = n.OptionalField("palette")) {
        // Must keep the order of kPaletteNames: the index found by name there picks the pointer
        // here. A new colour goes into both lists at the same place.
        fw::Color* colours[] = {&look.sky,  &look.horizon, &look.sun,  &look.grass,   &look.dirt,  &look.road,
                                &look.wood, &look.water,   &look.rock, &look.foliage, &look.accent};
        // Tested first because items() also walks arrays, giving their indices as keys, and a list
        // of colours would then be reported as an unknown colour "0".
        if (!p->json().is_object()) p->Fail("expected an object of colours");
        for (const auto& item : p->json().items()) {
            const std::string& key = item.key();
            size_t i = 0;
            while (i < kPaletteNames.size() && kPaletteNames[i] != key) ++i;
            // Besides naming the typo this keeps the index within `colours`, as the search ends
            // one past the last name when nothing matches. Colours the file leaves out keep Look's
            // defaults.
            if (i == kPaletteNames.size()) {
                std::string list;
                for (const std::string& name : kPaletteNames) list += (list.empty() ? "" : ", ") + name;
                p->Field(key.c_str()).Fail("unknown colour \"" + key + "\" (the colours are " + list + ")");
            }
            *colours[i] = p->Field(key.c_str()).Colour();
        }
    }
    return look;
}

// Adds one element to each of the four rival lists per entry, so index i means the same rival in
// all of them; leaving one out would pair rivals with the wrong path or speed. An empty list is
// accepted and gives a level without rivals.
void ReadRivals(const JsonNode& n, LevelDescriptor& info) {
    const size_t count = n.Count(0, kMaxRivals);
    for (size_t i = 0; i < count; ++i) {
        const JsonNode r = n.At(i);
        r.ExpectFields({"template", "position", "path", "speed"});
        info.aiPlayersPrefabs.push_back(r.Field("template").Text(80));
        info.aiPlayerPositions.push_back(ReadPose(r.Field("position")));
        info.aiPaths.push_back(ReadPoints(r.Field("path")));
        // A standing rival never reaches the finish; the follower would take 0 as it is.
        const JsonNode speed = r.Field("speed");
        const double v = speed.Number(0, 40, "m/s");
        // Number's range includes its ends, so 0 passes it and has to be refused separately.
        if (v <= 0) speed.Fail("a rival's speed must be above 0 m/s");
        info.aiSpeeds.push_back(static_cast<float>(v));
    }
}

// Keys of a rotator's curve: at least one, in time order, no two at the same time.
std::vector<fw::anim::Keyframe> ReadCurve(const JsonNode& n) {
    const size_t count = n.Count(1, 1000);
    std::vector<fw::anim::Keyframe> keys;
    for (size_t i = 0; i < count; ++i) {
        const JsonNode k = n.At(i);
        k.ExpectFields({"time", "value", "inTangent", "outTangent"});
        fw::anim::Keyframe key;
        key.time = static_cast<float>(k.Field("time").Number(0, 100000, "s"));
        key.value = static_cast<float>(k.Field("value").Number(-1000, 1000, ""));
        if (auto t = k.OptionalField("inTangent")) key.inTangent = static_cast<float>(t->Number(-100000, 100000, "per s"));
        if (auto t = k.OptionalField("outTangent")) key.outTangent = static_cast<float>(t->Number(-100000, 100000, "per s"));
        // Compares the times after they are narrowed to float, so two keys that differ in the file
        // but round to the same float are refused too. Times 0, 1, 1 fail at the third key.
        if (i > 0 && key.time <= keys.back().time)
            k.Field("time").Fail(fmt::format("{:g} s does not come after the key before it ({:g} s)", key.time, keys.back().time));
        keys.push_back(key);
    }
    return keys;
}

// Each type has its own list of fields, and only "scale" is shared, which is why it is read once
// at the end. `points` and `speed` serve more than one type, so their meaning depends on `type`.
SetPiece ReadSetPiece(const JsonNode& n, Ids& ids) {
    const std::string type = n.Field("type").OneOf({"balloons", "coinSpinner", "rotator"});
    SetPiece p;
    if (type == "balloons") {
        n.ExpectFields({"id", "type", "position", "waypoints", "speed", "scale"});
        p.type = SetPieceType::balloons;
        p.id = ids.Read(n);
        p.pose.position = n.Field("position").Vec3(kWorldLimit, kM);
        // The flight picks one of the waypoints: with none there is nowhere to go.
        const JsonNode w = n.Field("waypoints");
        const size_t count = w.Count(1, 1000);
        for (size_t i = 0; i < count; ++i) p.points.push_back(w.At(i).Vec3(kWorldLimit, kM));
        // Whole numbers only, although the field is a float; left out, the speed stays at 50 m/s.
        if (auto s = n.OptionalField("speed")) p.speed = static_cast<float>(s->Whole(1, 200, "m/s"));
    } else if (type == "coinSpinner") {
        n.ExpectFields({"id", "type", "coins", "radius", "scale"});
        p.type = SetPieceType::coinSpinner;
        p.id = ids.Read(n);
        const JsonNode c = n.Field("coins");
        const size_t count = c.Count(1, 200);
        // Coins are read one by one rather than with ReadPoints: they form no curve, so a single
        // coin is enough and no distance between neighbours is asked for.
        for (size_t i = 0; i < count; ++i) p.points.push_back(c.At(i).Vec3(kWorldLimit, kM));
        if (auto r = n.OptionalField("radius")) p.radius = static_cast<float>(r->Number(0.05, 5, kM));
    } else {
        n.ExpectFields({"id", "type", "kind", "pose", "curve", "speed", "scale"});
        p.type = SetPieceType::rotator;
        p.id = ids.Read(n);
        p.kind = n.Field("kind").OneOf(kRotatorKinds);
        p.pose = ReadPose(n.Field("pose"));
        p.curve = ReadCurve(n.Field("curve"));
        // Required, unlike the balloons' speed: the struct's default of 50 would otherwise be
        // taken as degrees per frame.
        p.speed = static_cast<float>(n.Field("speed").Number(-100, 100, "degrees per frame"));
    }
    if (auto s = n.OptionalField("scale")) p.scale = static_cast<float>(s->Number(0.05, 100, ""));
    return p;
}

// The position triggers in chain order, each leading to the next and the last back to the
// first; the chain indices must be 0, 1, … with none missing or repeated.
void ChainPositionTriggers(const JsonNode& triggersNode, const std::vector<size_t>& source, LevelData& level) {
    // The map sorts by chain index, so the volumes may stand in the file in any order.
    std::map<int, int> byChain;  // chain index → trigger index
    for (size_t i = 0; i < level.triggers.size(); ++i) {
        const TriggerVolume& t = level.triggers[i];
        if (t.tag != "CPPosition") continue;
        // On a repeat `it` points at the volume that came first, and `source` leads from both
        // volumes back to their entries for the message.
        auto [it, fresh] = byChain.emplace(t.chainIndex, static_cast<int>(i));
        if (!fresh)
            triggersNode.At(source[i])
                .Field("chainIndex")
                .Fail("chain index " + std::to_string(t.chainIndex) + " is taken already (by " +
                      triggersNode.At(source[it->second]).path() + ")");
    }
    // Walks the sorted keys beside a counter. With 0, 1 and 3 the counter is at 2 when 3 comes up,
    // so index 2 is reported as missing. Keys are neither negative nor repeated at this point, so
    // matching every step proves the chain complete.
    int expected = 0;
    for (const auto& [chain, index] : byChain) {
        if (chain != expected)
            triggersNode.Fail("the \"CPPosition\" chain has no index " + std::to_string(expected) + " (it goes 0, 1, 2 …)");
        ++expected;
    }
    std::vector<int>& order = level.levelInfo.checkPointsForPosition;
    for (const auto& [chain, index] : byChain) order.push_back(index);
    // If chain 0, 1 and 2 are volumes 7, 4 and 9, `order` is 7, 4, 9 and the links run 7 to 4, 4
    // to 9, and 9 back to 7 through the modulo. A single volume leads to itself.
    for (size_t k = 0; k < order.size(); ++k) level.triggers[order[k]].nextTrigger = order[(k + 1) % order.size()];
}

}  // namespace

// The nodes only point at `document` and `file`, so both must live until this returns; the
// LevelData holds its own copies and may outlive them. Apart from either "levelInfo" or
// "freeModePos", a file must have "ground" and "triggers"; the other sections may be missing.
LevelData ReadLevel(const nlohmann::json& document, const std::string& file) {
    const JsonNode root(document, "", file);
    root.ExpectFields({"name", "ground", "track", "props", "hammers", "balls", "goals", "triggers", "setPieces", "look",
                       "levelInfo", "freeModePos", "racingLine", "car", "superheroJumps"});
    LevelData level;
    level.file = file;
    // The default label: "levels/ramps.json" gives "ramps".
    level.name = std::filesystem::path(file).stem().string();
    if (auto name = root.OptionalField("name")) level.name = name->Text(80);

    // The flags are equal when both sections are given or neither is. Once they differ, `isLevel`
    // alone tells the kind of file, and the later steps rely on it.
    const bool isLevel = root.Has("levelInfo"), isFree = root.Has("freeModePos");
    if (isLevel == isFree)
        root.Fail(isLevel ? "has both \"levelInfo\" and \"freeModePos\"; a file is a level or the free-ride world"
                          : "needs \"levelInfo\" (a level) or \"freeModePos\" (the free-ride world)");
    level.isLevel = isLevel;

    level.ground = ReadGround(root.Field("ground"));
    // Shared by all the readers below, so a prop and a hammer cannot take the same id either.
    Ids ids;
    if (auto track = root.OptionalField("track"))
        for (size_t i = 0, n = track->Count(); i < n; ++i) level.track.push_back(ReadTrackPiece(track->At(i), ids));
    if (auto props = root.OptionalField("props"))
        for (size_t i = 0, n = props->Count(); i < n; ++i) level.props.push_back(ReadProp(props->At(i), ids));
    if (auto balls = root.OptionalField("balls"))
        for (size_t i = 0, n = balls->Count(0, 20); i < n; ++i) level.balls.push_back(ReadBall(balls->At(i), ids));
    if (auto goals = root.OptionalField("goals"))
        for (size_t i = 0, n = goals->Count(0, 20); i < n; ++i) level.goals.push_back(ReadGoal(goals->At(i), ids));
    // Needs both lists and `isLevel`, so it has to stay after the reading of balls and goals.
    CheckBallsAndGoals(root, level);
    if (auto hammers = root.OptionalField("hammers"))
        for (size_t i = 0, n = hammers->Count(0, 100); i < n; ++i) level.hammers.push_back(ReadHammer(hammers->At(i), ids));
    const JsonNode triggers = root.Field("triggers");
    // Has the same length and order as level.triggers. The two can be longer than the file's list,
    // since a repeated entry makes several volumes, so a volume's index must go through this list
    // to find its entry.
    std::vector<size_t> source;  // the entry of "triggers" each volume was read from
    for (size_t i = 0, n = triggers.Count(); i < n; ++i) ReadTriggerEntry(triggers.At(i), i, ids, level.triggers, source);
    if (auto pieces = root.OptionalField("setPieces"))
        for (size_t i = 0, n = pieces->Count(); i < n; ++i) level.setPieces.push_back(ReadSetPiece(pieces->At(i), ids));
    if (auto look = root.OptionalField("look")) level.look = ReadLook(*look);
    if (auto line = root.OptionalField("racingLine")) level.racingLine = ReadPoints(*line);
    if (auto car = root.OptionalField("car")) level.car = ReadPose(*car);
    if (auto jumps = root.OptionalField("superheroJumps"))
        for (size_t i = 0, n = jumps->Count(0, 20); i < n; ++i)
            level.superheroJumps.push_back(ReadSuperheroJump(jumps->At(i), ids));

    int finishes = 0, positions = 0;
    for (size_t i = 0; i < level.triggers.size(); ++i) {
        const TriggerVolume& t = level.triggers[i];
        // Stores the index among the volumes, not among the file's entries. A row of five coins
        // before a checkpoint moves its index by five, not by one.
        if (t.tag == "CheckPoint") level.trackInfo.checkPoints.push_back(static_cast<int>(i));
        finishes += t.tag == "EndPoint";
        positions += t.tag == "CPPosition";
        // In free ride there is no level to complete and no standings to feed.
        if (isFree && (t.tag == "EndPoint" || t.tag == "CPPosition"))
            triggers.At(source[i]).Field("tag").Fail("\"" + t.tag + "\" belongs to levels; the free-ride world has no finish or standings");
    }

    // The free-ride world ends here: its descriptor stays at the defaults, and the rules on finish
    // and standings below do not apply to it.
    if (isFree) {
        level.freeModePos = ReadPose(root.Field("freeModePos"));
        return level;
    }
    // A level without a finish cannot be won; without position triggers the standings divide by 0.
    if (finishes == 0) triggers.Fail("a level needs an \"EndPoint\" volume (the finish)");
    if (positions == 0) triggers.Fail("a level needs \"CPPosition\" volumes along the course for the standings");
    // Runs after the count above has shown there is at least one position trigger, so the course
    // always gets a chain.
    ChainPositionTriggers(triggers, source, level);

    const JsonNode info = root.Field("levelInfo");
    info.ExpectFields({"vehiclePos", "fireWorks", "levelReward", "objective", "cameraEndPos", "vehicleEndPos", "rivals"});
    LevelDescriptor& li = level.levelInfo;
    li.vehiclePos = ReadPose(info.Field("vehiclePos"));
    li.fireWorks = ReadPose(info.Field("fireWorks"));
    li.levelReward = info.Field("levelReward").Whole(0, 1000000, "coins");
    li.objective = info.Field("objective").Text(200);
    li.cameraEndPos = ReadPose(info.Field("cameraEndPos"));
    li.vehicleEndPos = ReadPose(info.Field("vehicleEndPos"));
    // The same indices as trackInfo, in file order, so the order of the "CheckPoint" entries in
    // the file is the order of the level's checkpoints.
    li.checkPoints = level.trackInfo.checkPoints;
    ReadRivals(info.Field("rivals"), li);
    return level;
}

// The parsed document is a temporary that lasts until ReadLevel has returned, which is long enough
// because the result keeps no pointer into it. The path goes along as text to name the file in
// messages and to give the default label.
LevelData LoadLevelFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    return ReadLevel(ReadJsonFile(name), name);
}
