/*
 * Serves the coin balance from memory and the other progress straight from PlayerPrefs. Awake
 * makes the first copy the shared instance, destroys the object of a later one, and loads the
 * balance, which AddCoins and SubtractCoins then change and write to the store on each call. The
 * remaining getters and setters use fixed, numbered or caller-given keys and keep nothing in the
 * object. Awake and Update also ask the store for a save problem, and the live instance shows a
 * notice when a new one appears.
 */
#include "progress/DatabaseManager.h"

#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Notices.h"

using fw::PlayerPrefs;

namespace {

// What the player reads over the menu and the ride while progress is not being saved.
const char* NotSavingText(fw::SaveProblem problem) {
    switch (problem) {
        case fw::SaveProblem::ReadOnly: return "Progress will not be saved: the save folder cannot be written to";
        case fw::SaveProblem::DiskFull: return "Progress will not be saved: the disk is full";
        case fw::SaveProblem::Unavailable: return "Progress will not be saved: the save file cannot be written";
        case fw::SaveProblem::None: break;
    }
    // None ends up here, and the null return tells the caller there is nothing to show.
    return nullptr;
}

}  // namespace

fw::Ref<DatabaseManager> DatabaseManager::instance;

FW_REFLECT(DatabaseManager) {
    d.Static("instance", &DatabaseManager::instance);
    // Awake overwrites coins and currentVehicle, so a value put in either before it runs does not
    // last.
    d.Field("coins", &DatabaseManager::coins);
    d.Field("currentVehicle", &DatabaseManager::currentVehicle);
    d.Field("moreGamesURL", &DatabaseManager::moreGamesURL);
    d.Field("privacyPolicyURL", &DatabaseManager::privacyPolicyURL);
    d.Op("GetCoins", &DatabaseManager::GetCoins);
    d.Op("AddCoins", &DatabaseManager::AddCoins);
    d.Op("SubtractCoins", &DatabaseManager::SubtractCoins);
    d.Op("GetLevelsUnlocked", &DatabaseManager::GetLevelsUnlocked);
    d.Op("SetLevelsUnlocked", &DatabaseManager::SetLevelsUnlocked);
    d.Op("GetVehicleUnlocked", &DatabaseManager::GetVehicleUnlocked);
    d.Op("SetVehicleUnlocked", &DatabaseManager::SetVehicleUnlocked);
    d.Op("GetCurrentVehicle", &DatabaseManager::GetCurrentVehicle);
    d.Op("SetCurrentVehicle", &DatabaseManager::SetCurrentVehicle);
    d.Op("GetCurrentLevel", &DatabaseManager::GetCurrentLevel);
    d.Op("SetCurrentLevel", &DatabaseManager::SetCurrentLevel);
    d.Op("GetCurrentMode", &DatabaseManager::GetCurrentMode);
    d.Op("SetCurrentMode", &DatabaseManager::SetCurrentMode);
    d.Op("GetGenericInt", &DatabaseManager::GetGenericInt);
    d.Op("SetGenericInt", &DatabaseManager::SetGenericInt);
    d.Op("GetGenericFloat", &DatabaseManager::GetGenericFloat);
    d.Op("SetGenericFloat", &DatabaseManager::SetGenericFloat);
    d.Op("GetGenericString", &DatabaseManager::GetGenericString);
    d.Op("SetGenericString", &DatabaseManager::SetGenericString);
}

void DatabaseManager::Awake() {
    // The instance has to be claimed before TellIfNotSaving runs below, since that returns at once
    // for any other object.
    if (!instance)
        instance = this;
    else
        fw::Destroy(&gameObject());
    // A copy that is on its way out still sets up its own fields; it never touches the live store.
    currentVehicle = 0;
    coins = PlayerPrefs::GetInt("Coins", 0);
    fw::DontDestroyOnLoad(&gameObject());
    TellIfNotSaving();
}

void DatabaseManager::Update() { TellIfNotSaving(); }

void DatabaseManager::TellIfNotSaving() {
    if (instance.Get() != this) return;
    const fw::SaveProblem problem = PlayerPrefs::Problem();
    if (problem == toldProblem) return;
    // Remembered even when the problem clears, so a full disk that recovers and fills again is
    // told twice, while one that stays full is told once.
    toldProblem = problem;
    // It lasts: the player should know for as long as nothing is kept.
    if (const char* text = NotSavingText(problem)) fw::ui::Notices::Show(text, fw::ui::Notices::kLasting);
}

int DatabaseManager::GetCoins() { return coins; }

// The balance wraps like the 32-bit integer it is stored as; nothing clamps it.
void DatabaseManager::AddCoins(int i) {
    // The sum is done in unsigned because signed overflow is undefined in C++: 2147483647 plus 1
    // becomes -2147483648.
    coins = static_cast<int>(static_cast<unsigned>(coins) + static_cast<unsigned>(i));
    PlayerPrefs::SetInt("Coins", coins);
}

void DatabaseManager::SubtractCoins(int i) {
    // Nothing stops at zero: 5 coins less 8 stores -3, so a caller that must not overspend
    // compares with GetCoins first.
    coins = static_cast<int>(static_cast<unsigned>(coins) - static_cast<unsigned>(i));
    PlayerPrefs::SetInt("Coins", coins);
}

int DatabaseManager::GetLevelsUnlocked() { return PlayerPrefs::GetInt("LevelsUnlocked", 0); }
// Stores the number as given, without comparing: setting 2 after 5 lowers the progress to 2.
void DatabaseManager::SetLevelsUnlocked(int i) { PlayerPrefs::SetInt("LevelsUnlocked", i); }
int DatabaseManager::GetVehicleUnlocked(int i) { return PlayerPrefs::GetInt("Vehicle" + std::to_string(i), 0); }
// Each vehicle has its own key, so 3 writes "Vehicle3"; the value is fixed at 1, and this method
// cannot lock one again.
void DatabaseManager::SetVehicleUnlocked(int i) { PlayerPrefs::SetInt("Vehicle" + std::to_string(i), 1); }
// Reads the stored choice, not the currentVehicle field, which Awake resets to 0; the two can
// differ.
int DatabaseManager::GetCurrentVehicle() { return PlayerPrefs::GetInt("CurrentVehicle", 0); }
void DatabaseManager::SetCurrentVehicle(int i) { PlayerPrefs::SetInt("CurrentVehicle", i); }
int DatabaseManager::GetCurrentLevel() { return PlayerPrefs::GetInt("CurrentLevel", 0); }
void DatabaseManager::SetCurrentLevel(int i) { PlayerPrefs::SetInt("CurrentLevel", i); }
int DatabaseManager::GetCurrentMode() { return PlayerPrefs::GetInt("Mode", 0); }
void DatabaseManager::SetCurrentMode(int i) { PlayerPrefs::SetInt("Mode", i); }
// The key is used without a prefix, so "Coins" or "Mode" reaches the same entry as the named
// methods; writing "Coins" this way leaves the balance in memory unchanged.
int DatabaseManager::GetGenericInt(std::string key) { return PlayerPrefs::GetInt(key, 0); }
void DatabaseManager::SetGenericInt(std::string key, int value) { PlayerPrefs::SetInt(key, value); }
float DatabaseManager::GetGenericFloat(std::string key) { return PlayerPrefs::GetFloat(key, 0.0f); }
void DatabaseManager::SetGenericFloat(std::string key, float value) { PlayerPrefs::SetFloat(key, value); }
std::string DatabaseManager::GetGenericString(std::string key) { return PlayerPrefs::GetString(key, ""); }
void DatabaseManager::SetGenericString(std::string key, std::string value) { PlayerPrefs::SetString(key, value); }
