// The file a GL program's binary is kept in: read back only whole, and only by the driver and
// for the sources it was made by and from. Anything else must read as nothing, never crash.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ProgramFile.h"

namespace fw {
namespace {

constexpr const char* kDriver = "Mesa\nllvmpipe (LLVM 15.0.6, 256 bits)\n4.5 (Core Profile) Mesa 22.3.6";
constexpr uint64_t kSources = 0x1234abcd5678ef90ull;

ProgramBinary Binary() {
    ProgramBinary b;
    b.format = 0x875f;
    for (int i = 0; i < 300; ++i) b.bytes.push_back(static_cast<uint8_t>(i * 7));
    return b;
}

TEST(ProgramFile, ReadsBackWhatWasWritten) {
    const std::vector<uint8_t> file = WriteProgramFile(kDriver, kSources, Binary());
    std::string why;
    const auto back = ReadProgramFile(file, kDriver, kSources, why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->format, Binary().format);
    EXPECT_EQ(back->bytes, Binary().bytes);
}

TEST(ProgramFile, RefusesEveryFileItCannotTrust) {
    const std::vector<uint8_t> good = WriteProgramFile(kDriver, kSources, Binary());
    auto flipped = [&](size_t at) {
        std::vector<uint8_t> f = good;
        f[at] ^= 0x01;
        return f;
    };
    auto longer = good;
    longer.push_back(0);
    const size_t lengthAt = 8 + 4 + std::string(kDriver).size() + 8 + 4;  // the binary's length field
    auto hugeLength = good;
    for (size_t i = 0; i < 4; ++i) hugeLength[lengthAt + i] = 0xff;
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        std::string driver;
        uint64_t sources;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"empty", {}, kDriver, kSources, "not a program file"},
        {"another kind of file", std::vector<uint8_t>(good.size(), 'x'), kDriver, kSources, "not a program file"},
        {"another driver", good, "Mesa\nllvmpipe (LLVM 16.0.0, 256 bits)\n4.5", kSources, "made by another driver"},
        {"other sources", good, kDriver, kSources + 1, "made from other shader sources"},
        {"a bit of the binary flipped", flipped(good.size() - 10), kDriver, kSources, "damaged"},
        {"a byte too many", longer, kDriver, kSources, "of the wrong length"},
        {"a length past any program", hugeLength, kDriver, kSources, "of the wrong length"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(ReadProgramFile(c.file, c.driver, c.sources, why).has_value()) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
    // Cut short anywhere, as a run killed while writing might have left it.
    for (size_t n = 0; n < good.size(); ++n) {
        std::string why;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadProgramFile(cut, kDriver, kSources, why).has_value()) << "cut at " << n;
        EXPECT_FALSE(why.empty()) << "cut at " << n;
    }
}

}  // namespace
}  // namespace fw
