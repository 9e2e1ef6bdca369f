// The screenshot's PNG: its own row filters and chunks, read back by an independent decoder.
#include <gtest/gtest.h>

#include <random>

#include "platform/render/PngPixels.h"

namespace {

/// Rows as the encoder takes them (a free byte before each), and the same pixels packed.
struct Picture {
    std::vector<uint8_t> rows, pixels;
};

Picture Make(int w, int h, unsigned seed, bool smooth, int noise = 3) {
    Picture p;
    std::mt19937 rng(seed);
    p.rows.assign(fw::PngRowBytes(w) * static_cast<size_t>(h), 0xAA);  // filter bytes start as junk
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 3; ++x) {
            // Smooth gradients favour the predicting filters; noise favours none.
            const uint8_t v = smooth ? static_cast<uint8_t>((x * x) / 97 + y * 3 + static_cast<int>(rng() % static_cast<unsigned>(noise))) : static_cast<uint8_t>(rng());
            p.rows[static_cast<size_t>(y) * fw::PngRowBytes(w) + 1 + static_cast<size_t>(x)] = v;
            p.pixels.push_back(v);
        }
    return p;
}

TEST(PngPixels, RoundTripsThroughAnIndependentDecoder) {
    struct Case {
        int w, h;
        bool smooth;
    };
    for (const Case c : {Case{1, 1, false}, Case{1, 7, true}, Case{5, 1, true}, Case{17, 9, false}, Case{64, 48, true},
                         Case{333, 20, true}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.smooth ? " smooth" : " noise"));
        Picture p = Make(c.w, c.h, static_cast<unsigned>(c.w * 31 + c.h), c.smooth);
        const std::vector<uint8_t> png = fw::EncodePngRgb(std::move(p.rows), c.w, c.h);
        ASSERT_FALSE(png.empty());
        int w = 0, h = 0;
        const std::vector<uint8_t> back = fw::DecodePngRgb(png, w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(back, p.pixels);
    }
}

TEST(PngPixels, SmoothPicturesPackSmallerThanTheirPixels) {
    // A frame of sky and ground is mostly gentle slopes: the row filters turn them to runs.
    Picture p = Make(256, 64, 7, true, 1);
    const size_t raw = p.pixels.size();
    const std::vector<uint8_t> png = fw::EncodePngRgb(std::move(p.rows), 256, 64);
    ASSERT_FALSE(png.empty());
    EXPECT_LT(png.size(), raw / 10);
}

TEST(PngPixels, RefusesRowsOfTheWrongSizeAndUndecodableBytes) {
    EXPECT_TRUE(fw::EncodePngRgb(std::vector<uint8_t>(10), 4, 4).empty());
    EXPECT_TRUE(fw::EncodePngRgb(std::vector<uint8_t>(fw::PngRowBytes(4) * 4), 0, 4).empty());
    int w = -1, h = -1;
    EXPECT_TRUE(fw::DecodePngRgb({1, 2, 3, 4}, w, h).empty());
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_TRUE(fw::DecodePngRgb({}, w, h).empty());
}

}  // namespace
