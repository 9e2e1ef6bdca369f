#pragma once
// The settings panel of the menu: graphics quality (low, medium, high) and sound on or off,
// both kept in the preference store.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class Settings : public fw::Behaviour {
    FW_COMPONENT(Settings, fw::Behaviour)

    int qualityLevel = 0;  ///< 1 low, 2 medium, 3 high; 0 until the panel first starts
    fw::Ref<fw::Text> qualityText;
    fw::Sprite* soundOnSprite = nullptr;
    fw::Sprite* soundOffSprite = nullptr;
    fw::Ref<fw::Image> soundImage;

    /// The panel's start-up runs when it first becomes active, not at scene load.
    void Awake() override;

    void SetLowQuality();
    void SetMediumQuality();
    void SetHighQuality();
    void Left();
    void Right();
    void IncreaseQuality();
    void DecreaseQuality();
    void SetSound();
    void Back();

    /// At start-up, before the window opens: the saved "QualityLevel" selects its engine index
    /// (no label, no click). False when nothing is saved.
    static bool ApplySavedQuality();

private:
    void ApplyLevel(int level);
    void ShowSound(int sound);
};
