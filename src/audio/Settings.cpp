/*
 * Applies the player's quality and sound choices to the engine and stores them under
 * "QualityLevel" and "Sound". The quality operations all go through ApplyLevel, which updates the
 * label, the store and the engine together. Awake brings the panel in line with the store when it
 * first opens, while ApplySavedQuality reads the same key without needing a panel.
 */
#include "audio/Settings.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"

using fw::PlayerPrefs;

FW_REFLECT(Settings) {
    d.Field("qualityLevel", &Settings::qualityLevel);
    d.Field("qualityText", &Settings::qualityText);
    d.Field("soundOnSprite", &Settings::soundOnSprite);
    d.Field("soundOffSprite", &Settings::soundOffSprite);
    d.Field("soundImage", &Settings::soundImage);
    d.Op("SetLowQuality", &Settings::SetLowQuality);
    d.Op("SetMediumQuality", &Settings::SetMediumQuality);
    d.Op("SetHighQuality", &Settings::SetHighQuality);
    d.Op("Left", &Settings::Left);
    d.Op("Right", &Settings::Right);
    d.Op("IncreaseQuality", &Settings::IncreaseQuality);
    d.Op("DecreaseQuality", &Settings::DecreaseQuality);
    d.Op("SetSound", &Settings::SetSound);
    d.Op("Back", &Settings::Back);
}

namespace {

struct QualityLevel {
    const char* label;
    int engineIndex;  // low and medium share the engine's first quality index
};
constexpr QualityLevel kLevels[] = {{"Low", 1}, {"Medium", 1}, {"High", 2}};
// A level number counted from 1, not an index into kLevels: 2 means "Medium".
constexpr int kDefaultLevel = 2;

}  // namespace

void Settings::Awake() {
    qualityLevel = PlayerPrefs::GetInt("QualityLevel", kDefaultLevel);
    ApplyLevel(qualityLevel);
    int sound = PlayerPrefs::GetInt("Sound", 0);
    fw::AudioListener::SetVolume(static_cast<float>(sound));
    ShowSound(sound);
}

// Applying a level leaves qualityLevel alone; the stepping operations set it first.
void Settings::ApplyLevel(int level) {
    // Keeps the index below in range, since Right can pass 0 and the store can hold anything.
    // Level 3 reads kLevels[2], "High" with engine index 2.
    if (level < 1 || level > 3) return;
    const QualityLevel& q = kLevels[level - 1];
    if (qualityText) qualityText->text = q.label;
    PlayerPrefs::SetInt("QualityLevel", level);
    fw::QualitySettings::SetQualityLevel(q.engineIndex);
    // The click is played here, so the quality buttons need none of their own; a rejected level
    // stays silent.
    if (SoundManager::instance) SoundManager::instance->PlayOneShotClip(SoundManager::instance->buttonClickClip);
}

// A stored level outside 1 to 3 selects nothing, as the panel does with it.
bool Settings::ApplySavedQuality() {
    if (!PlayerPrefs::HasKey("QualityLevel")) return false;
    const int level = PlayerPrefs::GetInt("QualityLevel", kDefaultLevel);
    if (level >= 1 && level <= 3) fw::QualitySettings::SetQualityLevel(kLevels[level - 1].engineIndex);
    return true;
}

void Settings::SetLowQuality() { ApplyLevel(1); }
void Settings::SetMediumQuality() { ApplyLevel(2); }
void Settings::SetHighQuality() { ApplyLevel(3); }

// Left raises the quality and Right lowers it; Right can reach 0, where nothing is applied.
void Settings::Left() {
    // Stops at 3. A further press applies level 3 again, so the click is still heard.
    if (qualityLevel <= 2) ++qualityLevel;
    ApplyLevel(qualityLevel);
}

void Settings::Right() {
    if (qualityLevel >= 1) --qualityLevel;
    ApplyLevel(qualityLevel);
}

void Settings::IncreaseQuality() {
    // Unlike Left and Right, this pair clamps to 1 to 3, so the level it applies is always valid.
    qualityLevel = std::min(qualityLevel + 1, 3);
    ApplyLevel(qualityLevel);
}

void Settings::DecreaseQuality() {
    qualityLevel = std::max(qualityLevel - 1, 1);
    ApplyLevel(qualityLevel);
}

void Settings::SetSound() {
    // Swaps 0 and 1, which relies on nothing else being stored. The same number then serves as the
    // listener volume: 0 is silent, 1 is full.
    int sound = 1 - PlayerPrefs::GetInt("Sound", 0);
    PlayerPrefs::SetInt("Sound", sound);
    fw::AudioListener::SetVolume(static_cast<float>(sound));
    ShowSound(sound);
}

void Settings::ShowSound(int sound) {
    if (soundImage) soundImage->sprite = sound == 0 ? soundOffSprite : soundOnSprite;
}

void Settings::Back() { gameObject().SetActive(false); }
