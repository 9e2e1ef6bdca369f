#pragma once
// Where keyboard and pad focus goes: pure geometry on screen rectangles (pixels, y down), so
// the rules can be tried on a table of boxes without a scene.
#include <vector>

#include "platform/ui/Rect.h"

namespace fw::ui {

enum class FocusDirection { Up, Down, Left, Right };

/// The candidate the focus moves to from `from` when the player pushes `direction`, or -1 to
/// stay. The nearest one whose centre lies that way wins, counting the gap between edges along
/// the push plus three times the gap across it, so a box in line beats a nearer one off to the
/// side; boxes more than 45 degrees off the push are out. With nothing that way the focus wraps
/// to the far end of its own row or column, and stays put when nothing lines up with it.
/// A candidate equal to `from` (the focused control itself) is never chosen.
int FindFocusTarget(const Rect& from, const std::vector<Rect>& candidates, FocusDirection direction);

/// The first candidate in reading order: the top row first (boxes whose vertical spans overlap
/// the topmost box's make one row), left to right within it. -1 when there are none.
int FirstInReadingOrder(const std::vector<Rect>& candidates);

}  // namespace fw::ui
