/*
 * Drives the week calendar panel through the pointer, from a tap on a day's claim control to the
 * cell states and label that follow. The fixture builds the panel over a calendar whose date is
 * the plain field today_ and whose claims go to an in-memory store, and it records the reported
 * days in heard_. Moving today_ notifies nobody, so Refresh() has to run before the cells are
 * checked against a new date.
 */
#include "platform/ui/DailyCalendarPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiScript.h"

namespace fw {
namespace {

using namespace std::chrono;
using State = ui::DailyCalendarPanel::CellState;

class DailyCalendarPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Screen::SetSize(1280, 720);
        ui::Install();
        Engine::Get().Reset();
        ui::DailyCalendarTexts texts;
        texts.title = "Week";
        for (int i = 0; i < DailyRewards::kDays; ++i) {
            // The arrays are indexed from 0 but days count from 1, so days[0] holds "D1", the text
            // for day 1.
            texts.days[static_cast<size_t>(i)] = "D" + std::to_string(i + 1);
            texts.prizes[static_cast<size_t>(i)] = "P" + std::to_string(i + 1);
        }
        texts.claimLabel = "Take";
        texts.doneLabel = "Taken";
        canvas_ = ui::MakeCanvas("Canvas");
        panel_ = ui::DailyCalendarPanel::Build(&canvas_->transform(), texts, &calendar_);
        calendar_.AddListener([this](int day) { heard_.push_back(day); });
    }
    void TearDown() override {
        Engine::Get().Reset();
        log::Clear();
    }

    std::vector<State> States() const {
        std::vector<State> s;
        for (int day = 1; day <= DailyRewards::kDays; ++day) s.push_back(panel_->StateOf(day));
        return s;
    }
    // Day 1 is looked up as "DailyCalendar/Day1"; the result of Find is dereferenced at once, so
    // day must lie in 1 to kDays.
    GameObject* Cell(int day) const {
        return &canvas_->transform().Find("DailyCalendar/Day" + std::to_string(day))->gameObject();
    }
    // Presses and lets go of `go` with the pointer, at its centre.
    static void Tap(GameObject* go) {
        const Rect r = go->GetComponent<RectTransform>()->screenRect();
        const Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        ui::PointerDown(-1, at);
        ui::PointerUp(-1, at);
    }

    PrefStore store_{":memory:"};
    LocalDate today_ = 2026y / March / 9;
    // Both lambdas read the fixture's members when called, so setting today_ moves the calendar's
    // clock without rebuilding it. store_ is declared earlier and therefore outlives the calendar.
    DailyRewards calendar_{[this]() -> PrefStore& { return store_; }, [this] { return today_; }};
    GameObject* canvas_ = nullptr;
    ui::DailyCalendarPanel* panel_ = nullptr;
    std::vector<int> heard_;
};

TEST_F(DailyCalendarPanelTest, TodaysCellClaimsAndTheRowShowsIt) {
    EXPECT_EQ(States(), (std::vector<State>{State::Today, State::Locked, State::Locked, State::Locked, State::Locked,
                                             State::Locked, State::Locked}));
    // Kept as a pointer so the check after the tap looks at this same object, now hidden by the
    // claim.
    GameObject* claim1 = &Cell(1)->transform().Find("Claim")->gameObject();
    EXPECT_TRUE(claim1->activeInHierarchy());
    EXPECT_FALSE(Cell(2)->transform().Find("Claim")->gameObject().activeInHierarchy());

    Tap(claim1);
    EXPECT_EQ(heard_, std::vector<int>{1});
    EXPECT_EQ(panel_->StateOf(1), State::Done);
    EXPECT_FALSE(claim1->activeInHierarchy()) << "nothing more to claim today";

    // The next day, the refresh offers day 2; its cell's control claims it.
    today_ = 2026y / March / 10;
    panel_->Refresh();
    EXPECT_EQ(States(), (std::vector<State>{State::Done, State::Today, State::Locked, State::Locked, State::Locked,
                                             State::Locked, State::Locked}));
    Tap(&Cell(2)->transform().Find("Claim")->gameObject());
    EXPECT_EQ(heard_, (std::vector<int>{1, 2}));
    // "Taken" is the doneLabel given in SetUp.
    EXPECT_EQ(Cell(2)->transform().Find("Status")->gameObject().GetComponent<Text>()->text, "Taken");
}

}  // namespace
}  // namespace fw
