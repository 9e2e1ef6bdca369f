#pragma once
// What tells one bicycle from another to the eye: paint, frame shape, wheels, bars, saddle and
// the rider's kit. The look is pure dress: it moves no physics part (wheels, crank, body stay
// where the ride expects them), only the rider's seat and grips follow the saddle and the bars.
#include "platform/core/Color.h"

#include "platform/math/Types.h"

namespace content {

/// The colours a rival's look is given; the rest of its look is the classic street bicycle's.
struct BikeColours {
    fw::Color frame;   ///< frame, fork and number-plate stripe
    fw::Color jersey;  ///< jersey, sleeves and helmet
    fw::Color accent;  ///< gloves and number plate
};

/// The player's red bicycle and rider.
inline const BikeColours kPlayerColours{fw::Color::Rgb(222, 34, 40), fw::Color::Rgb(222, 34, 40),
                                        fw::Color::Rgb(250, 250, 250)};

/// Tubes between the head tube, the seat cluster and the crank.
struct FrameLook {
    fw::Vec3 seatCluster{0.0f, 0.74f, -0.21f};  ///< m, where top tube, seat tube and seat stays meet
    float tube = 0.02f;            ///< m, radius of the top and seat tubes (the down tube is 20 % fatter)
    float stays = 0.012f;          ///< m, radius of the chain and seat stays
    float topTubeSag = 0.0f;       ///< m, the top tube's middle dips this far below straight (a cruiser's curve)
    float downTubeBow = 0.0f;      ///< m, the down tube's middle bows this far toward the ground
    bool twinTop = false;          ///< flag: a second, lower top tube from head to seat tube
    bool gussets = false;          ///< flag: braces between top and down tube behind the head tube
    bool pegs = false;             ///< flag: stunt pegs on both axles
    fw::Color fork{0, 0, 0, 0};    ///< fork colour; clear means the frame colour
    bool operator==(const FrameLook&) const = default;
};

/// Both wheels of a bicycle.
struct WheelLook {
    fw::Color rim = fw::Color::Rgb(196, 200, 208);  ///< rim, hub and spokes
    fw::Color tyre = fw::Color::Rgb(34, 34, 38);    ///< tyre
    int spokes = 20;               ///< count of laced wire spokes; 0 = a cast mag wheel
    int magArms = 5;               ///< count of broad arms of a mag wheel (spokes 0)
    float tyreWidth = 0.035f;      ///< m, radius of the tyre's section
    float rimDepth = 0.013f;       ///< m, radius of the rim's section
    bool operator==(const WheelLook&) const = default;
};

/// Handlebars; the rider's hands sit on the grips.
struct BarLook {
    float gripHeight = 1.2f;       ///< m, grips above the ground
    float gripHalfWidth = 0.25f;   ///< m, each grip's centre from the middle
    float gripForward = 0.42f;     ///< m, grips ahead of the bicycle's middle
    bool crossbar = true;          ///< flag: the brace across a two-piece riser bar
    bool plate = true;             ///< flag: a race number plate on the bars
    fw::Color colour = fw::Color::Rgb(196, 200, 208);  ///< bars (the stem stays black)
    bool operator==(const BarLook&) const = default;
};

enum class SaddleShape { slim, padded, race };

/// The saddle; the rider sits on it.
struct SaddleLook {
    SaddleShape shape = SaddleShape::slim;         ///< slim BMX, wide padded cruiser, long pointed race
    float post = 0.13f;                            ///< m, seat post above the seat cluster
    float tilt = -8.0f;                            ///< degrees, nose up when negative
    fw::Color colour = fw::Color::Rgb(34, 34, 38); ///< saddle cover
    bool operator==(const SaddleLook&) const = default;
};

/// One bicycle's whole look; equal looks share their meshes.
struct BikeLook {
    fw::Color frame = kPlayerColours.frame;          ///< frame paint
    fw::Color jersey = kPlayerColours.jersey;        ///< jersey and sleeves
    fw::Color helmet = kPlayerColours.jersey;        ///< helmet shell and peak
    fw::Color accent = kPlayerColours.accent;        ///< gloves and number plate
    fw::Color pants = fw::Color::Rgb(40, 52, 84);    ///< trousers
    FrameLook frameShape;                            ///< tube layout and thickness
    WheelLook wheels;                                ///< both wheels
    BarLook bars;                                    ///< handlebars and where the hands are
    SaddleLook saddle;                               ///< saddle and where the rider sits
    bool operator==(const BikeLook&) const = default;
};

/// The classic street bicycle in `colours`, helmet in the jersey colour.
inline BikeLook ClassicLook(const BikeColours& colours) {
    BikeLook look;
    look.frame = colours.frame;
    look.jersey = colours.jersey;
    look.helmet = colours.jersey;
    look.accent = colours.accent;
    return look;
}

}  // namespace content
