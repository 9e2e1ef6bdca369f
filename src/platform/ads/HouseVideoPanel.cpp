/*
 * Plays a house video as a still card with a countdown and a progress bar. Update takes unscaled
 * time off secondsLeft and redraws both, and the two ways out, reaching zero and Skip, meet in
 * End. The flag ended_ keeps it to one result: End sets it before anything else, and Update and
 * Skip do nothing once it is set.
 */
#include "platform/ads/HouseVideoPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ads/HouseAdLook.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"

namespace fw::ads {
namespace {

constexpr float kVideoWidth = 880.0f;  // canvas units

// Rounds up, so 0 shows only when the time is gone: 4.2 reads 5 and 0.3 reads 1. The lower bound
// keeps a long last frame from showing a negative number.
std::string WholeSeconds(float seconds) { return std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f)))); }

}  // namespace

FW_REFLECT(HouseVideoPanel) {
    d.Field("seconds", &HouseVideoPanel::seconds);
    d.Field("secondsLeft", &HouseVideoPanel::secondsLeft);
    d.Field("countdownText", &HouseVideoPanel::countdownText);
    d.Field("openedFrame", &HouseVideoPanel::openedFrame);
    d.Op("Skip", &HouseVideoPanel::Skip);
}

HouseVideoPanel* HouseVideoPanel::Open(const std::string& title, const std::string& skipLabel, float seconds,
                                       std::function<void(ShowResult)> onResult, const HouseCreative& creative) {
    using ui::RectLayout;
    GameObject* canvas = MakeHouseCanvas("HouseVideoAd", kHouseFullScreenOrder);
    auto* panel = canvas->AddComponent<HouseVideoPanel>();
    panel->openedFrame = Time::frameCount();
    panel->seconds = seconds;
    panel->secondsLeft = seconds;
    panel->onResult = std::move(onResult);
    Transform* c = &canvas->transform();
    // The panel itself takes every pointer, so nothing under it can be pressed while it plays.
    ui::MakePanel(c, "Backdrop", RectLayout::Fill(), Color{0.04f, 0.05f, 0.08f, 1.0f});
    GameObject* video = MakeHouseCard(c, "Video", RectLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {kVideoWidth, 495.0f}), creative, 64);
    MakeHouseAdMark(&video->transform(), HouseAdNetwork::settings().adLabel, 24);
    ui::MakePanel(c, "Track", RectLayout::At({0.5f, 0.5f}, {0.0f, -270.0f}, {kVideoWidth, 12.0f}), Color{0.2f, 0.2f, 0.25f, 1.0f});
    GameObject* bar = ui::MakePanel(c, "Progress", RectLayout::At({0.5f, 0.5f}, {-kVideoWidth * 0.5f, -270.0f}, {0.0f, 12.0f}),
                                    Color{0.95f, 0.75f, 0.2f, 1.0f});
    panel->progressBar = bar->GetComponent<RectTransform>();
    // The bar starts with no width at x = -440, half of 880 to the left of the centre. With its
    // pivot on the left edge it grows to the right only and ends flush with the track.
    panel->progressBar->pivot = {0.0f, 0.5f};
    ui::MakeText(c, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -30.0f}, {1000.0f, 70.0f}), title, 44);
    GameObject* count = ui::MakeText(c, "Countdown", RectLayout::At({0.0f, 1.0f}, {30.0f, -30.0f}, {90.0f, 90.0f}),
                                     WholeSeconds(seconds), 56);
    panel->countdownText = count->GetComponent<Text>();
    GameObject* skip = ui::MakeButton(c, "Skip", RectLayout::At({1.0f, 0.0f}, {-30.0f, 20.0f}, {200.0f, 60.0f}), panel,
                                      "Skip", {}, skipLabel);
    skip->GetComponent<Button>()->focusFirst = true;
    return panel;
}

void HouseVideoPanel::Update() {
    if (ended_) return;
    secondsLeft -= Time::unscaledDeltaTime();
    if (countdownText) countdownText->text = WholeSeconds(secondsLeft);
    // The check avoids dividing by a zero length; such a video finishes on its first Update. With
    // 10 s in all and 7.5 s left, the share played is 0.25 and the bar is 220 units wide.
    if (progressBar && seconds > 0.0f)
        progressBar->sizeDelta.x = kVideoWidth * std::clamp(1.0f - secondsLeft / seconds, 0.0f, 1.0f);
    if (secondsLeft <= 0.0f) End(ShowResult::Finished);
}

void HouseVideoPanel::Skip() {
    // A press after the end is ignored, so a video that finished cannot also report that it was
    // skipped.
    if (!ended_) End(ShowResult::Skipped);
}

void HouseVideoPanel::End(ShowResult result) {
    ended_ = true;
    // Taken first: the callback may start another video, which makes a new panel.
    auto report = std::move(onResult);
    onResult = nullptr;
    Destroy(&gameObject());
    if (report) report(result);
}

}  // namespace fw::ads
