/*
 * Turns saved flags into what the panel shows, and a claim into coins. Enabling the object runs
 * Refresh, which reads two flags per entry and sets its button, its image and the badge.
 * ClaimAchievement writes the same flags and updates the controls itself, without a Refresh.
 */
#include "menus/AchievementsManager.h"

#include "audio/ButtonClick.h"
#include "menus/MainMenu.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"
#include "progress/DatabaseManager.h"

using fw::PlayerPrefs;

FW_REFLECT_RECORD(Achievements) {
    d.Field("claimButton", &Achievements::claimButton);
    d.Field("claimedImage", &Achievements::claimedImage);
    d.Field("reward", &Achievements::reward);
}

FW_REFLECT(AchievementsManager) {
    d.Field("achievements", &AchievementsManager::achievements);
    d.Field("notification", &AchievementsManager::notification);
    d.Field("canNotify", &AchievementsManager::canNotify);
    d.Field("panel", &AchievementsManager::panel);
    d.Op("ClaimAchievement", &AchievementsManager::ClaimAchievement);
    d.Op("OpenPanel", &AchievementsManager::OpenPanel);
    d.Op("ClosePanel", &AchievementsManager::ClosePanel);
}

namespace {
// An unset link is skipped, so a scene may leave out any of these controls.
void Show(const fw::Ref<fw::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

// The saved name, "Achievement4Available" for 4, must match what LevelSelection writes when a goal
// is reached; a changed spelling would also lose track of flags already saved.
std::string AchievementsManager::AvailableKey(int i) { return "Achievement" + std::to_string(i) + "Available"; }
std::string AchievementsManager::ClaimedKey(int i) { return "Achievement" + std::to_string(i) + "Claimed"; }

void AchievementsManager::OnEnable() { Refresh(); }

void AchievementsManager::Refresh() {
    for (size_t k = 0; k < achievements.size(); ++k) {
        const int i = static_cast<int>(k);
        const Achievements& entry = achievements[k];
        if (PlayerPrefs::GetInt(ClaimedKey(i)) != 0) {
            // Claimed is final, whatever Available still holds.
            Show(entry.claimedImage, true);
            Show(entry.claimButton, false);
            continue;
        }
        Show(entry.claimedImage, false);
        const bool claimable = PlayerPrefs::GetInt(AvailableKey(i)) == 1;
        Show(entry.claimButton, claimable);
        if (claimable) canNotify = true;
    }
    Show(notification, canNotify);
    // Cleared for the next refresh; otherwise the badge would come back even after the last entry
    // was claimed.
    canNotify = false;
}

void AchievementsManager::ClaimAchievement(int i) {
    // Negative indices are turned away before the cast to size_t, which would make them huge.
    if (i < 0 || i >= static_cast<int>(achievements.size())) return;
    const Achievements& entry = achievements[static_cast<size_t>(i)];
    PlayerPrefs::SetInt(ClaimedKey(i), 1);
    PlayerPrefs::SetInt(AvailableKey(i), 0);
    Show(entry.claimButton, false);
    Show(entry.claimedImage, true);
    DatabaseManager* store = DatabaseManager::instance.Get();
    if (store) store->AddCoins(entry.reward);
    // Hidden even if another entry is still claimable: the next refresh lights it again.
    Show(notification, false);
    // The balance is read back after AddCoins, so the menu's label shows the new total at once.
    if (MainMenu* menu = fw::FindObjectOfType<MainMenu>(); menu && menu->coinsText && store)
        menu->coinsText->text = std::to_string(store->GetCoins());
}

void AchievementsManager::OpenPanel() {
    Show(panel, true);
    PlayButtonClick();
}

void AchievementsManager::ClosePanel() {
    Show(panel, false);
    PlayButtonClick();
}
