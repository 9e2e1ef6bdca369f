/*
 * Turns RGB rows into a PNG and back. Encoding picks a filter for each row in place, deflates the
 * whole buffer into one stream with stb, frees the rows and then writes the signature and the
 * three chunks by hand: header, data, end. Decoding leaves the format to stb and copies the pixels
 * into a vector. A failure on either side comes back as an empty vector.
 */
#include "platform/render/PngPixels.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
// Only its deflate coder is used: the rows are filtered here, where they lie.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace fw {
namespace {

constexpr int kCompression = 8;  // the writer's own default

// Guesses a byte from its left (a), upper (b) and upper left (c) neighbours, taking whichever lies
// nearest a + b - c. With 10, 20 and 15 that is 15, so c wins. The tie order a, b, c is the PNG
// standard's, and a decoder must repeat it exactly.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

/// Row `cur` filtered with PNG filter `type` against the row above (`up`, null for the first).
void FilterRow(const uint8_t* cur, const uint8_t* up, size_t bytes, int type, uint8_t* out) {
    for (size_t i = 0; i < bytes; ++i) {
        // The left neighbour is three bytes back, the same channel of the previous pixel;
        // neighbours outside the picture count as 0.
        const int a = i >= 3 ? cur[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
        int predicted = 0;
        switch (type) {
            case 1: predicted = a; break;
            case 2: predicted = b; break;
            case 3: predicted = (a + b) >> 1; break;
            case 4: predicted = Paeth(a, b, c); break;
            default: break;
        }
        // The difference wraps modulo 256: 3 less a prediction of 5 is stored as 254, and adding 5
        // back gives 3.
        out[i] = static_cast<uint8_t>(cur[i] - predicted);
    }
}

uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t k = 0; k < 256; ++k) {
            uint32_t c = k;
            for (int j = 0; j < 8; ++j) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[k] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* tag, const uint8_t* data, size_t n) {
    Put32(out, static_cast<uint32_t>(n));
    const size_t start = out.size();
    out.insert(out.end(), tag, tag + 4);
    if (n) out.insert(out.end(), data, data + n);
    // The checksum covers tag and data but not the length; start is an index because the inserts
    // may move the buffer.
    Put32(out, Crc(&out[start], n + 4));
}

}  // namespace

std::vector<uint8_t> EncodePngRgb(std::vector<uint8_t>&& rows, int width, int height) {
    const size_t stride = PngRowBytes(width), bytes = stride - 1;
    // The byte limit is there because stb takes the length as an int. A refusal here leaves the
    // caller's rows untouched.
    if (width <= 0 || height <= 0 || rows.size() != stride * static_cast<size_t>(height) ||
        rows.size() > static_cast<size_t>(INT_MAX))
        return {};
    // Bottom row first, so the row above is still as read when a row is filtered. Each row takes
    // the filter that leaves the smallest sum of signed bytes, the usual guess at what packs best.
    std::vector<uint8_t> trial(bytes), best(bytes);
    for (int y = height - 1; y >= 0; --y) {
        uint8_t* cur = &rows[static_cast<size_t>(y) * stride + 1];
        const uint8_t* up = y > 0 ? cur - stride : nullptr;
        long bestSum = LONG_MAX;
        int bestType = 0;
        for (int type = 0; type < 5; ++type) {
            FilterRow(cur, up, bytes, type, trial.data());
            long sum = 0;
            // Read as signed, 254 counts as 2, so small differences either way score low.
            for (uint8_t v : trial) sum += std::abs(static_cast<int>(static_cast<int8_t>(v)));
            if (sum < bestSum) {
                bestSum = sum;
                bestType = type;
                best.swap(trial);
            }
        }
        std::memcpy(cur, best.data(), bytes);
        cur[-1] = static_cast<uint8_t>(bestType);
    }
    int packedBytes = 0;
    unsigned char* packed = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &packedBytes, kCompression);
    // Swapping with an empty vector gives the memory back, which clear() would not, before the PNG
    // is allocated.
    std::vector<uint8_t>().swap(rows);
    if (!packed) return {};
    std::vector<uint8_t> png;
    png.reserve(8 + 25 + 12 + static_cast<size_t>(packedBytes) + 12);
    const uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    png.insert(png.end(), signature, signature + 8);
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, filtered, not interlaced
    Chunk(png, "IHDR", header.data(), header.size());
    Chunk(png, "IDAT", packed, static_cast<size_t>(packedBytes));
    std::free(packed);
    Chunk(png, "IEND", nullptr, 0);
    return png;
}

std::vector<uint8_t> DecodePngRgb(const std::vector<uint8_t>& png, int& width, int& height) {
    width = height = 0;
    if (png.empty() || png.size() > static_cast<size_t>(INT_MAX)) return {};
    int w = 0, h = 0, channels = 0;
    // The 3 asks stb for RGB whatever the file holds, so the size below is w * h * 3.
    stbi_uc* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 3);
    if (!px) return {};
    std::vector<uint8_t> out(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(px);
    width = w;
    height = h;
    return out;
}

}  // namespace fw
