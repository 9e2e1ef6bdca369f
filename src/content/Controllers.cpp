#include "content/Controllers.h"

#include "audio/SoundManager.h"
#include "platform/app/App.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "progress/DatabaseManager.h"

namespace content {
namespace {

fw::AudioClip* Clip(const char* name, float seconds) { return fw::Assets::GetOrCreate<fw::AudioClip>(name, seconds); }

// Links handed to the link opener; they are settings of the build, not of the player.
constexpr const char* kMoreGamesUrl = "https://freewheel.example.org/more-games";
constexpr const char* kPrivacyPolicyUrl = "https://freewheel.example.org/privacy";

}  // namespace

void BuildLongLivedControllers() {
    auto* store = fw::GameObject::Create("DatabaseManager")->AddComponent<DatabaseManager>();
    store->moreGamesURL = kMoreGamesUrl;
    store->privacyPolicyURL = kPrivacyPolicyUrl;

    fw::GameObject* soundObject = fw::GameObject::Create("SoundManager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    auto* music = fw::GameObject::Create("Music", &soundObject->transform())->AddComponent<fw::AudioSource>();
    music->clip = Clip("bgMusic", 64.0f);
    music->loop = true;
    music->playOnAwake = true;
    music->volume = 0.6f;
    sound->bgAudioSource = music;
    sound->soundsAudioSource = fw::GameObject::Create("Effects", &soundObject->transform())->AddComponent<fw::AudioSource>();

    // Each clip is named after the field that holds it; the lengths are those of the sounds.
    sound->buttonClickClip = Clip("buttonClickClip", 0.08f);
    sound->coinPopClip = Clip("coinPopClip", 0.35f);
    sound->coinPickClip = Clip("coinPickClip", 0.3f);
    sound->levelCompleteClip = Clip("levelCompleteClip", 2.5f);
    sound->coinsCounting = Clip("coinsCounting", 2.0f);
    sound->bipClip = Clip("bipClip", 0.12f);
    sound->beepClip = Clip("beepClip", 0.2f);
    sound->nitroSound = Clip("nitroSound", 1.0f);
    sound->waterSplashSound = Clip("waterSplashSound", 1.2f);
    sound->checkPointClip = Clip("checkPointClip", 0.6f);
    sound->three = Clip("three", 0.5f);
    sound->two = Clip("two", 0.5f);
    sound->one = Clip("one", 0.5f);
    sound->go = Clip("go", 0.8f);
}

// Starting the game in another scene still needs what the menu would have made first.
static const bool kBootstrapRegistered = (fw::app::SetControllerBootstrap(BuildLongLivedControllers), true);

}  // namespace content
