// The one-line edit: CP949 typing, the caret and the selection, and the
// input method's composition.
#include <algorithm>

#include "controls.h"

namespace plat::detail {
namespace {

constexpr std::size_t kDefaultEditLimit = 30000;

struct EditState : ControlState {
  explicit EditState(HWND hwnd) : passwordChar((hwnd->style & ES_PASSWORD) ? '*' : 0) {}
  std::size_t caret = 0;   // byte offset into the window text
  std::size_t anchor = 0;  // the selection's other end: the caret's own offset when nothing is selected
  BYTE pendingLead = 0;    // first byte of a two-byte character still waiting for its second
  std::size_t limit = kDefaultEditLimit;
  char passwordChar;
  int leftMargin = 1;
  int rightMargin = 1;
  int scroll = 0;           // pixels of text scrolled out on the left
  std::string composition;  // input-method text being composed (UTF-8)
};

bool IsReadOnly(HWND hwnd) { return (hwnd->style & ES_READONLY) != 0; }

std::size_t SelectionStart(const EditState& state) { return std::min(state.caret, state.anchor); }
std::size_t SelectionEnd(const EditState& state) { return std::max(state.caret, state.anchor); }
bool HasSelection(const EditState& state) { return state.caret != state.anchor; }

// Offset of the character boundary before / after `pos`.
std::size_t PreviousBoundary(const std::string& text, std::size_t pos) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < pos;) {
    last = i;
    i += Cp949CharLength(text, i);
  }
  return last;
}
std::size_t NextBoundary(const std::string& text, std::size_t pos) {
  return pos < text.size() ? pos + Cp949CharLength(text, pos) : pos;
}
std::size_t AlignToBoundary(const std::string& text, std::size_t pos) {
  pos = std::min(pos, text.size());
  std::size_t i = 0;
  while (i < pos) {
    std::size_t next = i + Cp949CharLength(text, i);
    if (next > pos) break;
    i = next;
  }
  return i;
}

// Text as shown: one password character for each character when one is set.
std::string ShownText(const EditState& state, const std::string& text, std::size_t upTo) {
  upTo = std::min(upTo, text.size());
  if (!state.passwordChar) return text.substr(0, upTo);
  std::string shown;
  for (std::size_t i = 0; i < upTo; i += Cp949CharLength(text, i)) shown += state.passwordChar;
  return shown;
}

void TextChanged(HWND hwnd) {
  ScreenChanged();
  Notify(hwnd, EN_CHANGE);
}

// Typed text replaces the selection, when it fits once the selection is gone.
void InsertText(HWND hwnd, EditState& state, std::string_view bytes) {
  const std::size_t from = SelectionStart(state), to = SelectionEnd(state);
  if (hwnd->text.size() - (to - from) + bytes.size() > state.limit) return;
  hwnd->text.replace(from, to - from, bytes);
  state.caret = state.anchor = from + bytes.size();
  TextChanged(hwnd);
}

bool IsCp949TrailByte(BYTE b) {
  return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

void TypeByte(HWND hwnd, EditState& state, BYTE b) {
  if (IsReadOnly(hwnd)) return;
  if (state.pendingLead) {
    BYTE lead = state.pendingLead;
    state.pendingLead = 0;
    if (IsCp949TrailByte(b)) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(b)};
      InsertText(hwnd, state, std::string_view(pair, 2));
      return;
    }
    // Not a second byte: the lone lead is dropped and this byte stands alone.
  }
  if (IsCp949LeadByte(b)) {
    state.pendingLead = b;
    return;
  }
  // Control characters are editing keys (handled on WM_KEYDOWN); 0x80 and 0xFF are no characters.
  if (b < 0x20 || b >= 0x7F) return;
  if ((hwnd->style & ES_NUMBER) && (b < '0' || b > '9')) return;
  const char single = static_cast<char>(b);
  InsertText(hwnd, state, std::string_view(&single, 1));
}

void EraseRange(HWND hwnd, EditState& state, std::size_t from, std::size_t to) {
  if (IsReadOnly(hwnd) || from >= to) return;
  hwnd->text.erase(from, to - from);
  state.caret = state.anchor = from;
  TextChanged(hwnd);
}

// Moves the caret; whatever was selected is no longer.
void MoveCaret(EditState& state, std::size_t to) {
  if (state.caret == to && state.anchor == to) return;
  state.caret = state.anchor = to;
  ScreenChanged();
}

void EditKey(HWND hwnd, EditState& state, int key) {
  const std::string& text = hwnd->text;
  // Backspace and Delete take the selection when there is one; the arrows
  // leave it at its start or end.
  const bool selected = HasSelection(state);
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      if (selected) EraseRange(hwnd, state, SelectionStart(state), SelectionEnd(state));
      else if (key == VK_BACK) EraseRange(hwnd, state, PreviousBoundary(text, state.caret), state.caret);
      else EraseRange(hwnd, state, state.caret, NextBoundary(text, state.caret));
      break;
    case VK_LEFT:
      MoveCaret(state, selected ? SelectionStart(state) : PreviousBoundary(text, state.caret));
      break;
    case VK_RIGHT: MoveCaret(state, selected ? SelectionEnd(state) : NextBoundary(text, state.caret)); break;
    case VK_HOME: MoveCaret(state, 0); break;
    case VK_END: MoveCaret(state, text.size()); break;
    default: break;
  }
}

// The text area of an edit in client coordinates: inside the border and margins.
RECT EditTextArea(HWND hwnd, const EditState& state) {
  RECT r = ClientArea(hwnd);
  if (HasBorder(hwnd)) r = Inset(r, 1);
  r.left += state.leftMargin;
  r.right -= state.rightMargin;
  return r;
}

// The caret goes to the character boundary nearest to client x.
void PlaceCaretAt(HWND hwnd, EditState& state, int x) {
  const PlatFont& font = FontOf(hwnd);
  int target = x - EditTextArea(hwnd, state).left + state.scroll;
  std::size_t best = 0;
  int bestDistance = std::abs(target);
  const std::string& text = hwnd->text;
  for (std::size_t i = 0; i < text.size();) {
    i += Cp949CharLength(text, i);
    int distance = std::abs(TextWidth(ShownText(state, text, i), font) - target);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  MoveCaret(state, best);
}

}  // namespace

LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  EditState& state = StateOf<EditState>(hwnd);
  switch (msg) {
    case WM_CHAR: TypeByte(hwnd, state, static_cast<BYTE>(wParam)); return 0;
    case WM_KEYDOWN: EditKey(hwnd, state, static_cast<int>(wParam)); return 0;
    case WM_SETTEXT: {
      std::string before = hwnd->text;
      DefWindowProc(hwnd, msg, wParam, lParam);
      state.caret = state.anchor = 0;
      state.pendingLead = 0;
      state.scroll = 0;
      if (hwnd->text != before) Notify(hwnd, EN_CHANGE);
      return 1;
    }
    case EM_LIMITTEXT: state.limit = wParam ? static_cast<std::size_t>(wParam) : kDefaultEditLimit; return 0;
    case EM_SETPASSWORDCHAR:
      state.passwordChar = static_cast<char>(wParam);
      hwnd->style = wParam ? (hwnd->style | ES_PASSWORD) : (hwnd->style & ~ES_PASSWORD);
      ScreenChanged();
      return 0;
    case EM_SETREADONLY:
      hwnd->style = wParam ? (hwnd->style | ES_READONLY) : (hwnd->style & ~ES_READONLY);
      ScreenChanged();
      return 1;
    case EM_SETSEL: {
      // Selects from wParam to lParam, where the caret goes (-1: the text's
      // end); a start of -1 only drops the selection.
      const auto start = static_cast<std::intptr_t>(wParam);
      const auto end = static_cast<std::intptr_t>(lParam);
      auto offset = [&](std::intptr_t at) {
        return at < 0 ? hwnd->text.size() : AlignToBoundary(hwnd->text, static_cast<std::size_t>(at));
      };
      if (start < 0) {
        MoveCaret(state, state.caret);
        return 0;
      }
      state.anchor = offset(start);
      state.caret = offset(end);
      ScreenChanged();
      return 0;
    }
    case EM_GETSEL: {
      const auto from = static_cast<DWORD>(SelectionStart(state)),
                 to = static_cast<DWORD>(SelectionEnd(state));
      if (auto* out = reinterpret_cast<DWORD*>(wParam)) *out = from;
      if (auto* out = reinterpret_cast<DWORD*>(lParam)) *out = to;
      return static_cast<LRESULT>(MAKELPARAM(from, to));
    }
    case EM_SETMARGINS: {
      constexpr WPARAM kLeft = 1, kRight = 2;
      if (wParam & kLeft) state.leftMargin = LOWORD(static_cast<std::uintptr_t>(lParam));
      if (wParam & kRight) state.rightMargin = HIWORD(static_cast<std::uintptr_t>(lParam));
      ScreenChanged();
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus(hwnd);
      PlaceCaretAt(hwnd, state, GET_X_LPARAM(lParam));
      return 0;
    case WM_KILLFOCUS:
      state.pendingLead = 0;
      state.composition.clear();
      ScreenChanged();
      return 0;
    case WM_SETFOCUS: ScreenChanged(); return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void PaintEdit(HWND hwnd, Canvas& canvas) {
  EditState& state = StateOf<EditState>(hwnd);
  bool plain = IsWindowEnabled(hwnd) && !IsReadOnly(hwnd);
  Look look = plain ? PaintBox(hwnd, canvas, WM_CTLCOLOREDIT, kWindow)
                    : PaintBox(hwnd, canvas, WM_CTLCOLORSTATIC, kFace);

  const PlatFont& font = FontOf(hwnd);
  const std::string& text = hwnd->text;
  std::size_t caret = std::min(state.caret, text.size());
  std::string before = ShownText(state, text, caret);
  std::string composing = Utf8ToCp949(state.composition);
  std::string after = ShownText(state, text, text.size()).substr(before.size());
  int composeStart = TextWidth(before, font);
  int caretX = TextWidth(before + composing, font);

  // Scroll so that the caret stays inside the text area.
  RECT area = ToScreen(hwnd, EditTextArea(hwnd, state));
  int width = std::max(1, area.right - area.left);
  if (TextWidth(before + composing + after, font) < width) state.scroll = 0;
  if (caretX - state.scroll >= width) state.scroll = caretX - width + 1;
  if (caretX < state.scroll) state.scroll = std::max(0, caretX - width / 4);

  int x = area.left - state.scroll;
  int lineHeight = LineHeight(font);
  int y = area.top + (area.bottom - area.top - lineHeight) / 2;
  Canvas inside = ClipTo(canvas, area);
  COLORREF color = IsWindowEnabled(hwnd) ? look.text : kGrayText;
  DrawText(inside, x, y, before + composing + after, color, font);
  if (!composing.empty()) {
    FillRect(inside, RECT{x + composeStart, y + lineHeight - 1, x + caretX, y + lineHeight}, color);
  }
  if (GetFocus() != hwnd) return;
  // The selection, while the edit has the focus: light text on the highlight.
  if (HasSelection(state) && composing.empty()) {
    const std::size_t from = SelectionStart(state), to = std::min(SelectionEnd(state), text.size());
    const std::string shownFrom = ShownText(state, text, from);
    const std::string selected = ShownText(state, text, to).substr(shownFrom.size());
    const int left = x + TextWidth(shownFrom, font);
    const RECT highlight{left, y, left + TextWidth(selected, font), y + lineHeight};
    FillRect(inside, highlight, kHighlight);
    Canvas marked = ClipTo(inside, highlight);
    DrawText(marked, left, y, selected, kHighlightText, font);
  }
  RECT caretRect{x + caretX, y, x + caretX + 1, y + lineHeight};
  FillRect(inside, caretRect, color);
}

bool TakesTextInput(HWND hwnd) {
  return IsLiveWindow(hwnd) && KindOf(hwnd) == Kind::kEdit && !IsReadOnly(hwnd);
}

void SetEditComposition(HWND edit, const std::string& utf8) {
  if (!TakesTextInput(edit)) return;
  EditState& state = StateOf<EditState>(edit);
  if (state.composition == utf8) return;
  state.composition = utf8;
  ScreenChanged();
}

}  // namespace plat::detail
