#include "content/BikeDesigns.h"

#include "content/BikeTemplate.h"

namespace content {
namespace {

using fw::Color;

const Color kBlack = Color::Rgb(30, 30, 34);
const Color kWhite = Color::Rgb(244, 244, 240);
const Color kChrome = Color::Rgb(214, 218, 226);
const Color kGold = Color::Rgb(232, 178, 40);
const Color kGum = Color::Rgb(168, 120, 72);

// The first bicycle: a classic street BMX, a fine all-rounder every later one is measured by.
BikeDesign Street() {
    return {"STREET", 0, ClassicLook(kPlayerColours), BikeTuning{}};
}

// A dirt jumper: twin top tube, fat knobby tyres, tall wide bars; soft and sure in the air.
BikeDesign Dirt() {
    BikeLook l;
    l.frame = Color::Rgb(92, 118, 52);
    l.jersey = Color::Rgb(244, 132, 28);
    l.helmet = Color::Rgb(60, 60, 64);
    l.accent = Color::Rgb(244, 132, 28);
    l.pants = Color::Rgb(70, 62, 52);
    l.frameShape.twinTop = true;
    l.frameShape.tube = 0.022f;
    l.frameShape.fork = kBlack;
    l.wheels = {kBlack, Color::Rgb(52, 44, 38), 28, 5, 0.05f, 0.014f};
    l.bars = {1.27f, 0.29f, 0.41f, true, false, kBlack};
    l.saddle = {SaddleShape::slim, 0.15f, -4.0f, Color::Rgb(92, 118, 52)};
    BikeTuning t;
    t.mass = 88.0f;
    t.drag = 0.245f;
    t.stiffness = 1.55f;
    t.brakePower = 9000.0f;
    t.springs = 26000.0f;
    t.dampers = 2800.0f;
    return {"DIRT", 2500, l, t};
}

// A park cruiser: curved top tube and down tube, chrome fork, gum walls, swept bars, a sprung seat.
BikeDesign Park() {
    BikeLook l;
    l.frame = Color::Rgb(20, 164, 168);
    l.jersey = kWhite;
    l.helmet = Color::Rgb(20, 164, 168);
    l.accent = Color::Rgb(240, 90, 120);
    l.pants = Color::Rgb(60, 64, 72);
    l.frameShape.seatCluster = {0.0f, 0.72f, -0.22f};
    l.frameShape.topTubeSag = 0.1f;
    l.frameShape.downTubeBow = 0.05f;
    l.frameShape.fork = kChrome;
    l.wheels = {kChrome, kGum, 36, 5, 0.042f, 0.012f};
    l.bars = {1.25f, 0.31f, 0.35f, false, false, kChrome};
    l.saddle = {SaddleShape::padded, 0.11f, -2.0f, Color::Rgb(120, 72, 40)};
    BikeTuning t;
    t.mass = 84.0f;
    t.drag = 0.245f;
    t.stiffness = 1.6f;
    t.brakePower = 9000.0f;
    t.maxSteerAngle = 33.0f;
    return {"PARK", 5000, l, t};
}

// A flatland frame: short and low with stunt pegs, mag wheels and narrow bars; the tightest turn.
BikeDesign Flatland() {
    BikeLook l;
    l.frame = Color::Rgb(120, 48, 200);
    l.jersey = Color::Rgb(250, 214, 40);
    l.helmet = kBlack;
    l.accent = kBlack;
    l.pants = kBlack;
    l.frameShape.seatCluster = {0.0f, 0.62f, -0.15f};
    l.frameShape.tube = 0.021f;
    l.frameShape.pegs = true;
    l.wheels = {Color::Rgb(250, 214, 40), kBlack, 0, 5, 0.037f, 0.02f};
    l.bars = {1.15f, 0.21f, 0.44f, true, false, kBlack};
    l.saddle = {SaddleShape::slim, 0.08f, -12.0f, Color::Rgb(250, 214, 40)};
    BikeTuning t;
    t.mass = 82.0f;
    t.drag = 0.26f;
    t.stiffness = 1.7f;
    t.brakePower = 10000.0f;
    t.maxSteerAngle = 38.0f;
    t.maxTurn = 1.7f;
    return {"FLATLAND", 9000, l, t};
}

// A long race frame: slim tubes, gussets, thin fast tyres, low wide bars with a plate.
BikeDesign Race() {
    BikeLook l;
    l.frame = Color::Rgb(24, 96, 228);
    l.jersey = Color::Rgb(24, 96, 228);
    l.helmet = kWhite;
    l.accent = kWhite;
    l.pants = Color::Rgb(24, 30, 60);
    l.frameShape.seatCluster = {0.0f, 0.69f, -0.27f};
    l.frameShape.tube = 0.017f;
    l.frameShape.stays = 0.01f;
    l.frameShape.gussets = true;
    l.wheels = {kChrome, kBlack, 36, 5, 0.026f, 0.011f};
    l.bars = {1.14f, 0.28f, 0.47f, true, true, kChrome};
    l.saddle = {SaddleShape::race, 0.15f, -6.0f, kBlack};
    BikeTuning t;
    t.mass = 80.0f;
    t.drag = 0.2f;
    t.stiffness = 1.6f;
    t.bikePower = 135.0f;
    t.shiftPower = 175.0f;
    return {"RACE", 15000, l, t};
}

// A vert bicycle: fat tubes, gussets, pegs, six-arm mags on fat tyres; strong brakes.
BikeDesign Vert() {
    BikeLook l;
    l.frame = Color::Rgb(250, 120, 20);
    l.jersey = kBlack;
    l.helmet = Color::Rgb(250, 120, 20);
    l.accent = Color::Rgb(250, 120, 20);
    l.pants = Color::Rgb(50, 50, 56);
    l.frameShape.tube = 0.026f;
    l.frameShape.stays = 0.015f;
    l.frameShape.gussets = true;
    l.frameShape.pegs = true;
    l.frameShape.fork = kBlack;
    l.wheels = {kBlack, kBlack, 0, 6, 0.046f, 0.02f};
    l.bars = {1.25f, 0.27f, 0.42f, true, false, kBlack};
    l.saddle = {SaddleShape::slim, 0.12f, -8.0f, kBlack};
    BikeTuning t;
    t.mass = 86.0f;
    t.drag = 0.23f;
    t.stiffness = 1.7f;
    t.bikePower = 130.0f;
    t.brakePower = 12000.0f;
    t.maxSteerAngle = 32.0f;
    return {"VERT", 24000, l, t};
}

// A pro street bicycle: black with gold wheels, twin top tube and gussets, a red race saddle.
BikeDesign Pro() {
    BikeLook l;
    l.frame = Color::Rgb(36, 36, 42);
    l.jersey = Color::Rgb(200, 24, 40);
    l.helmet = kGold;
    l.accent = kGold;
    l.pants = kBlack;
    l.frameShape.seatCluster = {0.0f, 0.71f, -0.24f};
    l.frameShape.twinTop = true;
    l.frameShape.gussets = true;
    l.frameShape.fork = kGold;
    l.wheels = {kGold, kBlack, 48, 5, 0.032f, 0.012f};
    l.bars = {1.18f, 0.28f, 0.45f, true, true, kGold};
    l.saddle = {SaddleShape::race, 0.14f, -6.0f, Color::Rgb(200, 24, 40)};
    BikeTuning t;
    t.mass = 78.0f;
    t.drag = 0.21f;
    t.stiffness = 1.75f;
    t.bikePower = 145.0f;
    t.shiftPower = 190.0f;
    t.brakePower = 12000.0f;
    t.maxSteerAngle = 34.0f;
    t.maxTurn = 1.6f;
    return {"PRO", 40000, l, t};
}

// The champion's bicycle: a long gold race frame on white three-arm mags, all white kit.
BikeDesign Champion() {
    BikeLook l;
    l.frame = kGold;
    l.jersey = kWhite;
    l.helmet = kGold;
    l.accent = kGold;
    l.pants = Color::Rgb(30, 40, 80);
    l.frameShape.seatCluster = {0.0f, 0.7f, -0.27f};
    l.frameShape.tube = 0.019f;
    l.frameShape.gussets = true;
    l.frameShape.fork = kWhite;
    l.wheels = {kWhite, kBlack, 0, 3, 0.028f, 0.018f};
    l.bars = {1.15f, 0.28f, 0.47f, true, true, kWhite};
    l.saddle = {SaddleShape::race, 0.15f, -6.0f, kWhite};
    BikeTuning t;
    t.mass = 76.0f;
    t.drag = 0.2f;
    t.stiffness = 1.8f;
    t.bikePower = 160.0f;
    t.shiftPower = 210.0f;
    t.brakePower = 14000.0f;
    t.maxSteerAngle = 36.0f;
    t.maxTurn = 1.6f;
    return {"CHAMPION", 60000, l, t};
}

}  // namespace

const std::vector<BikeDesign>& BikeDesigns() {
    static const std::vector<BikeDesign> designs = {Street(), Dirt(),  Park(), Flatland(),
                                                    Race(),   Vert(),  Pro(),  Champion()};
    return designs;
}

std::string RideTemplateName(int index) {
    return index == 0 ? std::string(kBikeTemplate) : kBikeTemplate + std::to_string(index);
}

std::string DisplayTemplateName(int index) { return "BikeDisplay" + std::to_string(index); }

std::string DancingTemplateName(int index) { return "DancingBike" + std::to_string(index); }

}  // namespace content
