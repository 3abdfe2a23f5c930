// The list box.
#include <algorithm>
#include <cstring>

#include "controls.h"

namespace plat::detail {
namespace {

// Keeps a list of strings, a selection and a scroll position in the window's state; ListBoxProc
// changes them as messages arrive and PaintListBox draws from them. Scrolling goes through SetTop,
// which holds the first row in range, though a reset writes it directly. Selecting goes through
// Select, which also scrolls the item into view. Clicks and keys go on through UserSelect, which
// can notify the parent, while LB_SETCURSEL stays silent. Changes that show end in ScreenChanged.
constexpr int kWheelLines = 3;

struct ListBoxState : ControlState {
  explicit ListBoxState(HWND) {}
  std::vector<std::string> items;
  int selected = -1;
  int top = 0;
};

// At least 1, because VisibleRows and the mouse hit test divide by it.
int ItemHeight(HWND hwnd) { return std::max(1, LineHeight(FontOf(hwnd))); }

// Row counting, hit testing and painting all use this area, so they agree on where row 0 starts.
RECT ListArea(HWND hwnd) {
  RECT r = ClientArea(hwnd);
  return HasBorder(hwnd) ? Inset(r, 1) : r;
}

// Counts whole rows only: 100 pixels at 16 a row give 6, although painting also shows part of a
// seventh.
int VisibleRows(HWND hwnd) {
  RECT area = ListArea(hwnd);
  return std::max(1, (area.bottom - area.top) / ItemHeight(hwnd));
}

int Count(const ListBoxState& state) { return static_cast<int>(state.items.size()); }

void SetTop(HWND hwnd, ListBoxState& state, int top) {
  // With 20 items and 6 rows the last allowed top is 14. The inner maximum keeps the upper bound
  // from going below zero when the list is shorter than the view.
  top = std::clamp(top, 0, std::max(0, Count(state) - VisibleRows(hwnd)));
  if (top == state.top) return;
  state.top = top;
  ScreenChanged();
}

void ShowSelection(HWND hwnd, ListBoxState& state) {
  if (state.selected < 0) return;
  int rows = VisibleRows(hwnd);
  if (state.selected < state.top) SetTop(hwnd, state, state.selected);
  // Scrolls just far enough: with 6 rows from top 0, selecting item 8 gives top 3, so items 3 to 8
  // show.
  if (state.selected >= state.top + rows) SetTop(hwnd, state, state.selected - rows + 1);
}

// Takes -1 for no selection and checks no range, so callers validate the index first.
void Select(HWND hwnd, ListBoxState& state, int index) {
  state.selected = index;
  ShowSelection(hwnd, state);
  ScreenChanged();
}

// A user's choice: selects and tells the parent when the list box notifies.
void UserSelect(HWND hwnd, ListBoxState& state, int index) {
  Select(hwnd, state, index);
  // Sent after the state changed, so a parent that asks for LB_GETCURSEL in its handler gets the
  // new item.
  if (hwnd->style & LBS_NOTIFY) Notify(hwnd, LBN_SELCHANGE);
}

bool ValidIndex(const ListBoxState& state, WPARAM index) {
  // Compared as signed and at full width, so a WPARAM of -1 is refused instead of passing for a
  // huge index.
  return static_cast<std::intptr_t>(index) >= 0 && static_cast<std::intptr_t>(index) < Count(state);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBoxState& state = StateOf<ListBoxState>(hwnd);
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  // Only the add and insert cases read this; in mouse messages lParam holds coordinates.
  const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
  switch (msg) {
    case LB_ADDSTRING:
      state.items.emplace_back(text);
      ScreenChanged();
      return Count(state) - 1;
    case LB_INSERTSTRING: {
      int at = index < 0 ? Count(state) : index;
      if (at > Count(state)) return LB_ERR;
      state.items.insert(state.items.begin() + at, text);
      // Keeps the same item selected: with item 2 selected, an insert at 2 makes it 3. No
      // selection (-1) never matches.
      if (state.selected >= at) ++state.selected;
      ScreenChanged();
      return at;
    }
    case LB_DELETESTRING:
      if (!ValidIndex(state, wParam)) return LB_ERR;
      state.items.erase(state.items.begin() + index);
      if (state.selected == index) state.selected = -1;
      else if (state.selected > index) --state.selected;
      // The shorter list may no longer reach the old top, so it is clamped again after the erase.
      SetTop(hwnd, state, state.top);
      ScreenChanged();
      return Count(state);
    case LB_RESETCONTENT:
      state.items.clear();
      state.selected = -1;
      state.top = 0;
      ScreenChanged();
      return 0;
    case LB_SETCURSEL:
      if (!ValidIndex(state, wParam)) {
        Select(hwnd, state, -1);  // -1 clears the selection, and answers LB_ERR too
        return LB_ERR;
      }
      Select(hwnd, state, index);
      return index;
    case LB_GETCURSEL: return state.selected >= 0 ? state.selected : LB_ERR;
    case LB_GETTEXT:
      if (!ValidIndex(state, wParam) || !lParam) return LB_ERR;
      // Copies the terminator too, so the caller's buffer needs one byte more than LB_GETTEXTLEN
      // reports.
      std::memcpy(reinterpret_cast<char*>(lParam), state.items[index].c_str(), state.items[index].size() + 1);
      return static_cast<LRESULT>(state.items[index].size());
    case LB_GETTEXTLEN:
      return ValidIndex(state, wParam) ? static_cast<LRESULT>(state.items[index].size()) : LB_ERR;
    case LB_GETCOUNT: return Count(state);
    case LB_SETTOPINDEX:
      if (!ValidIndex(state, wParam)) return LB_ERR;
      SetTop(hwnd, state, index);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      int row = (GET_Y_LPARAM(lParam) - ListArea(hwnd).top) / ItemHeight(hwnd);
      // With top 5 and 16-pixel rows, a press 39 pixels down is row 2 and hits item 7.
      int hit = state.top + row;
      if (row < 0 || hit >= Count(state)) return 0;
      UserSelect(hwnd, state, hit);
      if (msg == WM_LBUTTONDBLCLK && (hwnd->style & LBS_NOTIFY)) Notify(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_KEYDOWN: {
      if (Count(state) == 0) return 0;
      int last = Count(state) - 1;
      int to = state.selected;
      switch (static_cast<int>(wParam)) {
        case VK_UP: to = std::max(0, state.selected - 1); break;
        case VK_DOWN: to = std::min(last, state.selected + 1); break;
        case VK_PRIOR: to = std::max(0, state.selected - VisibleRows(hwnd)); break;
        // With nothing selected the page is counted from item 0, not from -1.
        case VK_NEXT: to = std::min(last, std::max(0, state.selected) + VisibleRows(hwnd)); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = last; break;
        default: return 0;
      }
      if (to != state.selected) UserSelect(hwnd, state, to);
      return 0;
    }
    case WM_MOUSEWHEEL: {
      int notches = static_cast<std::int16_t>(HIWORD(wParam)) / 120;
      SetTop(hwnd, state, state.top - notches * kWheelLines);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: ScreenChanged(); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void PaintListBox(HWND hwnd, Canvas& canvas) {
  ListBoxState& state = StateOf<ListBoxState>(hwnd);
  Look look = PaintBox(hwnd, canvas, WM_CTLCOLORLISTBOX, kWindow);
  RECT area = ToScreen(hwnd, ListArea(hwnd));
  Canvas inside = ClipTo(canvas, area);
  const PlatFont& font = FontOf(hwnd);
  int height = ItemHeight(hwnd);
  for (int i = state.top, y = area.top; i < Count(state) && y < area.bottom; ++i, y += height) {
    COLORREF color = look.text;
    if (i == state.selected) {
      FillRect(inside, RECT{area.left, y, area.right, y + height}, kHighlight);
      color = kHighlightText;
    }
    DrawText(inside, area.left + 2, y, state.items[i], color, font);
  }
  // A thin bar on the right tells how much of a long list is in view.
  int rows = VisibleRows(hwnd);
  if (Count(state) > rows) {
    int span = area.bottom - area.top;
    // For 20 items, 6 rows, top 5 and 100 pixels, the bar runs from 25 to 55.
    int thumbTop = area.top + span * state.top / Count(state);
    int thumbBottom = area.top + span * std::min(Count(state), state.top + rows) / Count(state);
    FillRect(inside, RECT{area.right - 3, thumbTop, area.right, thumbBottom}, kShadow);
  }
}

}  // namespace plat::detail
