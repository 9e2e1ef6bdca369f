#include "content/Controllers.h"

#include "ads/AdsIds_Vexa.h"
#include "ads/CheckInternetPing_Vexa.h"
#include "ads/NetworkEvents_Vexa.h"
#include "ads/PrimaryAds_Vexa.h"
#include "ads/RewardedAdsController.h"
#include "audio/SoundManager.h"
#include "menus/OutsideLinks.h"
#include "platform/app/App.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "progress/DatabaseManager.h"

namespace content {
namespace {

// Every sound is made by the bank the first time it is asked for; its length is the sound's own.
fw::AudioClip* Clip(const char* name) { return fw::audio::SoundBank::Clip(name); }

}  // namespace

void BuildLongLivedControllers() {
    auto* store = fw::GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
    store->moreGamesURL = links::kMoreGamesUrl;
    store->privacyPolicyURL = links::kPrivacyPolicyUrl;

    fw::GameObject* soundObject = fw::GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    auto* music = fw::GameObject::Create("Music", &soundObject->transform())->AddComponent<fw::AudioSource>();
    music->clip = Clip("bgMusic");
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.6f;
    sound->bgAudioSource = music;
    sound->soundsAudioSource = fw::GameObject::Create("Effects", &soundObject->transform())->AddComponent<fw::AudioSource>();

    // Each clip is named after the field that holds it.
    sound->buttonClickClip = Clip("buttonClickClip");
    sound->coinPopClip = Clip("coinPopClip");
    sound->coinPickClip = Clip("coinPickClip");
    sound->levelCompleteClip = Clip("levelCompleteClip");
    sound->coinsCounting = Clip("coinsCounting");
    sound->bipClip = Clip("bipClip");
    sound->beepClip = Clip("beepClip");
    sound->nitroSound = Clip("nitroSound");
    sound->waterSplashSound = Clip("waterSplashSound");
    sound->checkPointClip = Clip("checkPointClip");
    sound->three = Clip("three");
    sound->two = Clip("two");
    sound->one = Clip("one");
    sound->go = Clip("go");

    // The configuration comes first, so network 1 starts with its ids in place.
    fw::GameObject* adsSetup = fw::GameObject::Create("AdsManager");
    auto* ids = adsSetup->AddComponent<AdsIds_Vexa>();
    ids->bannerPosition = fw::ads::BannerPosition::Bottom;
    ids->bannerSize = fw::ads::BannerSize::Adaptive;
    adsSetup->AddComponent<PrimaryAds_Vexa>();
    adsSetup->AddComponent<CheckInternetPing_Vexa>();

    fw::GameObject* ads = fw::GameObject::Create("RewardedAdsController");
    ads->AddComponent<RewardedAdsController>();
    ads->AddComponent<NetworkEvents_Vexa>();
}

// Starting the game in another scene still needs what the menu would have made first.
static const bool kBootstrapRegistered = (fw::app::SetControllerBootstrap(BuildLongLivedControllers), true);

}  // namespace content
