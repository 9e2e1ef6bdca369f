#pragma once
// The daily-rewards calendar as a panel: seven day cells in a row, each done, today's or
// locked, and a claim control on today's cell. Every word on it comes from the caller; the
// panel only knows the calendar's state. It looks at the calendar again once a second, so a
// panel left open over midnight offers the new day.
#include <array>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/DailyRewards.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fw {
class GameObject;
class Transform;
}  // namespace fw

namespace fw::ui {

struct DailyCalendarTexts {
    std::string title;                                    ///< over the row
    std::array<std::string, DailyRewards::kDays> days;    ///< each cell's heading
    std::array<std::string, DailyRewards::kDays> prizes;  ///< each cell's prize label
    std::string claimLabel;                               ///< on today's claim control
    std::string doneLabel;                                ///< on a claimed cell
};

class DailyCalendarPanel : public Behaviour {
    FW_COMPONENT(DailyCalendarPanel, Behaviour)

public:
    enum class CellState { Done, Today, Locked };

    /// Builds the panel over the whole of `parent`, showing `calendar` (the game's when null).
    static DailyCalendarPanel* Build(Transform* parent, const DailyCalendarTexts& texts,
                                     DailyRewards* calendar = nullptr);

    /// The state of day `day` (1 to 7) as the panel shows it now.
    CellState StateOf(int day) const;
    /// Reads the calendar and redraws the cells.
    void Refresh();
    /// The claim control: claims today's day, which the calendar reports to its listeners.
    void Claim();

    void OnEnable() override;
    void Update() override;

private:
    struct Cell {
        Ref<Image> back;          // coloured by the state
        Ref<Text> status;         // the done label on a claimed day
        Ref<GameObject> claim;    // shown on today's cell only
    };
    DailyRewards* calendar_ = nullptr;
    std::array<Cell, DailyRewards::kDays> cells_;
    std::array<CellState, DailyRewards::kDays> states_{};
    std::string doneLabel_;
    float sinceRefresh_ = 0.0f;  // unscaled seconds since the calendar was last read
};

}  // namespace fw::ui
