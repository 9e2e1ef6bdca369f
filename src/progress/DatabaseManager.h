#pragma once
// The progress store: the player's lasting progress (coins, unlocked levels, owned bicycles)
// and the menu's choices for the next ride, each an integer key in the preference store.
// One store lives for the whole run; copies that later scenes bring remove themselves.
#include <string>

#include "platform/core/Component.h"
#include "platform/store/PrefStore.h"

class DatabaseManager : public fw::Behaviour {
    FW_COMPONENT(DatabaseManager, fw::Behaviour)

    static fw::Ref<DatabaseManager> instance;

    int coins = 0;           ///< in-memory balance; authoritative while the game runs
    int currentVehicle = 0;  ///< bicycle shown on the selection screen; never stored
    std::string moreGamesURL;
    std::string privacyPolicyURL;

    void Awake() override;
    /// Tells the player, once, when the preference store stops saving.
    void Update() override;

    int GetCoins();
    void AddCoins(int i);
    void SubtractCoins(int i);
    int GetLevelsUnlocked();
    void SetLevelsUnlocked(int i);
    int GetVehicleUnlocked(int i);
    void SetVehicleUnlocked(int i);
    int GetCurrentVehicle();
    void SetCurrentVehicle(int i);
    int GetCurrentLevel();
    void SetCurrentLevel(int i);
    int GetCurrentMode();
    void SetCurrentMode(int i);
    int GetGenericInt(std::string key);
    void SetGenericInt(std::string key, int value);
    float GetGenericFloat(std::string key);
    void SetGenericFloat(std::string key, float value);
    std::string GetGenericString(std::string key);
    void SetGenericString(std::string key, std::string value);

private:
    void TellIfNotSaving();

    fw::SaveProblem toldProblem = fw::SaveProblem::None;  ///< the store's problem the player was last told of
};
