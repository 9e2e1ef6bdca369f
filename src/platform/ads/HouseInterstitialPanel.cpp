/*
 * Builds a full-screen ad and holds its close control back for a few seconds of unscaled time.
 * Open puts an inactive close button and a countdown in the same corner, Update counts and then
 * swaps one for the other, and Close removes the panel and runs the callback. The button's active
 * state is the shared sign that closing is allowed: Update sets it and Close checks it.
 */
#include "platform/ads/HouseInterstitialPanel.h"

#include <cmath>
#include <string>

#include "platform/ads/HouseAdLook.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fw::ads {

FW_REFLECT(HouseInterstitialPanel) {
    d.Field("secondsShown", &HouseInterstitialPanel::secondsShown);
    d.Field("openedFrame", &HouseInterstitialPanel::openedFrame);
    d.Field("closeControl", &HouseInterstitialPanel::closeControl);
    // The button made in Open names this op by the same string, so the two must change together.
    d.Op("Close", &HouseInterstitialPanel::Close);
}

HouseInterstitialPanel* HouseInterstitialPanel::Open(const HouseCreative& creative, std::function<void()> onClosed) {
    using ui::RectLayout;
    const HouseAdSettings& s = HouseAdNetwork::settings();
    GameObject* canvas = MakeHouseCanvas("HouseInterstitialAd", kHouseFullScreenOrder);
    auto* panel = canvas->AddComponent<HouseInterstitialPanel>();
    panel->openedFrame = Time::frameCount();
    panel->onClosed = std::move(onClosed);
    Transform* c = &canvas->transform();
    // The backdrop takes every pointer, so nothing under the ad can be pressed while it is up.
    ui::MakePanel(c, "Backdrop", RectLayout::Fill(), Color{0.04f, 0.05f, 0.08f, 0.96f});
    GameObject* card = MakeHouseCard(c, "Card", RectLayout::At({0.5f, 0.5f}, {0.0f, -10.0f}, {960.0f, 560.0f}), creative, 72,
                                      s.title);
    MakeHouseAdMark(&card->transform(), s.adLabel, 26);

    GameObject* close = ui::MakeButton(c, "Close", RectLayout::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f}), panel,
                                       "Close", {}, s.closeLabel);
    close->GetComponent<Button>()->focusFirst = true;
    close->GetComponent<Image>()->color = Color{0.9f, 0.9f, 0.92f, 1.0f};
    if (Text* label = close->GetComponentInChildren<Text>()) label->color = Color{0.1f, 0.1f, 0.12f, 1.0f};
    close->SetActive(false);
    panel->closeControl = close;
    GameObject* count = ui::MakeText(c, "CloseCountdown", RectLayout::At({1.0f, 1.0f}, {-24.0f, -24.0f}, {96.0f, 96.0f}),
                                     std::to_string(static_cast<int>(kCloseAfterSeconds)), 40);
    panel->closeCountdown = count->GetComponent<Text>();
    return panel;
}

void HouseInterstitialPanel::Update() {
    if (closed_) return;
    secondsShown += Time::unscaledDeltaTime();
    GameObject* close = closeControl.Get();
    if (!close || close->activeSelf()) return;
    if (secondsShown >= kCloseAfterSeconds) {
        close->SetActive(true);
        if (Text* t = closeCountdown.Get()) t->gameObject().SetActive(false);
    } else if (Text* t = closeCountdown.Get()) {
        // Rounded up, so the count goes 3, 2, 1 and never shows 0: at 0.5 s shown, 2.5 s remain
        // and it reads 3; at 2.1 s, 0.9 s remain and it reads 1.
        t->text = std::to_string(static_cast<int>(std::ceil(kCloseAfterSeconds - secondsShown)));
    }
}

void HouseInterstitialPanel::Close() {
    GameObject* close = closeControl.Get();
    // Close can be reached by name as well as by a press, so it checks for itself that the control
    // has appeared and that the panel has not been closed already.
    if (closed_ || !close || !close->activeSelf()) return;
    closed_ = true;
    auto report = std::move(onClosed);  // taken first: the callback may open another ad
    onClosed = nullptr;
    Destroy(&gameObject());
    if (report) report();
}

}  // namespace fw::ads
