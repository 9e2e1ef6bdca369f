#pragma once
// The one route by which a watched rewarded video reaches the game.
struct Data_Vexa {
    /// Every signal that a rewarded video was watched to the end comes here.
    static void RewardedAdWatched();
};
