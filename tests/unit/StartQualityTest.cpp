// The quality a start draws at: a saved one before the window opens, else a first pick by the GL
// that draws, saved so the settings panel shows it.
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

TEST(RenderQualityTest, LowDrawsNoShadowMapAndAHalfSizedSceneAndOnlyHighMultisamples) {
    const fw::RenderQuality low = fw::RenderQualityFor(0), medium = fw::RenderQualityFor(1), high = fw::RenderQualityFor(2);
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_TRUE(low.blobShadows);
    EXPECT_GE(low.renderScale, 0.4f);
    EXPECT_LE(low.renderScale, 0.5f);
    EXPECT_GT(medium.shadowMapSize, 0);
    EXPECT_LT(medium.shadowMapSize * medium.shadowMapSize, high.shadowMapSize * high.shadowMapSize);
    EXPECT_EQ(medium.renderScale, 1.0f);
    EXPECT_EQ(low.msaaSamples + medium.msaaSamples, 0);
    EXPECT_EQ(high.msaaSamples, 4);
}

class StartQualityTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::log::SetEcho(false);
        std::string pattern = (fs::temp_directory_path() / "fw-quality-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir = pattern;
        fw::PlayerPrefs::Open(dir / "prefs.sqlite");
        fw::QualitySettings::SetQualityLevel(1);
    }
    void TearDown() override {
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
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {0, 1}, {7, 1}};  // outside 1 to 3: nothing selected
    for (const auto& c : cases) {
        fw::QualitySettings::SetQualityLevel(1);
        fw::PlayerPrefs::SetInt("QualityLevel", c.saved);
        EXPECT_TRUE(Settings::ApplySavedQuality()) << c.saved;
        EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), c.engineIndex) << c.saved;
        EXPECT_EQ(fw::PlayerPrefs::GetInt("QualityLevel"), c.saved) << "a saved level is never rewritten";
    }
}

TEST_F(StartQualityTest, AFirstStartPicksLowOnASoftwareRasteriserAndSavesThePick) {
    EXPECT_FALSE(Settings::ApplySavedQuality());
    EXPECT_FALSE(fw::PlayerPrefs::HasKey("QualityLevel")) << "nothing saved before the pick";
    EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), 1);

    Settings::PickFirstQuality(true);
    EXPECT_EQ(fw::PlayerPrefs::GetInt("QualityLevel"), 1);
    EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), 0);

    fw::PlayerPrefs::DeleteKey("QualityLevel");
    Settings::PickFirstQuality(false);
    EXPECT_EQ(fw::PlayerPrefs::GetInt("QualityLevel"), 2);
    EXPECT_EQ(fw::QualitySettings::GetQualityLevel(), 1);
    EXPECT_TRUE(Settings::ApplySavedQuality()) << "the next start finds the pick";
}

}  // namespace
