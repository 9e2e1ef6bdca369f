#pragma once
// The one route by which a watched rewarded video reaches the game: a live ride pays it as the
// ride asked; otherwise the open coins panel pays its offer, or the bicycle screen its own.
struct Data_Vexa {
    /// Every signal that a rewarded video was watched to the end comes here.
    static void RewardedAdWatched();
};
