#pragma once
// The bicycle screen of the menu: browse the showcase row one bicycle at a time, watch its three
// bars fill, buy it with coins or a video, and go on to level selection (level mode) or into the
// ride after a short loading wait (free ride). The shown bicycle is the progress store's browsing
// index, DatabaseManager::currentVehicle.
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Types.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class VehicleSelection : public fw::Behaviour {
    FW_COMPONENT(VehicleSelection, fw::Behaviour)

    fw::Ref<fw::GameObject> buyButton;              ///< with the price label; shown for a locked bicycle
    fw::Ref<fw::GameObject> levelSelectionPanel;    ///< shown by Continue in level mode
    fw::Ref<fw::GameObject> modeSelectionPanel;     ///< shown again by Back
    fw::Ref<fw::GameObject> watchvideoadunlock;     ///< the video offer that unlocks the shown bicycle
    fw::Ref<fw::GameObject> notEnoughCashPanel;     ///< this screen only closes it
    std::vector<fw::Ref<fw::GameObject>> vehicles;  ///< display model per bicycle (animator "trig", particle first child)
    fw::Ref<fw::GameObject> next;                   ///< the Next arrow
    fw::Ref<fw::GameObject> perivous;               ///< the Previous arrow
    fw::Ref<fw::GameObject> tutorialScreen;         ///< the walkthrough's dimming
    fw::Ref<fw::GameObject> driveButton;            ///< Continue; animator, mask and two children at least
    fw::Ref<fw::GameObject> selectButton;           ///< hidden during the walkthrough
    fw::Ref<fw::Transform> carsParent;              ///< the showcase row
    fw::Ref<fw::Image> raceFillBar;                 ///< filled image, 0 to 1
    fw::Ref<fw::Image> brakeFillBar;                ///< filled image, 0 to 1
    fw::Ref<fw::Image> handlingFillBar;             ///< filled image, 0 to 1
    fw::Ref<fw::Text> priceText;                    ///< the buy button's label
    fw::Ref<fw::Text> coinsText;                    ///< this screen's coin balance
    std::vector<bool> vehiclesUnlocked;             ///< owned flag per bicycle, rebuilt on every enabling
    std::vector<int> prices;                        ///< coins per bicycle
    std::vector<float> race;                        ///< race bar's target fill per bicycle, 0 to 1
    std::vector<float> brake;                       ///< brake bar's target fill per bicycle, 0 to 1
    std::vector<float> handling;                    ///< handling bar's target fill per bicycle, 0 to 1
    fw::Vec3 targetPos{0.0f};                       ///< m, where the row slides to; 25 per bicycle on x
    fw::Ref<fw::GameObject> loadingPanel;           ///< shown while a free ride loads
    std::string rideScene = "GamePlay";             ///< the scene a free ride loads
    int videoOffer = 0;                             ///< the offer waiting for its video: 0 none, 1 coin pack, 2 unlock

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Next();
    void Previous();
    void BuyVehicle();
    void Back();
    void CloseNotEnoughCashPanel();
    void Continue();
    void LoadScene();
    void ShowRewardedAd();
    void ShowVehiclesAd();
    void BuyCoinPack1();
    void watchvideoadtounlock();
    void HandleShowResult(fw::ads::ShowResult result);
    void HandleShowResult1(fw::ads::ShowResult result);
    void RewardUser();
    void BuyVehicleWatchVideoad();
    /// The reward route's share of this screen: what the waiting video offer promised.
    void GrantVideoOffer();

private:
    /// The browsing index as it stands (0 without a progress store).
    int Shown() const;
    /// Plays the shown bicycle's effect and switches Drive or Buy for it.
    void ShowVehicle(int b);
    void ShowCoins();
    /// Asks the video service for its rewarded video, its ending going to `onResult`; else the
    /// rewarded-interstitial service, whose result never comes back here; else nothing.
    void RequestVideo(void (VehicleSelection::*onResult)(fw::ads::ShowResult));
};
