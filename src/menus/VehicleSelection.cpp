/*
 * Keeps the browsing index, the row's target position, the arrows and the Buy or Drive button in
 * step, while Update glides the row and the bars toward their targets. Awake sizes the owned flags
 * from `prices` and OnEnable fills them from the progress store, so Awake has to come first. Next
 * and Previous move index and target together, then ShowVehicle picks the button from the flag. An
 * unlock is written to both the flag and the store. Videos pay by two routes: RequestVideo hands
 * the ending to a handler here, while offers made through RewardedAdsController are settled by
 * GrantVideoOffer.
 */
#include "menus/VehicleSelection.h"

#include "ads/AdTexts.h"
#include "ads/DirectVideo.h"
#include "ads/RewardedAdsController.h"
#include "audio/ButtonClick.h"
#include "menus/MainMenu.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Mask.h"
#include "progress/DatabaseManager.h"

namespace {

// Has to equal the spacing of the models under carsParent. Starting from x = 0, two presses of
// Next put the target at −50.
constexpr float kRowStep = 25.0f;       // m between two bicycles of the showcase row
constexpr float kBarEase = 0.05f;       // share of the remaining way a bar moves each frame
constexpr float kRowSpeed = 15.0f;      // per second, share of the way the row slides
constexpr int kCoinsPerVideo = 500;     // coins a watched free-coins video gives
// These two must differ from 0, which in videoOffer means that no offer is waiting.
constexpr int kCoinPackOffer = 1;       // videoOffer values
constexpr int kUnlockOffer = 2;
constexpr int kAchievementBicycle = 2;  // unlocking this one by video earns achievement 2

void Show(const fw::Ref<fw::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <typename T>
bool Has(const std::vector<T>& xs, int i) {
    // The size is cast to int so that a negative index compares as negative. The lists are filled
    // separately and may differ in length, so each one is checked before it is indexed.
    return i >= 0 && i < static_cast<int>(xs.size());
}

// std::vector<bool> packs its flags and hands out proxies rather than real bools, so the list is
// copied flag by flag here and in SetUnlocked.
fw::Value UnlockedValue(const VehicleSelection& s) {
    fw::Value::List l;
    for (bool owned : s.vehiclesUnlocked) l.emplace_back(owned);
    return l;
}

// Replaces the whole list, so its length afterwards is that of `v`, not that of `prices`.
void SetUnlocked(VehicleSelection& s, const fw::Value& v) {
    s.vehiclesUnlocked.clear();
    for (const fw::Value& x : v.AsList()) s.vehiclesUnlocked.push_back(x.AsBool());
}

}  // namespace

FW_REFLECT(VehicleSelection) {
    d.Field("buyButton", &VehicleSelection::buyButton);
    d.Field("levelSelectionPanel", &VehicleSelection::levelSelectionPanel);
    d.Field("modeSelectionPanel", &VehicleSelection::modeSelectionPanel);
    d.Field("watchvideoadunlock", &VehicleSelection::watchvideoadunlock);
    d.Field("videoOffer", &VehicleSelection::videoOffer);
    d.Field("notEnoughCashPanel", &VehicleSelection::notEnoughCashPanel);
    d.Field("vehicles", &VehicleSelection::vehicles);
    d.Field("next", &VehicleSelection::next);
    d.Field("perivous", &VehicleSelection::perivous);
    d.Field("tutorialScreen", &VehicleSelection::tutorialScreen);
    d.Field("driveButton", &VehicleSelection::driveButton);
    d.Field("selectButton", &VehicleSelection::selectButton);
    d.Field("carsParent", &VehicleSelection::carsParent);
    d.Field("raceFillBar", &VehicleSelection::raceFillBar);
    d.Field("brakeFillBar", &VehicleSelection::brakeFillBar);
    d.Field("handlingFillBar", &VehicleSelection::handlingFillBar);
    d.Field("priceText", &VehicleSelection::priceText);
    d.Field("coinsText", &VehicleSelection::coinsText);
    d.Property("vehiclesUnlocked", &UnlockedValue, &SetUnlocked);
    d.Field("prices", &VehicleSelection::prices);
    d.Field("race", &VehicleSelection::race);
    d.Field("brake", &VehicleSelection::brake);
    d.Field("handling", &VehicleSelection::handling);
    d.Field("targetPos", &VehicleSelection::targetPos);
    d.Field("loadingPanel", &VehicleSelection::loadingPanel);
    d.Field("rideScene", &VehicleSelection::rideScene);
    d.Op("Next", &VehicleSelection::Next);
    d.Op("Previous", &VehicleSelection::Previous);
    d.Op("BuyVehicle", &VehicleSelection::BuyVehicle);
    d.Op("Back", &VehicleSelection::Back);
    d.Op("CloseNotEnoughCashPanel", &VehicleSelection::CloseNotEnoughCashPanel);
    d.Op("Continue", &VehicleSelection::Continue);
    // Continue invokes this operation by its string, so the name here and the one there have to
    // change together.
    d.Op("LoadScene", &VehicleSelection::LoadScene);
    d.Op("ShowRewardedAd", &VehicleSelection::ShowRewardedAd);
    d.Op("ShowVehiclesAd", &VehicleSelection::ShowVehiclesAd);
    d.Op("BuyCoinPack1", &VehicleSelection::BuyCoinPack1);
    d.Op("watchvideoadtounlock", &VehicleSelection::watchvideoadtounlock);
    d.Op("HandleShowResult", &VehicleSelection::HandleShowResult);
    d.Op("HandleShowResult1", &VehicleSelection::HandleShowResult1);
    d.Op("RewardUser", &VehicleSelection::RewardUser);
    d.Op("GrantVideoOffer", &VehicleSelection::GrantVideoOffer);
    d.Op("BuyVehicleWatchVideoad", &VehicleSelection::BuyVehicleWatchVideoad);
}

// The index is not checked against any list here; callers test it with Has before indexing.
int VehicleSelection::Shown() const {
    DatabaseManager* store = DatabaseManager::instance.Get();
    return store ? store->currentVehicle : 0;
}

void VehicleSelection::Awake() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    fw::Animator* driveAnimator = driveButton ? driveButton->GetComponent<fw::Animator>() : nullptr;
    // The button's animation runs once more than one level is open; without a progress store it
    // stays off.
    if (driveAnimator) driveAnimator->SetEnabled(store && store->GetLevelsUnlocked() > 1);
    // One flag per price: a bicycle without a price gets no flag, and counts as locked in
    // ShowVehicle and as not for sale in BuyVehicle.
    vehiclesUnlocked.assign(prices.size(), false);
    Show(perivous, false);
    // What follows is for the walkthrough alone, and comes after the general setup because it
    // overrides the animator state set above.
    if (!MainMenu::isTutorial) return;
    if (driveButton) {
        if (auto* mask = driveButton->GetComponent<fw::Mask>()) mask->SetEnabled(false);
        if (driveAnimator) driveAnimator->SetEnabled(false);
        fw::Transform& t = driveButton->transform();
        if (fw::Transform* first = t.GetChild(0)) first->gameObject().SetActive(true);
        if (fw::Transform* second = t.GetChild(1)) second->gameObject().SetActive(false);
        // Lifts Drive above the walkthrough's dimming, as MainMenu does with its own buttons.
        t.SetAsLastSibling();
    }
    Show(tutorialScreen, true);
    Show(selectButton, false);
}

void VehicleSelection::OnEnable() {
    ShowCoins();
    DatabaseManager* store = DatabaseManager::instance.Get();
    // Rereads ownership at each enabling, which picks up bicycles granted elsewhere, such as by
    // the daily reward. Without a store the flags all turn false.
    for (size_t i = 0; i < vehiclesUnlocked.size(); ++i)
        vehiclesUnlocked[i] = store && store->GetVehicleUnlocked(static_cast<int>(i)) != 0;
    // Has to follow the loop, which would otherwise overwrite it. Just the flag in memory is set;
    // the store is not written.
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;  // the first bicycle is everyone's
}

void VehicleSelection::Update() {
    const int b = Shown();
    // Moves one bar toward the shown bicycle's value. A missing bar, or a list too short for the
    // index, leaves that bar as it is.
    auto ease = [b](const fw::Ref<fw::Image>& bar, const std::vector<float>& target) {
        if (bar && Has(target, b)) bar->SetFillAmount(fw::mathf::Lerp(bar->fillAmount(), target[b], kBarEase));
    };
    ease(raceFillBar, race);
    ease(brakeFillBar, brake);
    ease(handlingFillBar, handling);
    if (carsParent) {
        // At 60 frames a second the share is 15 / 60 = 0.25 of the remaining way. A long frame of
        // 0.1 s would give 1.5 and overshoot the target; clamped to 1, it lands on it.
        const float t = fw::mathf::Clamp01(fw::Time::deltaTime() * kRowSpeed);
        const fw::Vec3 p = carsParent->position();
        carsParent->SetPosition(p + (targetPos - p) * t);
    }
}

// Needs the owned flag to be up to date, since that alone decides between Drive and Buy. An index
// without a model skips the effects but still switches the buttons.
void VehicleSelection::ShowVehicle(int b) {
    if (Has(vehicles, b) && vehicles[b]) {
        fw::GameObject& model = *vehicles[b];
        if (fw::Transform* first = model.transform().GetChild(0))
            if (auto* effect = first->gameObject().GetComponent<fw::ParticleSystem>()) effect->Play();
        if (auto* animator = model.GetComponent<fw::Animator>()) animator->SetTrigger("trig");
    }
    const bool owned = Has(vehiclesUnlocked, b) && vehiclesUnlocked[b];
    Show(driveButton, owned);
    Show(buyButton, !owned);
    if (!owned && priceText && Has(prices, b)) priceText->text = "BUY : " + std::to_string(prices[b]);
}

void VehicleSelection::Next() {
    PlayButtonClick();
    DatabaseManager* store = DatabaseManager::instance.Get();
    // Casting the size before subtracting makes an empty list give −1, so the method returns;
    // unsigned arithmetic would wrap to a huge number. With 5 models, index 4 is the last stop.
    if (!store || store->currentVehicle >= static_cast<int>(vehicles.size()) - 1) return;
    // Row and index move in the same press, after the guard, so that the target stays one step per
    // bicycle. Previous is the exact reverse.
    targetPos.x -= kRowStep;
    const int b = ++store->currentVehicle;
    ShowVehicle(b);
    Show(next, b != static_cast<int>(vehicles.size()) - 1);
    Show(perivous, true);
}

void VehicleSelection::Previous() {
    PlayButtonClick();
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (!store || store->currentVehicle < 1) return;
    targetPos.x += kRowStep;
    const int b = --store->currentVehicle;
    ShowVehicle(b);
    // Arriving at bicycle 0 hides this arrow; the other returns because one step back always
    // leaves a bicycle ahead.
    Show(perivous, b != 0);
    Show(next, true);
}

void VehicleSelection::BuyVehicle() {
    PlayButtonClick();
    DatabaseManager* store = DatabaseManager::instance.Get();
    const int b = Shown();
    // Needs both a price and a flag for the shown bicycle, as the code below indexes the two lists
    // without further checks.
    if (!store || !Has(prices, b) || !Has(vehiclesUnlocked, b)) return;
    // One unlocked by a video still shows its Buy button until the next browse; it is not sold twice.
    if (!vehiclesUnlocked[b]) {
        // Too few coins leaves flag, store and buttons untouched. A balance equal to the price is
        // enough and ends at 0.
        if (store->GetCoins() < prices[b]) return;
        vehiclesUnlocked[b] = true;
        store->SetVehicleUnlocked(b);
        store->SubtractCoins(prices[b]);
        ShowCoins();
    }
    Show(buyButton, false);
    Show(driveButton, true);
}

void VehicleSelection::Back() {
    gameObject().SetActive(false);
    Show(modeSelectionPanel, true);
    PlayButtonClick();
}

void VehicleSelection::CloseNotEnoughCashPanel() { Show(notEnoughCashPanel, false); }

void VehicleSelection::Continue() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    // Hands the browsing index over as the chosen bicycle. Both ways onward need it, so it comes
    // before the mode is looked at.
    if (store) store->SetCurrentVehicle(store->currentVehicle);
    if (store && store->GetCurrentMode() != 0) {
        gameObject().SetActive(false);
        Show(levelSelectionPanel, true);
        PlayButtonClick();
        return;
    }
    Show(loadingPanel, true);
    gameObject().SetActive(false);
    Invoke("LoadScene", 2.0f);
}

void VehicleSelection::LoadScene() {
    // The name is data set on the component, so a wrong one is caught here and logged instead of
    // being passed to the loader.
    if (!fw::scenes::Exists(rideScene)) {
        fw::log::Error("VehicleSelection: there is no scene called \"{}\" to ride in", rideScene);
        return;
    }
    fw::scenes::LoadAsync(rideScene);
}

// Serves both direct video buttons: the member pointer says which handler gets the ending,
// HandleShowResult for coins or HandleShowResult1 for the bicycle.
void VehicleSelection::RequestVideo(void (VehicleSelection::*onResult)(fw::ads::ShowResult)) {
    // The screen may be gone when a video ends (a video can outlive a scene).
    fw::Ref<VehicleSelection> self = this;
    direct_video::Show([self, onResult](fw::ads::ShowResult result) {
        if (self) (self.Get()->*onResult)(result);
    });
}

void VehicleSelection::ShowRewardedAd() { RequestVideo(&VehicleSelection::HandleShowResult); }

void VehicleSelection::ShowVehiclesAd() { RequestVideo(&VehicleSelection::HandleShowResult1); }

void VehicleSelection::BuyCoinPack1() {
    // Set before the video is asked for, because GrantVideoOffer has no other way to tell which of
    // the two offers was watched.
    videoOffer = kCoinPackOffer;
    if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

void VehicleSelection::watchvideoadtounlock() {
    videoOffer = kUnlockOffer;
    if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
}

// The coin pack pays what this screen's own video pays; the unlock video unlocks the bicycle
// on show, as its button says, and it is ready to ride: the prompt goes and DRIVE shows.
void VehicleSelection::GrantVideoOffer() {
    // Copied and cleared before anything is granted, so a repeated call finds 0 and falls through
    // both branches.
    const int offer = videoOffer;
    videoOffer = 0;  // one video, one grant
    if (offer == kCoinPackOffer) {
        RewardUser();
    } else if (offer == kUnlockOffer) {
        // The unlock has to come first: ShowVehicle reads the flag it sets, and would bring the
        // Buy button back if called earlier.
        BuyVehicleWatchVideoad();
        Show(notEnoughCashPanel, false);
        ShowVehicle(Shown());
    }
}

void VehicleSelection::HandleShowResult(fw::ads::ShowResult result) {
    // A video that was not watched to its end pays nothing and leaves the screen as it was.
    if (direct_video::WatchedToEnd(result)) RewardUser();
}

void VehicleSelection::HandleShowResult1(fw::ads::ShowResult result) {
    if (direct_video::WatchedToEnd(result)) BuyVehicleWatchVideoad();
}

void VehicleSelection::RewardUser() {
    if (DatabaseManager* store = DatabaseManager::instance.Get()) store->AddCoins(kCoinsPerVideo);
    ShowCoins();
}

// Unlocks without touching the coins. It leaves Buy and Drive alone; GrantVideoOffer follows it
// with ShowVehicle to switch them.
void VehicleSelection::BuyVehicleWatchVideoad() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    const int b = Shown();
    if (!store || !Has(vehiclesUnlocked, b)) return;
    vehiclesUnlocked[b] = true;
    // Written to the store as well, since OnEnable rebuilds the flags from there and would lose an
    // unlock kept in memory.
    store->SetVehicleUnlocked(b);
    Show(watchvideoadunlock, false);
    Show(perivous, true);
    // Marks the achievement as ready to claim, not as claimed; once claimed, a further unlock
    // video cannot offer it again. Buying the same bicycle with coins does not pass through here.
    if (b == kAchievementBicycle && store->GetGenericInt("Achievement2Claimed") == 0)
        store->SetGenericInt("Achievement2Available", 1);
}

void VehicleSelection::ShowCoins() {
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (coinsText && store) coinsText->text = std::to_string(store->GetCoins());
}
