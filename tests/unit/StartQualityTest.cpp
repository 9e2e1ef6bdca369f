// The quality a start draws at: a saved one before the window opens; and what each engine index
// costs on graphics hardware and on a software rasteriser.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "audio/Settings.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/render/RenderQuality.h"
#include "platform/store/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

TEST(RenderQualityTest, SoftwareRasterisersAreToldByTheirRendererString) {
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer (SWRAST)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},  // LLVM alone is not software
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

// The software rows repeat the hardware row one index down: software 2 matches hardware 1,
// software 1 matches hardware 0, and index 0 has nothing lower to fall to. An index out of range
// takes the nearest end, so -3 gives the values of 0, and 9 on software those of 2.
TEST(RenderQualityTest, EachIndexCostsAClassLessOnASoftwareRasteriser) {
    const struct {
        int index;
        bool software;
        float scale;    // the 3D's size
        bool shadowMap; // a shadow map, else blobs
        int samples;
    } cases[] = {
        {0, false, 0.5f, false, 0}, {1, false, 1.0f, true, 0}, {2, false, 1.0f, true, 4},
        {0, true, 0.5f, false, 0},  {1, true, 0.5f, false, 0}, {2, true, 1.0f, true, 0},
        {-3, false, 0.5f, false, 0}, {9, true, 1.0f, true, 0},
    };
    for (const auto& c : cases) {
        const fw::RenderQuality q = fw::RenderQualityFor(c.index, c.software);
        const std::string at = std::to_string(c.index) + (c.software ? " software" : " hardware");
        EXPECT_EQ(q.renderScale, c.scale) << at;
        EXPECT_EQ(q.shadowMapSize > 0, c.shadowMap) << at;
        EXPECT_EQ(q.blobShadows, !c.shadowMap) << at << ": blobs stand in for a missing shadow map";
        EXPECT_EQ(q.msaaSamples, c.samples) << at;
    }
    // The table only asks whether a shadow map exists; this adds that index 2 gets a larger one
    // than index 1.
    EXPECT_GT(fw::RenderQualityFor(2, false).shadowMapSize, fw::RenderQualityFor(1, false).shadowMapSize);
}

class StartQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        // mkdtemp writes the unique name over the X's in place, so it needs a writable string; the
        // finished path is copied to `dir` afterwards.
        std::string pattern = (fs::temp_directory_path() / "fw-quality-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir = pattern;
        fw::PlayerPrefs::Open(dir / "prefs.sqlite");
        // The level outlives a single test, so it is put to 1 both here and in TearDown, whatever
        // the test selected.
        fw::QualitySettings::SetQualityLevel(1);
    }
    void TearDown() override {
        // The store is closed before its directory is deleted, so no open database is left on a
        // removed file.
        fw::PlayerPrefs::Close();
        fw::QualitySettings::SetQualityLevel(1);
        std::error_code ec;
        fs::remove_all(dir, ec);
        fw::log::Clear();
    }
    fs::path dir;
};

TEST_F(StartQualityTest, ASavedLevelSelectsItsEngineIndexBeforeAnyPanelOpens) {
    const struct {
        int saved;
        int engineIndex;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {0, 0}, {7, 0}};  // outside 1 to 3: nothing selected
    for (const auto& c : cases) {
        // Starting from 0 means a 1 or 2 can only come from the call, while for 0 and 7 the level
        // staying at 0 shows that nothing was selected.
        fw::QualitySettings::SetQualityLevel(0);
        fw::PlayerPrefs::SetInt("QualityLevel", c.saved);
        // True even for 0 and 7: the result tells that a level was saved, not that it was a valid
        // one.
        EXPECT_TRUE(Settings::ApplySavedQuality()) << c.saved;
        EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), c.engineIndex) << c.saved;
        // Saved levels and engine indices are different scales. Writing the index back would turn
        // a saved 3 into 2, which the next start would read as index 1.
        EXPECT_EQ(fw::PlayerPrefs::GetInt("QualityLevel"), c.saved) << "a saved level is never rewritten";
    }
}

TEST_F(StartQualityTest, AFirstStartSavesNothingAndKeepsTheEngineDefault) {
    EXPECT_FALSE(Settings::ApplySavedQuality());
    EXPECT_FALSE(fw::PlayerPrefs::HasKey("QualityLevel")) << "the settings panel still opens at medium";
    EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), 1);
}

}  // namespace
