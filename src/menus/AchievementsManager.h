#pragma once
// The achievements of the menu: which entries are claimable or claimed, the badge while one is
// claimable, and paying an entry's coins once. Other screens and the ride store the flags
// "Achievement<i>Available"; the entries here read them each time this object is enabled.
#include <string>
#include <vector>

#include "menus/Achievements.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AchievementsManager : public fw::Behaviour {
    FW_COMPONENT(AchievementsManager, fw::Behaviour)

    std::vector<Achievements> achievements;  ///< index i is achievement number i (0 has no goal)
    fw::Ref<fw::GameObject> notification;    ///< badge shown while one is claimable
    bool canNotify = false;                  ///< working flag of one refresh
    fw::Ref<fw::GameObject> panel;           ///< the list of entries, opened and closed here

    static std::string AvailableKey(int i);
    static std::string ClaimedKey(int i);

    void OnEnable() override;

    /// Pays entry `i` (its claim button); an index without an entry does nothing.
    void ClaimAchievement(int i);
    void OpenPanel();
    void ClosePanel();

private:
    void Refresh();
};
