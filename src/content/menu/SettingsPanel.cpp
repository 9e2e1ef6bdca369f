// The settings box over the menu: graphics quality and the sound switch.
#include "audio/Settings.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::menu {

using fw::Color;
using fw::ui::RectLayout;

// Builds the box inside a full-screen dimming panel, wires its controls to one Settings component,
// and leaves the whole hidden with its root stored in the menu.
void BuildSettingsPanel(fw::Transform* canvas, MainMenu& menu) {
    fw::GameObject* dim = fw::ui::MakePanel(canvas, "SettingsPanel", RectLayout::Fill(), kDim);
    // Settings sits on the root, so it goes inactive with the panel, and it must exist before the
    // buttons that name it as target.
    auto* settings = dim->AddComponent<Settings>();
    fw::Transform* d = &dim->transform();
    fw::GameObject* box = fw::ui::MakePanel(d, "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {760, 520}), kPanel);
    fw::Transform* t = &box->transform();
    fw::ui::MakeText(t, "Title", RectLayout::At({0.5f, 1}, {0, -30}, {480, 80}), "SETTINGS", 56);

    fw::ui::MakeText(t, "QualityCaption", RectLayout::At({0.5f, 1}, {0, -130}, {600, 50}), "GRAPHICS", 32);
    // Buttons call their target's methods by name, so strings such as "Left" must match the
    // operations it registers.
    Button(t, "QualityLeftButton", RectLayout::At({0.5f, 1}, {-250, -200}, {90, 90}), settings, "Left", {}, "<", kButtonQuiet)
        ->GetComponent<fw::Button>()->focusFirst = true;  // the first setting, not the corner's X
    // Kept for the wiring below. At 300 wide it spans -150 to 150, clear of the arrows centred at
    // -250 and 250.
    fw::GameObject* label = fw::ui::MakeText(t, "QualityText", RectLayout::At({0.5f, 1}, {0, -200}, {300, 90}), "Medium", 44);
    Button(t, "QualityRightButton", RectLayout::At({0.5f, 1}, {250, -200}, {90, 90}), settings, "Right", {}, ">", kButtonQuiet);
    Button(t, "QualityDownButton", RectLayout::At({0.5f, 1}, {-160, -300}, {120, 70}), settings, "DecreaseQuality", {}, "-",
           kButtonQuiet);
    Button(t, "QualityUpButton", RectLayout::At({0.5f, 1}, {160, -300}, {120, 70}), settings, "IncreaseQuality", {}, "+",
           kButtonQuiet);

    // The empty label and white colour leave the sprite as the button's whole face.
    fw::GameObject* sound = Button(t, "SoundButton", RectLayout::At({0.5f, 0}, {-120, 40}, {110, 110}), settings,
                                   "SetSound", {}, "", Color::White());
    sound->GetComponent<fw::Image>()->sprite = SpriteOf("soundOn", "sound_on");
    Button(t, "BackButton", RectLayout::At({0.5f, 0}, {120, 50}, {200, 90}), settings, "Back", {}, "BACK");
    // Unlike BACK, this one calls the menu and not Settings.
    Button(t, "CloseButton", RectLayout::At({1, 1}, {-16, -16}, {70, 70}), &menu, "CloseSettings", {}, "X", kButtonQuiet);

    settings->qualityText = label->GetComponent<fw::Text>();
    settings->soundImage = sound->GetComponent<fw::Image>();
    // The same name as on the button above, so both use the one sprite made under it.
    settings->soundOnSprite = SpriteOf("soundOn", "sound_on");
    settings->soundOffSprite = SpriteOf("soundOff", "sound_off");
    dim->SetActive(false);
    // Stored so that the menu can reach the panel, which starts hidden.
    menu.settingsPanel = dim;
}

}  // namespace content::menu
