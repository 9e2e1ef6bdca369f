// The bicycle screen of the menu: see-through over the showcase, the bicycle's name at the top,
// the coin balance and a free-coins video in the top corner, the browsing arrows at the sides, the
// three rating bars low on the left, BACK below them, and DRIVE or BUY (with the video unlock
// above it) low on the right; a not-enough-coins prompt and the walkthrough's dimming over all.
#include <string>
#include <vector>

#include "content/BikeCatalog.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuMotions.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "menus/VehicleSelection.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"

namespace content::menu {

using fw::Color;
using fw::ui::RectLayout;

namespace {

const Color kBand = Color::Rgb(8, 24, 48, 150);
const Color kTrack = Color::Rgb(8, 20, 40, 190);
const Color kBarColours[3] = {Color::Rgb(255, 92, 60), Color::Rgb(255, 196, 40), Color::Rgb(80, 220, 120)};

fw::GameObject* Band(fw::Transform* parent, const char* name, RectLayout rect) {
    fw::GameObject* band = fw::ui::MakePanel(parent, name, rect, kBand);
    band->GetComponent<fw::Image>()->raycastTarget = false;  // the showcase camera takes swipes through it
    return band;
}

fw::Text* Label(fw::Transform* parent, const char* name, RectLayout rect, const std::string& text, int size,
                fw::TextAlignment align = fw::TextAlignment::MiddleCenter) {
    auto* t = fw::ui::MakeText(parent, name, rect, text, size, align)->GetComponent<fw::Text>();
    t->outline = true;
    return t;
}

/// A rating row: its name and a filled bar on a dark track, empty until the screen fills it.
fw::Image* RatingBar(fw::Transform* box, const char* name, const char* label, int row, Color colour) {
    const float y = -24.0f - 56.0f * static_cast<float>(row);
    Label(box, (std::string(name) + "Label").c_str(), RectLayout::At({0, 1}, {20, y}, {150, 40}), label, 26,
          fw::TextAlignment::MiddleLeft);
    fw::GameObject* track = fw::ui::MakePanel(box, std::string(name) + "Track", RectLayout::At({0, 1}, {180, y - 8}, {210, 24}),
                                              kTrack);
    track->GetComponent<fw::Image>()->raycastTarget = false;
    fw::GameObject* fill = fw::ui::MakePanel(&track->transform(), std::string(name) + "FillBar", RectLayout::Fill(3, 3, 3, 3),
                                             colour);
    auto* img = fill->GetComponent<fw::Image>();
    img->raycastTarget = false;
    img->type = fw::ImageType::Filled;
    img->fillMethod = fw::FillMethod::Horizontal;
    img->SetFillAmount(0.0f);
    return img;
}

/// DRIVE: its walkthrough ring first, a shine second (swept by its animator, kept inside by its mask).
fw::GameObject* DriveButton(fw::Transform* t, VehicleSelection* selection) {
    fw::GameObject* drive = Button(t, "DriveButton", RectLayout::At({1, 0}, {-40, 40}, {300, 110}), selection, "Continue",
                                   {}, "DRIVE");
    drive->GetComponent<fw::Button>()->focusFirst = true;  // the keys land on what rides
    AddHighlight(drive);
    fw::GameObject* shine = fw::ui::MakePanel(&drive->transform(), "Shine", RectLayout::At({0.5f, 0.5f}, {0, 0}, {60, 110}),
                                              Color::Rgb(255, 255, 255, 70));
    shine->GetComponent<fw::Image>()->raycastTarget = false;
    shine->transform().SetSiblingIndex(1);
    drive->AddComponent<fw::Animator>();
    drive->AddComponent<fw::Mask>();
    drive->AddComponent<ButtonShine>();
    return drive;
}

/// Shown by the Buy button when the balance is short; its X closes it.
fw::GameObject* NotEnoughCoinsPanel(fw::Transform* t, VehicleSelection* selection) {
    fw::GameObject* dim = fw::ui::MakePanel(t, "NotEnoughCashPanel", RectLayout::Fill(), kDim);
    fw::GameObject* box = fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {760, 400}), kPanel);
    fw::Transform* b = &box->transform();
    fw::ui::MakeText(b, "Title", RectLayout::At({0.5f, 1}, {0, -30}, {600, 70}), "NOT ENOUGH COINS", 48);
    fw::ui::MakeText(b, "Body", RectLayout::At({0.5f, 0.5f}, {0, 40}, {640, 90}),
                     "Win races, collect coins, or watch a video to get more.", 28);
    Button(b, "CoinPackButton", RectLayout::At({0.5f, 0}, {-170, 40}, {300, 90}), selection, "BuyCoinPack1", {},
           "VIDEO: COINS", kButtonQuiet);
    Button(b, "UnlockVideoButton", RectLayout::At({0.5f, 0}, {170, 40}, {300, 90}), selection, "watchvideoadtounlock", {},
           "VIDEO: UNLOCK", kButtonQuiet);
    Button(b, "CloseButton", RectLayout::At({1, 1}, {-20, -20}, {70, 70}), selection, "CloseNotEnoughCashPanel", {}, "X",
           kButtonQuiet);
    dim->SetActive(false);
    return dim;
}

}  // namespace

void BuildVehiclePanel(fw::Transform* canvas, MainMenu& menu) {
    const std::vector<BikeEntry>& bikes = BikeCatalog();
    fw::GameObject* vehicles = fw::ui::MakeRect(canvas, "VehicleSelectionPanel", RectLayout::Fill());
    vehicles->SetActive(false);
    auto* selection = vehicles->AddComponent<VehicleSelection>();
    selection->modeSelectionPanel = menu.modeSelectionPanel;
    for (const BikeEntry& bike : bikes) {
        selection->prices.push_back(bike.price);
        selection->race.push_back(bike.race);
        selection->brake.push_back(bike.brake);
        selection->handling.push_back(bike.handling);
    }
    fw::Transform* t = &vehicles->transform();

    // Top: the name over a band, the balance and the free-coins video in the corner.
    Band(t, "TopBand", RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 190}});
    auto* names = vehicles->AddComponent<ShowcaseNameLabel>();
    names->label = Label(t, "NameText", RectLayout::At({0.5f, 1}, {0, -30}, {560, 90}), "", 64);
    names->counter = Label(t, "CounterText", RectLayout::At({0.5f, 1}, {0, -124}, {300, 44}), "", 28);
    for (const BikeEntry& bike : bikes) names->names.emplace_back(bike.name);
    fw::ui::MakePanel(t, "CoinsImage", RectLayout::At({1, 1}, {-300, -40}, {56, 56}), Color::White(), SpriteOf("coin", "coin"));
    selection->coinsText = Label(t, "CoinsText", RectLayout::At({1, 1}, {-40, -40}, {240, 56}), "0", 40,
                                 fw::TextAlignment::MiddleRight);
    selection->selectButton = Button(t, "FreeCoinsButton", RectLayout::At({1, 1}, {-40, -110}, {300, 70}), selection,
                                     "ShowRewardedAd", {}, "VIDEO: +500 COINS", kButtonQuiet);

    // The arrows, above the bars' height so they never meet them.
    selection->perivous = Button(t, "PreviousButton", RectLayout::At({0, 0.5f}, {40, 60}, {110, 110}), selection, "Previous",
                                 {}, "<", kButtonQuiet);
    selection->next = Button(t, "NextButton", RectLayout::At({1, 0.5f}, {-40, 60}, {110, 110}), selection, "Next", {}, ">",
                             kButtonQuiet);

    // Bottom left: the ratings, BACK below.
    fw::GameObject* stats = Band(t, "StatsBox", RectLayout::At({0, 0}, {40, 150}, {410, 180}));
    fw::Transform* s = &stats->transform();
    selection->raceFillBar = RatingBar(s, "Race", "RACE", 0, kBarColours[0]);
    selection->brakeFillBar = RatingBar(s, "Brake", "BRAKE", 1, kBarColours[1]);
    selection->handlingFillBar = RatingBar(s, "Handling", "HANDLING", 2, kBarColours[2]);
    Button(t, "BackButton", RectLayout::At({0, 0}, {40, 40}, {180, 90}), selection, "Back", {}, "BACK", kButtonQuiet);

    // Bottom right: BUY (its video unlock above it, shown with it) or DRIVE, one at a time.
    fw::GameObject* buy = Button(t, "BuyButton", RectLayout::At({1, 0}, {-40, 40}, {300, 110}), selection, "BuyVehicle", {},
                                 "BUY : 0");
    selection->priceText = buy->transform().Find("Label")->gameObject().GetComponent<fw::Text>();
    selection->watchvideoadunlock = Button(&buy->transform(), "WatchVideoAdUnlock", RectLayout::At({1, 1}, {0, 100}, {300, 80}),
                                           selection, "ShowVehiclesAd", {}, "VIDEO: UNLOCK", kButtonQuiet);
    buy->GetComponent<fw::Button>()->focusFirst = true;  // in DRIVE's place while the bicycle is locked
    buy->SetActive(false);
    selection->buyButton = buy;
    fw::GameObject* tutorial = fw::ui::MakePanel(t, "TutorialScreen", RectLayout::Fill(), kDim);
    tutorial->SetActive(false);
    selection->tutorialScreen = tutorial;
    selection->driveButton = DriveButton(t, selection);

    selection->notEnoughCashPanel = NotEnoughCoinsPanel(t, selection);
    // Checked ahead of the purchase, so a purchase that just spent the balance never opens it.
    auto* prompt = vehicles->AddComponent<NotEnoughCoinsPrompt>();
    prompt->selection = selection;
    prompt->panel = selection->notEnoughCashPanel;
    auto* buyControl = buy->GetComponent<fw::Button>();
    buyControl->onClick.insert(buyControl->onClick.begin(), fw::UiBinding{prompt, "OpenIfShort", {}});
    menu.vehicleSelectionPanel = vehicles;
}

}  // namespace content::menu
