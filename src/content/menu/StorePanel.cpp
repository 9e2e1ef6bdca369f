// The coins panel over the menu: the balance, the three free-coin video offers, a direct video
// and a close control. Opened by the coins button under the main panel's balance.
#include <string>

#include "ads/CoinOffersPanel.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content::menu {

using fw::Color;
using fw::ui::RectLayout;

namespace {

const Color kCard = Color::Rgb(255, 255, 255, 22);
const Color kOpaquePanel = Color::Rgb(18, 40, 70);  // kPanel, so the menu does not show between the rows

struct Offer {
    const char* title;  // what it is worth
    const char* body;   // what it takes
};

constexpr Offer kOffers[3] = {
    {"500 COINS", "Watch one video"},
    {"4000 COINS", "Watch five videos"},
    {"250 COINS", "Watch a video"},
};

constexpr float kCardWidth = 280.0f;  // canvas units
constexpr float kCardGap = 30.0f;

/// Card `n` (1 to 3) with its watch button.
fw::Transform* BuildOffer(fw::Transform* box, int n, CoinOffersPanel& offers) {
    const float x = static_cast<float>(n - 2) * (kCardWidth + kCardGap);
    fw::GameObject* card = fw::ui::MakePanel(box, "Offer" + std::to_string(n),
                                             RectLayout::At({0.5f, 1}, {x, -165}, {kCardWidth, 330}), kCard);
    fw::Transform* c = &card->transform();
    const Offer& offer = kOffers[n - 1];
    fw::ui::MakePanel(c, "Icon", RectLayout::At({0.5f, 1}, {0, -18}, {64, 64}), Color::White(),
                      SpriteOf("video", "video"));
    fw::ui::MakeText(c, "Title", RectLayout::At({0.5f, 1}, {0, -92}, {260, 50}), offer.title, 36);
    fw::ui::MakeText(c, "Body", RectLayout::At({0.5f, 1}, {0, -140}, {260, 40}), offer.body, 26);
    Button(c, "WatchButton", RectLayout::At({0.5f, 0}, {0, 18}, {220, 70}), &offers, "WatchOffer", n, "WATCH");
    return c;
}

}  // namespace

void BuildStorePanel(fw::Transform* canvas, MainMenu& menu) {
    // Under the balance, and under the walkthrough's dimming like the balance itself.
    fw::GameObject* open = Button(&menu.mainPanel->transform(), "CoinsButton",
                                  RectLayout::At({1, 1}, {-40, -104}, {240, 64}), &menu, "OpenStore", {}, "GET COINS");
    if (menu.tutorialScreen) open->transform().SetSiblingIndex(menu.tutorialScreen->transform().GetSiblingIndex());

    fw::GameObject* dim = fw::ui::MakePanel(canvas, "StorePanel", RectLayout::Fill(), kDim);
    auto* offers = dim->AddComponent<CoinOffersPanel>();
    fw::GameObject* box =
        fw::ui::MakePanel(&dim->transform(), "Box", RectLayout::At({0.5f, 0.5f}, {0, 0}, {1000, 640}), kOpaquePanel);
    fw::Transform* b = &box->transform();
    fw::ui::MakeText(b, "Title", RectLayout::At({0.5f, 1}, {0, -24}, {600, 70}), "FREE COINS", 52);
    Button(b, "CloseButton", RectLayout::At({1, 1}, {-16, -16}, {70, 70}), offers, "Close", {}, "X", kButtonQuiet);
    fw::ui::MakePanel(b, "CoinIcon", RectLayout::At({0.5f, 1}, {-90, -104}, {48, 48}), Color::White(),
                      SpriteOf("coin", "coin"));
    fw::GameObject* coins = fw::ui::MakeText(b, "CoinsText", RectLayout::At({0.5f, 1}, {50, -100}, {220, 56}), "0", 44,
                                             fw::TextAlignment::MiddleLeft);

    BuildOffer(b, 1, *offers);
    fw::Transform* second = BuildOffer(b, 2, *offers);
    fw::GameObject* progress = fw::ui::MakeText(second, "Reward2Text", RectLayout::At({0.5f, 1}, {0, -186}, {260, 40}),
                                                "0 / 5", 30, fw::TextAlignment::MiddleCenter, kButton);
    BuildOffer(b, 3, *offers);
    Button(b, "DirectVideoButton", RectLayout::At({0.5f, 0}, {0, 30}, {360, 80}), offers, "WatchDirectVideo", {},
           "FREE VIDEO", kButtonQuiet);

    offers->coinsText = coins->GetComponent<fw::Text>();
    offers->reward2Text = progress->GetComponent<fw::Text>();
    dim->SetActive(false);
    menu.storePanel = dim;
}

}  // namespace content::menu
