// The rating pop-up of the main menu: shown when the downloaded prompt settings ask for it, its
// RATE opening the store page, its close cross coming a few seconds after it, and a short thank
// you once rated.
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/CheckRating.h"
#include "menus/IncentiveRate.h"
#include "menus/coldisable.h"
#include "menus/crossbtnactive.h"
#include "menus/panelfalse.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace content::menu {

using fw::ui::RectLayout;

namespace {

constexpr int kCrossSeconds = 3;   // s before the pop-up can be closed unread
constexpr int kThanksSeconds = 2;  // s the thank-you note stays

fw::GameObject* ThanksNote(fw::Transform* parent) {
    fw::GameObject* note = fw::ui::MakePanel(parent, "ThanksNote", RectLayout::At({0.5f, 1}, {0, -40}, {620, 110}), kPanel);
    fw::ui::MakeText(&note->transform(), "Text", RectLayout::Fill(), "Thank you for rating!", 40);
    note->AddComponent<panelfalse>()->time = kThanksSeconds;
    note->SetActive(false);
    return note;
}

}  // namespace

void BuildRatingPopup(fw::Transform* canvas, MainMenu& /*menu*/) {
    fw::GameObject* holder = fw::ui::MakeRect(canvas, "RatingPopup", RectLayout::Fill());
    fw::Transform* h = &holder->transform();

    fw::GameObject* popup = fw::ui::MakePanel(h, "IncentiveRating", RectLayout::Fill(), kDim);
    fw::GameObject* box = fw::ui::MakePanel(&popup->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {760, 400}), kPanel);
    fw::Transform* b = &box->transform();
    fw::ui::MakeText(b, "Title", RectLayout::At({0.5f, 1}, {0, -36}, {680, 70}), "ENJOYING THE RIDE?", 52);
    fw::ui::MakeText(b, "Body", RectLayout::At({0.5f, 0.5f}, {0, 20}, {680, 120}),
                     "Tell other riders in the store. It takes a few seconds.", 30);
    auto* rate = popup->AddComponent<IncentiveRate>();
    auto* close = popup->AddComponent<coldisable>();
    close->Player = ThanksNote(h);
    fw::GameObject* rateButton = Button(b, "RateButton", RectLayout::At({0.5f, 0}, {0, 40}, {300, 96}), rate, "Clicked", {}, "RATE");
    rateButton->GetComponent<fw::Button>()->onClick.push_back({close, "Set", {}});
    fw::GameObject* cross = Button(b, "Cross", RectLayout::At({1, 1}, {-20, -20}, {72, 72}), close, "Set1", {}, "X", kButtonQuiet);
    cross->SetActive(false);
    auto* later = popup->AddComponent<crossbtnactive>();
    later->cross = cross;
    later->time = kCrossSeconds;
    popup->SetActive(false);

    holder->AddComponent<CheckRating>()->incentiveRating = popup;
}

}  // namespace content::menu
