#pragma once
// A placement: each time its object is activated it checks the connection and shows an
// interstitial for its place in the game. The end of a ride runs the waterfall over the three
// networks in the remote priority order; its step `count` lives as long as the object.
#include "platform/core/Component.h"

class Adscaller_Vexa : public fw::Behaviour {
    FW_COMPONENT(Adscaller_Vexa, fw::Behaviour)

    enum class AdLocation { MainMenu = 0, Selection = 1, Pause = 2, GameEnd = 3 };

    AdLocation adLocation = AdLocation::MainMenu;  ///< which place of the game this is (enum)
    int count = 0;                                 ///< waterfall step reached (0-4)

    void OnEnable() override;

    // The steps below run on this object's `count`.

    void AdsCall();
    void AdSequence();
    void AdCallMnager(int network);
    void ShowNetwork1Interstitial();
    void ShowNetwork2Interstitial();
    void ShowNetwork3Interstitial();
};

/// The placement's steps on a waterfall step counter of its own, so a placement whose object
/// went with its scene still runs to the end.
namespace placement_steps {
using AdLocation = Adscaller_Vexa::AdLocation;
void AdsCall(AdLocation location, int& count);
void PauseCall();
void AdSequence(int& count);
void AdCallMnager(int network, int& count);
void ShowNetwork1Interstitial(int& count);
void ShowNetwork2Interstitial(int& count);
void ShowNetwork3Interstitial(int& count);
}  // namespace placement_steps
