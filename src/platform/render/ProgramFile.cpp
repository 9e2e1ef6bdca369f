/*
 * Packs a driver's program binary into bytes and unpacks it again. The writer and the reader go
 * through the fields in the same order, so a change to one needs the same change in the other, and
 * a new magic so that old files are refused. The reader stops at the first mismatch and names it
 * in why, which is left alone on success.
 */
#include "platform/render/ProgramFile.h"

#include <cstring>

namespace fw {
namespace {

constexpr char kMagic[8] = {'F', 'W', 'G', 'L', 'P', 'R', 'G', '1'};
// A binary past this is no program of ours: a length read from a damaged file.
constexpr uint32_t kLargestBinary = 64u << 20;

template <typename T>
void Put(std::vector<uint8_t>& out, T v) {
    // Shifting writes the lowest byte first whatever the machine's own order: 0x0102 as a u32
    // becomes 02 01 00 00.
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
}

struct Reader {
    const std::vector<uint8_t>& file;
    size_t at = 0;
    // Subtracting avoids the overflow that at + n could have, but holds only while at is within
    // the file; advance it only after a Has that succeeded.
    bool Has(size_t n) const { return n <= file.size() - at; }
    template <typename T>
    bool Get(T& v) {
        if (!Has(sizeof(T))) return false;
        uint64_t x = 0;
        for (size_t i = 0; i < sizeof(T); ++i) x |= static_cast<uint64_t>(file[at + i]) << (8 * i);
        v = static_cast<T>(x);
        at += sizeof(T);
        return true;
    }
};

std::string_view View(const std::vector<uint8_t>& bytes, size_t at, size_t n) {
    return {reinterpret_cast<const char*>(bytes.data()) + at, n};
}

}  // namespace

uint64_t Fnv1a64(std::string_view bytes, uint64_t seed) {
    uint64_t h = seed;
    for (unsigned char c : bytes) {
        // The xor comes before the multiply, which wraps at 64 bits; swapping them gives FNV-1 and
        // would orphan files already written.
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<uint8_t> WriteProgramFile(std::string_view driver, uint64_t sourceHash, const ProgramBinary& binary) {
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    Put(out, static_cast<uint32_t>(driver.size()));
    out.insert(out.end(), driver.begin(), driver.end());
    Put(out, sourceHash);
    Put(out, binary.format);
    Put(out, static_cast<uint32_t>(binary.bytes.size()));
    Put(out, Fnv1a64(View(binary.bytes, 0, binary.bytes.size())));
    out.insert(out.end(), binary.bytes.begin(), binary.bytes.end());
    return out;
}

std::optional<ProgramBinary> ReadProgramFile(const std::vector<uint8_t>& file, std::string_view driver,
                                             uint64_t sourceHash, std::string& why) {
    Reader r{file};
    if (!r.Has(sizeof kMagic) || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a program file";
        return std::nullopt;
    }
    r.at = sizeof kMagic;
    uint32_t driverLength = 0;
    if (!r.Get(driverLength) || !r.Has(driverLength)) {
        why = "cut short";
        return std::nullopt;
    }
    if (View(file, r.at, driverLength) != driver) {
        why = "made by another driver";
        return std::nullopt;
    }
    r.at += driverLength;
    uint64_t sources = 0, hash = 0;
    ProgramBinary b;
    uint32_t length = 0;
    if (!r.Get(sources) || !r.Get(b.format) || !r.Get(length) || !r.Get(hash)) {
        why = "cut short";
        return std::nullopt;
    }
    if (sources != sourceHash) {
        why = "made from other shader sources";
        return std::nullopt;
    }
    // The binary must fill the rest of the file exactly, so trailing bytes are refused too; the
    // copy below relies on this when it runs to the end.
    if (length == 0 || length > kLargestBinary || file.size() - r.at != length) {
        why = "of the wrong length";
        return std::nullopt;
    }
    if (Fnv1a64(View(file, r.at, length)) != hash) {
        why = "damaged";
        return std::nullopt;
    }
    b.bytes.assign(file.begin() + static_cast<std::ptrdiff_t>(r.at), file.end());
    return b;
}

}  // namespace fw
