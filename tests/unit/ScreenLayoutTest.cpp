// Every menu panel, the riding HUD and the ride's panels, laid out at the window sizes a player meets (sideways
// at three sizes, 4:3, and a phone held upright): each control is whole on the screen, no two
// controls of one panel lie on each other, and every text fits its box; the house ads over a ride too.
#include <gtest/gtest.h>

#include "ImGuiTestContext.h"

#include <cfloat>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/HouseAdSlot.h"
#include "platform/ads/HouseInterstitialPanel.h"
#include "platform/app/App.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Scene.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

namespace {

using fw::GameObject;
using fw::Rect;

struct ScreenSize {
    int w, h;
};
constexpr ScreenSize kSizes[] = {{1280, 720}, {800, 600}, {1920, 1080}, {720, 1280}};

// The panels of each scene, by path: each is shown alone and checked on its own, with the
// parts the game shows only at times (a notice, the stars) shown too.
struct ScenePanels {
    const char* scene;
    std::vector<const char*> panels;
    std::vector<const char*> shownAtTimes = {};
    int mode = -1;  // the stored ride mode the scene opens with; -1: none stored
};
const ScenePanels kScenes[] = {
    {"menu",
     {"MenuCanvas/MainPanel", "MenuCanvas/ModeSelectionPanel", "MenuCanvas/VehicleSelectionPanel",
      "MenuCanvas/LevelSelectionPanel", "MenuCanvas/LoadingPanel", "MenuCanvas/SettingsPanel",
      "MenuCanvas/PrivacyPolicy"}},
    {"Sandbox", {"RidingHud", "PauseMenu/PauseCanvas/PausePanel"}},
    {"GamePlay",
     {"RidingHud", "GamePlayPanels/MissionPanel", "GamePlayPanels/MissionPanelFreeMode", "GamePlayPanels/PausePanel",
      "GamePlayPanels/MissionCompletePanel", "GamePlayPanels/MissionFailPanel"},
     {"RidingHud/OneMoreLifeButton", "RidingHud/CheckPointSavedText", "RidingHud/ProgressBarImage",
      "RidingHud/LivesText", "GamePlayPanels/MissionCompletePanel/Box/Star0",
      "GamePlayPanels/MissionCompletePanel/Box/Star1", "GamePlayPanels/MissionCompletePanel/Box/Star2",
      "GamePlayPanels/MissionCompletePanel/Box/FirstPosAnim", "GamePlayPanels/MissionFailPanel/Box/SkipLevelButton",
      "GamePlayPanels/MissionCompletePanel/Box/NextButton"},
     1},
};

/// A control: something a player presses or reads. Backdrops stretched over their parent, the
/// insides of a button and images that take no touch (a needle, a ring) are not controls.
struct Control {
    GameObject* go;
    Rect r;  // screen pixels
};

bool Stretched(const fw::RectTransform& rt) { return rt.anchorMin != rt.anchorMax; }

void CollectControls(GameObject& go, std::vector<Control>& out) {
    if (!go.activeInHierarchy()) return;
    const auto* rt = go.GetComponent<fw::RectTransform>();
    const bool button = go.GetComponent<fw::Button>() != nullptr;
    const auto* img = go.GetComponent<fw::Image>();
    if (rt && !Stretched(*rt) && (button || go.GetComponent<fw::Text>() || (img && img->raycastTarget)))
        out.push_back({&go, rt->screenRect()});
    if (button) return;
    for (auto& k : go.children()) CollectControls(*k, out);
}

void CollectTexts(GameObject& go, std::vector<const fw::Text*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* t = go.GetComponent<fw::Text>()) out.push_back(t);
    for (auto& k : go.children()) CollectTexts(*k, out);
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const GameObject* g = b->parent(); g; g = g->parent())
        if (g == a) return true;
    return false;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height));
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        fonts = fw::test::CreateImGuiWithFonts();
        fw::app::InstallServices();
    }
    void TearDown() override {
        fw::Engine::Get().Reset();
        fw::Screen::SetSize(1280, 720);
        ImGui::DestroyContext();
    }

    /// Checks one shown panel at the current screen size.
    void CheckPanel(GameObject& panel) {
        const float sw = static_cast<float>(fw::Screen::width()), sh = static_cast<float>(fw::Screen::height());
        std::vector<Control> controls;
        CollectControls(panel, controls);
        EXPECT_FALSE(controls.empty()) << "a panel with nothing on it";
        for (const Control& c : controls) {
            EXPECT_TRUE(c.r.x >= -0.5f && c.r.y >= -0.5f && c.r.xMax() <= sw + 0.5f && c.r.yMax() <= sh + 0.5f)
                << c.go->Path() << " at " << Describe(c.r) << " is cut off";
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control &a = controls[i], &b = controls[j];
                if (IsAncestor(a.go, b.go) || IsAncestor(b.go, a.go)) continue;
                EXPECT_FALSE(a.r.Overlaps(b.r)) << a.go->Path() << " at " << Describe(a.r) << " overlaps "
                                                << b.go->Path() << " at " << Describe(b.r);
            }

        // Texts wrap to their box's width; what does not fit its height or a word too wide
        // for the box is cut off on screen.
        std::vector<const fw::Text*> texts;
        CollectTexts(panel, texts);
        for (const fw::Text* t : texts) {
            auto* rt = t->gameObject().GetComponent<fw::RectTransform>();
            const fw::Rect r = rt->screenRect();
            const float px = static_cast<float>(t->fontSize) * rt->canvas()->scaleFactor();
            ImFont* font = fonts.Pick(px);
            ASSERT_NE(font, nullptr);
            const ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, r.width, t->text.c_str());
            EXPECT_TRUE(size.x <= r.width + 1.0f && size.y <= r.height + 1.0f)
                << t->gameObject().Path() << " \"" << t->text << "\" needs " << size.x << " x " << size.y
                << " in " << Describe(r);
        }
    }

    fw::ui::UiFonts fonts;
};

TEST_F(ScreenLayout, EveryPanelFitsTheScreenWithoutOverlapsAtEverySize) {
    for (const ScenePanels& s : kScenes) {
        for (ScreenSize size : kSizes) {
            SCOPED_TRACE(::testing::Message() << s.scene << " at " << size.w << " x " << size.h);
            fw::Screen::SetSize(size.w, size.h);
            fw::Engine::Get().Reset();
            if (s.mode >= 0) fw::PlayerPrefs::SetInt("Mode", s.mode);
            ASSERT_TRUE(fw::app::LoadSceneAndSettle(s.scene, 1.0f / 60));
            ASSERT_EQ(fw::scenes::ActiveName(), s.scene) << "the scene sent the player elsewhere";
            for (const char* path : s.shownAtTimes) {
                GameObject* part = fw::Engine::Get().FindPath(path);
                ASSERT_NE(part, nullptr) << path;
                part->SetActive(true);
            }
            std::vector<GameObject*> panels;
            for (const char* path : s.panels) {
                GameObject* p = fw::Engine::Get().FindPath(path);
                ASSERT_NE(p, nullptr) << path;
                panels.push_back(p);
            }
            for (size_t i = 0; i < panels.size(); ++i) {
                SCOPED_TRACE(s.panels[i]);
                for (size_t j = 0; j < panels.size(); ++j) panels[j]->SetActive(i == j);
                CheckPanel(*panels[i]);
            }
        }
    }
}

}  // namespace

namespace {

// The house ads over a ride: the full-screen panels fit the screen with their texts, and the
// banner, at every position and size the game may ask for, covers nothing of the riding HUD.
TEST_F(ScreenLayout, HouseAdsFitTheScreenAndTheBannerLeavesTheRidingHudClear) {
    using namespace fw::ads;
    auto seconds = [](float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) fw::Engine::Get().Step(1.0f / 60);
    };
    AdNetworks::InstallDefault();
    for (ScreenSize size : kSizes) {
        SCOPED_TRACE(::testing::Message() << "GamePlay at " << size.w << " x " << size.h);
        fw::Screen::SetSize(size.w, size.h);
        fw::Engine::Get().Reset();
        fw::PlayerPrefs::SetInt("Mode", 1);
        ASSERT_TRUE(fw::app::LoadSceneAndSettle("GamePlay", 1.0f / 60));
        GameObject* hud = fw::Engine::Get().FindPath("RidingHud");
        ASSERT_NE(hud, nullptr);
        hud->SetActive(true);  // as the ride's start shows it, with what it shows at times
        for (const ScenePanels& scene : kScenes)
            for (const char* path : scene.shownAtTimes)
                if (std::string(scene.scene) == "GamePlay" && std::string(path).starts_with("RidingHud/"))
                    fw::Engine::Get().FindPath(path)->SetActive(true);
        // Everything it draws, readouts and their backs too.
        std::vector<Control> riding;
        for (fw::Graphic* g : hud->GetComponentsInChildren<fw::Graphic>()) {
            const auto* rt = g->gameObject().GetComponent<fw::RectTransform>();
            if (rt && !Stretched(*rt)) riding.push_back({&g->gameObject(), rt->screenRect()});
        }
        ASSERT_GT(riding.size(), 10u);
        const float sw = static_cast<float>(size.w), sh = static_cast<float>(size.h);
        for (int p = 0; p <= static_cast<int>(BannerPosition::Center); ++p)
            for (int k = 0; k <= static_cast<int>(BannerSize::Adaptive); ++k) {
                SCOPED_TRACE(::testing::Message() << "banner position " << p << ", size " << k);
                AdNetworks::Network1().LoadBanner({"", static_cast<BannerSize>(k), static_cast<BannerPosition>(p), 700});
                seconds(HouseAdSlot::kLoadSeconds + 0.05f);
                GameObject* strip = fw::Engine::Get().FindPath("HouseBannerAd/Strip");
                ASSERT_NE(strip, nullptr);
                const Rect r = strip->GetComponent<fw::RectTransform>()->screenRect();
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= sw + 0.5f && r.yMax() <= sh + 0.5f)
                    << "the banner at " << Describe(r) << " is cut off";
                for (const Control& c : riding)
                    EXPECT_FALSE(r.Overlaps(c.r)) << "the banner at " << Describe(r) << " covers " << c.go->Path()
                                                  << " at " << Describe(c.r);
            }
        AdNetworks::Network1().DestroyBanner();

        AdNetworks::Network1().Load(AdKind::Interstitial);
        seconds(HouseAdSlot::kLoadSeconds + 0.05f);
        AdNetworks::Network1().Show(AdKind::Interstitial);
        seconds(fw::ads::HouseInterstitialPanel::kCloseAfterSeconds + 0.1f);
        GameObject* interstitial = fw::Engine::Get().FindPath("HouseInterstitialAd");
        ASSERT_NE(interstitial, nullptr);
        {
            SCOPED_TRACE("the interstitial");
            CheckPanel(*interstitial);
        }
        fw::Destroy(interstitial);
        AdNetworks::Network2().Show("rewardedVideo", nullptr);
        GameObject* video = fw::Engine::Get().FindPath("HouseVideoAd");
        ASSERT_NE(video, nullptr);
        SCOPED_TRACE("the video");
        CheckPanel(*video);
    }
}

}  // namespace
