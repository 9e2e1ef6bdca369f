/*
 * Builds a row of day cells over a dark backdrop and keeps them in step with a DailyRewards
 * calendar. Build makes the widgets once and stores each cell's image, status text and claim
 * button in cells_; after that Refresh alone changes how they look. Refresh asks the calendar how
 * many days are done and which can be claimed, and saves the outcome in states_, which StateOf
 * reads. It runs at the end of Build, on enable, after a claim and about once a second from
 * Update, so a change made elsewhere shows up without a notification.
 */
#include "platform/ui/DailyCalendarPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"

namespace fw::ui {
namespace {

constexpr float kCellWidth = 150.0f;   // canvas units
constexpr float kCellHeight = 240.0f;  // canvas units
constexpr float kCellGap = 16.0f;      // canvas units
constexpr float kRefreshSeconds = 1.0f;
constexpr int kDays = DailyRewards::kDays;

// Locked leaves the switch to share the final return, so a value outside the enum also gets the
// grey.
Color CellColor(DailyCalendarPanel::CellState state) {
    switch (state) {
        case DailyCalendarPanel::CellState::Done: return {0.22f, 0.45f, 0.3f, 1.0f};
        case DailyCalendarPanel::CellState::Today: return {0.95f, 0.72f, 0.18f, 1.0f};
        case DailyCalendarPanel::CellState::Locked: break;
    }
    return {0.2f, 0.21f, 0.25f, 1.0f};
}

}  // namespace

// The claim buttons made in Build refer to this op by its string, so the two names must change
// together.
FW_REFLECT(DailyCalendarPanel) { d.Op("Claim", &DailyCalendarPanel::Claim); }

DailyCalendarPanel* DailyCalendarPanel::Build(Transform* parent, const DailyCalendarTexts& texts,
                                              DailyRewards* calendar) {
    GameObject* root = MakeRect(parent, "DailyCalendar", RectLayout::Fill());
    auto* panel = root->AddComponent<DailyCalendarPanel>();
    panel->calendar_ = calendar ? calendar : &DailyRewards::Instance();
    panel->doneLabel_ = texts.doneLabel;
    Transform* r = &root->transform();
    MakePanel(r, "Backdrop", RectLayout::Fill(), Color{0.03f, 0.04f, 0.07f, 0.85f});
    MakeText(r, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -60.0f}, {1100.0f, 80.0f}), texts.title, 48);
    const float step = kCellWidth + kCellGap;
    for (int i = 0; i < kDays; ++i) {
        // Centres the row on the parent: cells sit 166 units apart (150 + 16), and the first and
        // last get opposite offsets of (kDays - 1) / 2 steps.
        const float x = (static_cast<float>(i) - (kDays - 1) * 0.5f) * step;
        GameObject* cell = MakePanel(r, "Day" + std::to_string(i + 1),
                                     RectLayout::At({0.5f, 0.5f}, {x, 0.0f}, {kCellWidth, kCellHeight}));
        Transform* c = &cell->transform();
        MakeText(c, "Heading", RectLayout::At({0.5f, 1.0f}, {0.0f, -10.0f}, {kCellWidth - 10.0f, 40.0f}),
                 texts.days[static_cast<size_t>(i)], 26);
        MakeText(c, "Prize", RectLayout::At({0.5f, 0.5f}, {0.0f, 10.0f}, {kCellWidth - 10.0f, 90.0f}),
                 texts.prizes[static_cast<size_t>(i)], 24);
        GameObject* status = MakeText(c, "Status", RectLayout::At({0.5f, 0.0f}, {0.0f, 14.0f}, {kCellWidth - 10.0f, 44.0f}),
                                      "", 24);
        GameObject* claim = MakeButton(c, "Claim", RectLayout::At({0.5f, 0.0f}, {0.0f, 10.0f}, {kCellWidth - 20.0f, 52.0f}),
                                       panel, "Claim", {}, texts.claimLabel);
        claim->GetComponent<Button>()->focusFirst = true;  // only today's shows: the keys go there first
        Cell& slot = panel->cells_[static_cast<size_t>(i)];
        slot.back = cell->GetComponent<Image>();
        slot.status = status->GetComponent<Text>();
        slot.claim = claim;
    }
    panel->Refresh();
    return panel;
}

DailyCalendarPanel::CellState DailyCalendarPanel::StateOf(int day) const {
    // Days count from 1 while the array counts from 0; this check keeps the index in range.
    if (day < 1 || day > kDays) return CellState::Locked;
    return states_[static_cast<size_t>(day - 1)];
}

void DailyCalendarPanel::Refresh() {
    // Reset before the null check, so a panel without a calendar also waits a full interval
    // between tries.
    sinceRefresh_ = 0.0f;
    if (!calendar_) return;
    const int done = calendar_->DoneDays();
    const int today = calendar_->ClaimableDay();
    for (int day = 1; day <= kDays; ++day) {
        // Done is tested first and wins if the calendar reports a day as both. With 2 days done
        // and day 3 claimable, days 1 and 2 are Done, 3 is Today and the rest Locked.
        const CellState state = day <= done ? CellState::Done : day == today ? CellState::Today : CellState::Locked;
        states_[static_cast<size_t>(day - 1)] = state;
        Cell& cell = cells_[static_cast<size_t>(day - 1)];
        if (cell.back) cell.back->color = CellColor(state);
        if (cell.status) cell.status->text = state == CellState::Done ? doneLabel_ : "";
        if (cell.claim) cell.claim->SetActive(state == CellState::Today);
    }
}

void DailyCalendarPanel::Claim() {
    if (!calendar_) return;
    calendar_->Claim();
    // A listener may have closed or destroyed the panel; the cells are read again either way.
    Refresh();
}

void DailyCalendarPanel::OnEnable() { Refresh(); }

void DailyCalendarPanel::Update() {
    // Unscaled time keeps the refresh going while the game's time scale is zero.
    sinceRefresh_ += Time::unscaledDeltaTime();
    if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

}  // namespace fw::ui
