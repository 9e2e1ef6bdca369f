/*
 * Animates the menu scene frame by frame: a hop, a button shine, the browsed bicycle's name, the
 * switch between two cameras and the placing of each. The name label and the coin prompt both read
 * the browsing index from the DatabaseManager, so they agree on which bicycle is meant. Camera
 * work runs in LateUpdate, after the frame's Update calls have moved things or switched panels.
 * Activating the showcase camera also restarts its move towards the bicycle.
 */
#include "content/menu/MenuMotions.h"

#include <algorithm>
#include <cmath>

#include "menus/VehicleSelection.h"
#include "platform/anim/Animator.h"
#include "platform/core/Application.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "progress/DatabaseManager.h"

FW_REFLECT(ShowcaseHop) {
    d.Field("height", &ShowcaseHop::height);
    d.Field("duration", &ShowcaseHop::duration);
    d.Field("turn", &ShowcaseHop::turn);
}
FW_REFLECT(ButtonShine) { d.Field("period", &ButtonShine::period); }
FW_REFLECT(ShowcaseNameLabel) {
    d.Field("label", &ShowcaseNameLabel::label);
    d.Field("counter", &ShowcaseNameLabel::counter);
    d.Field("names", &ShowcaseNameLabel::names);
}
FW_REFLECT(MenuCameraCut) {
    d.Field("shopPanel", &MenuCameraCut::shopPanel);
    d.Field("showcaseCamera", &MenuCameraCut::showcaseCamera);
    d.Field("backdropCamera", &MenuCameraCut::backdropCamera);
}
FW_REFLECT(BackdropFraming) {
    d.Field("subject", &BackdropFraming::subject);
    d.Field("distance", &BackdropFraming::distance);
    d.Field("height", &BackdropFraming::height);
}
FW_REFLECT(ShowcaseFraming) {
    d.Field("pivot", &ShowcaseFraming::pivot);
    d.Field("distance", &ShowcaseFraming::distance);
    d.Field("height", &ShowcaseFraming::height);
    d.Field("aimHeight", &ShowcaseFraming::aimHeight);
    d.Field("dollyIn", &ShowcaseFraming::dollyIn);
}
FW_REFLECT(NotEnoughCoinsPrompt) {
    d.Field("selection", &NotEnoughCoinsPrompt::selection);
    d.Field("panel", &NotEnoughCoinsPrompt::panel);
    // The Buy button's binding finds this method by the string "OpenIfShort", so a rename has to
    // change both.
    d.Op("OpenIfShort", &NotEnoughCoinsPrompt::OpenIfShort);
}

namespace {
constexpr float kMiddle = 1.1f;  // m above the ground, the middle of a bicycle and rider on its stand

// Falls back to 0, the first bicycle, when there is no store. The index is not range-checked here,
// so callers test it against their own lists.
int Browsed() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    return store ? store->currentVehicle : 0;
}
}  // namespace

void ShowcaseHop::Start() { rest_ = transform().localPosition(); }

void ShowcaseHop::Update() {
    // Consuming the trigger makes one set start one hop; a trigger during a hop starts it again
    // from the ground.
    if (auto* animator = GetComponent<fw::Animator>(); animator && animator->ConsumeTrigger("trig")) age_ = 0.0f;
    if (age_ < 0.0f) return;
    age_ += fw::Time::deltaTime();
    const float t = fw::mathf::Clamp01(age_ / duration);
    // Up and down once, turning all the way round, easing out so it settles facing front again.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    // Offsets are added to the stored rest position, so they never accumulate. Halfway, t = 0.5
    // gives the full 0.35 m of height and an ease of 0.75, which is 270 of 360 degrees.
    transform().SetLocalPosition(rest_ + fw::Vec3(0.0f, height * std::sin(t * fw::mathf::kPi), 0.0f));
    transform().SetLocalEulerAngles({0.0f, turn * ease, 0.0f});
    // The final pose at t = 1 is already written above, so the object rests level before updates
    // stop.
    if (t >= 1.0f) age_ = -1.0f;
}

void ButtonShine::Update() {
    fw::Transform* shine = transform().Find("Shine");
    auto* own = GetComponent<fw::RectTransform>();
    if (!shine || !own) return;
    auto* animator = GetComponent<fw::Animator>();
    const bool on = animator && animator->enabled();
    shine->gameObject().SetActive(on && shine->gameObject().activeSelf());
    auto* rt = shine->gameObject().GetComponent<fw::RectTransform>();
    if (!on || !rt) return;
    // A band crossing from beyond the left edge to beyond the right, then a pause.
    const float width = own->rect().width;
    // Unscaled time keeps the sweep going even when game time is slowed or stopped.
    const float phase = fw::mathf::Repeat(fw::Time::unscaledTime(), period) / period;
    // On a 300-wide button x runs from -300 to 480. A centred band 60 wide has left the right edge
    // at 180, about 62 % into the period; the rest is the pause.
    rt->anchoredPosition.x = -width + phase * 2.6f * width;
}

void ShowcaseNameLabel::Update() {
    const int b = Browsed();
    // An index outside the list leaves the last texts standing.
    if (b < 0 || b >= static_cast<int>(names.size())) return;
    if (label) label->text = names[b];
    if (counter) counter->text = std::to_string(b + 1) + " / " + std::to_string(names.size());
}

void MenuCameraCut::LateUpdate() {
    const bool shop = shopPanel && shopPanel->activeInHierarchy();
    // Switching only on a difference matters: each activation runs ShowcaseFraming::OnEnable,
    // which restarts the move in.
    if (showcaseCamera && showcaseCamera->activeSelf() != shop) showcaseCamera->SetActive(shop);
    if (backdropCamera && backdropCamera->activeSelf() == shop) backdropCamera->SetActive(!shop);
}

void BackdropFraming::LateUpdate() {
    if (!subject) return;
    // The floor of 1 avoids dividing by zero when the window has no height.
    const float aspect = static_cast<float>(fw::Screen::width()) / static_cast<float>(std::max(1, fw::Screen::height()));
    auto* cam = GetComponent<fw::Camera>();
    const float vfov = (cam ? cam->fieldOfView : 50.0f) * fw::mathf::kDeg2Rad;
    // The field of view is vertical, so the horizontal one follows from the aspect: 50 degrees at
    // 16:9 gives about 79.
    const float hfov = 2.0f * std::atan(std::tan(vfov * 0.5f) * aspect);
    const fw::Vec3 s = subject->position();
    // Wide: the turntable sits at 80 % of the width, clear of the PLAY column, its middle a little
    // below the centre. Tall: centred, further back, in the gap under the title.
    const bool tall = aspect < 1.0f;
    const float back = tall ? 2.2f * distance : distance;
    // With the defaults a wide window puts the eye 4.8 m back and 1.7 m up, a tall one 10.56 m
    // back and 2.72 m up.
    const fw::Vec3 eye = s + fw::Vec3(-0.3f * back, tall ? 1.6f * height : height, back);
    const fw::Vec3 toSubject = s - eye;
    const float reach = std::sqrt(toSubject.x * toSubject.x + toSubject.z * toSubject.z);
    const fw::Vec3 right = glm::normalize(glm::cross(fw::Vec3(0.0f, 1.0f, 0.0f), toSubject));
    // Turning the aim aside by 30 % of the horizontal angle moves the subject off centre by that
    // angle, whatever the window's width.
    const float side = tall ? 0.0f : reach * std::tan(0.30f * hfov);
    const float aim = tall ? kMiddle - reach * std::tan(0.20f * vfov) : kMiddle - reach * std::tan(0.07f * vfov);
    transform().SetPosition(eye);
    transform().LookAt(s + fw::Vec3(0.0f, aim, 0.0f) - right * side);
}

void ShowcaseFraming::OnEnable() { sinceEnabled_ = 0.0f; }

void ShowcaseFraming::LateUpdate() {
    if (!pivot) return;
    sinceEnabled_ += fw::Time::deltaTime();
    // A dollyIn of zero or less counts as already arrived, which also avoids the division.
    const float left = 1.0f - fw::mathf::Clamp01(dollyIn > 0.0f ? sinceEnabled_ / dollyIn : 1.0f);
    // The distance factor falls from 1.7 to 1, quickly at first: halfway through it is 1.175.
    const float arriving = 1.0f + 0.7f * left * left;
    const float aspect = static_cast<float>(fw::Screen::width()) / static_cast<float>(std::max(1, fw::Screen::height()));
    const fw::Vec3 centre = pivot->position();
    // Only the direction from the pivot is kept; distance and height are set anew below, so the
    // orbit's turning survives.
    fw::Vec3 bearing = transform().position() - centre;
    bearing.y = 0.0f;
    // Straight above the pivot there is no direction, and normalizing a zero vector would give
    // NaN.
    if (glm::length(bearing) < 1e-4f) bearing = {0.0f, 0.0f, 1.0f};
    // Back off as the window narrows: a phone held upright still shows the whole bicycle.
    const float fit = aspect < 1.4f ? std::pow(1.4f / aspect, 0.8f) : 1.0f;
    const fw::Vec3 foot{centre.x, 0.0f, centre.z};
    // At an aspect of 0.5 the fit is about 2.28, so 3.8 m becomes roughly 8.7 m once the move in
    // is over.
    transform().SetPosition(foot + glm::normalize(bearing) * (distance * fit * arriving) + fw::Vec3(0.0f, height, 0.0f));
    transform().LookAt(foot + fw::Vec3(0.0f, aimHeight, 0.0f));
}

void NotEnoughCoinsPrompt::OpenIfShort() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (!selection || !panel || !store) return;
    const int b = Browsed();
    const auto& prices = selection->prices;
    const auto& owned = selection->vehiclesUnlocked;
    // Both lists are checked before either is indexed, and an owned bicycle never prompts.
    if (b < 0 || b >= static_cast<int>(prices.size()) || b >= static_cast<int>(owned.size()) || owned[b]) return;
    // A balance equal to the price is enough and opens nothing.
    if (store->GetCoins() < prices[b]) panel->SetActive(true);
}
