// The built-in controls: static text, push button, one-line edit, list box and
// the web view placeholder. Each keeps its state in its window record and is
// drawn by PaintControl when the screen is composed.
#include <algorithm>
#include <cstring>

#include "screen.h"

namespace plat::detail {
namespace {

constexpr std::size_t kDefaultEditLimit = 30000;
constexpr int kWheelLines = 3;

enum class Kind { kOther, kStatic, kButton, kEdit, kListBox, kWebView };

Kind KindOf(HWND hwnd) {
  static const std::pair<const char*, Kind> kinds[] = {
      {WC_STATIC, Kind::kStatic},   {WC_BUTTON, Kind::kButton},   {WC_EDIT, Kind::kEdit},
      {WC_LISTBOX, Kind::kListBox}, {WC_WEBVIEW, Kind::kWebView},
  };
  for (const auto& [name, kind] : kinds) {
    if (EqualsIgnoreCase(hwnd->className, name)) return kind;
  }
  return Kind::kOther;
}

// The state of a control, made on first use from the window's style.
template <class State>
State& StateOf(HWND hwnd) {
  if (auto* state = dynamic_cast<State*>(hwnd->control.get())) return *state;
  auto made = std::make_unique<State>(hwnd);
  State& ref = *made;
  hwnd->control = std::move(made);
  return ref;
}

void Notify(HWND hwnd, UINT code) {
  SendMessage(hwnd->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(hwnd->id), code),
              reinterpret_cast<LPARAM>(hwnd));
}

POINT ClientPoint(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }


// What the parent chose in WM_CTLCOLOR*: the text colour and the background
// (none when the parent asked for transparent text without a brush).
struct Look {
  COLORREF text;
  COLORREF back;
  bool fillBack;
};

Look AskColors(HWND hwnd, UINT msg, COLORREF text, COLORREF back) {
  ControlColors colors{text, back, false};
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessage(hwnd->parent, msg, reinterpret_cast<WPARAM>(&colors), reinterpret_cast<LPARAM>(hwnd)));
  if (brush) return Look{colors.textColor, GetBrushColor(brush), true};
  return Look{colors.textColor, colors.backColor, !colors.transparent};
}

// Edits and list boxes of dialogs get the sunken border that dialog templates give them.
bool HasBorder(HWND hwnd) { return (hwnd->style & WS_BORDER) || TopLevelOf(hwnd)->isDialog; }

RECT Inset(RECT r, int by) { return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by}; }

// `r`, in the window's client coordinates, moved to the screen.
RECT ToScreen(HWND hwnd, RECT r) {
  RECT origin = ClientOriginRect(hwnd);
  return RECT{r.left + origin.left, r.top + origin.top, r.right + origin.left, r.bottom + origin.top};
}

RECT ClientArea(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return client;
}

bool InClient(HWND hwnd, POINT p) {
  RECT client = ClientArea(hwnd);
  return p.x >= 0 && p.y >= 0 && p.x < client.right && p.y < client.bottom;
}

// The background of an edit or list box as its parent chose, and its border.
Look PaintBox(HWND hwnd, Canvas& canvas, UINT colorMessage, COLORREF back) {
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  Look look = AskColors(hwnd, colorMessage, kText, back);
  if (look.fillBack) FillRect(canvas, r, look.back);
  if (HasBorder(hwnd)) FrameRect(canvas, r, kShadow, 1);
  return look;
}

// ---- Static ---------------------------------------------------------------------------

void PaintStatic(HWND hwnd, Canvas& canvas) {
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  Look look = AskColors(hwnd, WM_CTLCOLORSTATIC, kText, kFace);
  if (look.fillBack) FillRect(canvas, r, look.back);
  const PlatFont& font = FontOf(hwnd);
  COLORREF color = IsWindowEnabled(hwnd) ? look.text : kGrayText;
  int y = r.top;
  for (const std::string& line : WrapText(hwnd->text, r.right - r.left, font)) {
    int x = r.left;
    if (hwnd->style & SS_CENTER) x += (r.right - r.left - TextWidth(line, font)) / 2;
    DrawText(canvas, x, y, line, color, font);
    y += LineHeight(font);
  }
}

// ---- Button ----------------------------------------------------------------------------

struct ButtonState : ControlState {
  explicit ButtonState(HWND) {}
  bool tracking = false;  // the left button went down on it and is held
  bool pressed = false;   // drawn pushed in
};

void SetPressed(ButtonState& state, bool pressed) {
  if (state.pressed == pressed) return;
  state.pressed = pressed;
  ScreenChanged();
}

void Click(HWND hwnd) {
  if (IsWindowEnabled(hwnd)) Notify(hwnd, BN_CLICKED);
}

}  // namespace

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ButtonState& state = StateOf<ButtonState>(hwnd);
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!IsWindowEnabled(hwnd)) return 0;
      SetFocus(hwnd);
      state.tracking = true;
      SetPressed(state, true);
      return 0;
    case WM_MOUSEMOVE:
      if (state.tracking) SetPressed(state, InClient(hwnd, ClientPoint(lParam)));
      return 0;
    case WM_LBUTTONUP: {
      if (!state.tracking) return 0;
      state.tracking = false;
      bool inside = InClient(hwnd, ClientPoint(lParam));
      SetPressed(state, false);
      if (inside) Click(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && IsWindowEnabled(hwnd)) SetPressed(state, true);
      return 0;
    case WM_KEYUP:
      if (wParam == static_cast<WPARAM>(VK_SPACE) && state.pressed && !state.tracking) {
        SetPressed(state, false);
        Click(hwnd);
      }
      return 0;
    case WM_KILLFOCUS:
      if (!state.tracking) SetPressed(state, false);
      return 0;
    case BM_CLICK:
      Click(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

namespace {

// "&Connect" is drawn "Connect"; "&&" stands for one '&'.
std::string WithoutMnemonics(const std::string& label) {
  std::string shown;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&' && i + 1 < label.size()) ++i;
    shown += label[i];
  }
  return shown;
}

void PaintButton(HWND hwnd, Canvas& canvas) {
  const ButtonState& state = StateOf<ButtonState>(hwnd);
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  bool isDefault = (hwnd->style & 0x0F) == BS_DEFPUSHBUTTON;
  bool focused = GetFocus() == hwnd;
  FillRect(canvas, r, kFace);
  RECT body = r;
  if (isDefault || focused) {
    FrameRect(canvas, r, kText, 1);
    body = Inset(r, 1);
  }
  if (state.pressed) {
    FrameRect(canvas, body, kShadow, 1);
  } else {
    FrameRect(canvas, body, kDarkShadow, 1);
    FillRect(canvas, RECT{body.left, body.top, body.right - 1, body.top + 1}, kWindow);
    FillRect(canvas, RECT{body.left, body.top, body.left + 1, body.bottom - 1}, kWindow);
    FillRect(canvas, RECT{body.left + 1, body.bottom - 2, body.right - 1, body.bottom - 1}, kShadow);
    FillRect(canvas, RECT{body.right - 2, body.top + 1, body.right - 1, body.bottom - 1}, kShadow);
  }
  const PlatFont& font = FontOf(hwnd);
  std::string label = WithoutMnemonics(hwnd->text);
  int shift = state.pressed ? 1 : 0;
  int x = r.left + (r.right - r.left - TextWidth(label, font)) / 2 + shift;
  int y = r.top + (r.bottom - r.top - LineHeight(font)) / 2 + shift;
  Canvas inside = ClipTo(canvas, Inset(body, 1));
  DrawText(inside, x, y, label, IsWindowEnabled(hwnd) ? kText : kGrayText, font);
  if (focused) FrameRect(inside, Inset(body, 3), kShadow, 1);
}

// ---- Edit ------------------------------------------------------------------------------

struct EditState : ControlState {
  explicit EditState(HWND hwnd) : passwordChar((hwnd->style & ES_PASSWORD) ? '*' : 0) {}
  std::size_t caret = 0;          // byte offset into the window text
  BYTE pendingLead = 0;           // first byte of a two-byte character still waiting for its second
  std::size_t limit = kDefaultEditLimit;
  char passwordChar;
  int leftMargin = 1;
  int rightMargin = 1;
  int scroll = 0;                 // pixels of text scrolled out on the left
  std::string composition;        // input-method text being composed (UTF-8)
};

bool IsReadOnly(HWND hwnd) { return (hwnd->style & ES_READONLY) != 0; }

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

void InsertText(HWND hwnd, EditState& state, std::string_view bytes) {
  if (hwnd->text.size() + bytes.size() > state.limit) return;
  hwnd->text.insert(state.caret, bytes);
  state.caret += bytes.size();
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
  state.caret = from;
  TextChanged(hwnd);
}

void MoveCaret(EditState& state, std::size_t to) {
  if (state.caret == to) return;
  state.caret = to;
  ScreenChanged();
}

void EditKey(HWND hwnd, EditState& state, int key) {
  const std::string& text = hwnd->text;
  switch (key) {
    case VK_BACK:
      EraseRange(hwnd, state, PreviousBoundary(text, state.caret), state.caret);
      break;
    case VK_DELETE:
      EraseRange(hwnd, state, state.caret, NextBoundary(text, state.caret));
      break;
    case VK_LEFT:
      MoveCaret(state, PreviousBoundary(text, state.caret));
      break;
    case VK_RIGHT:
      MoveCaret(state, NextBoundary(text, state.caret));
      break;
    case VK_HOME:
      MoveCaret(state, 0);
      break;
    case VK_END:
      MoveCaret(state, text.size());
      break;
    default:
      break;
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
    case WM_CHAR:
      TypeByte(hwnd, state, static_cast<BYTE>(wParam));
      return 0;
    case WM_KEYDOWN:
      EditKey(hwnd, state, static_cast<int>(wParam));
      return 0;
    case WM_SETTEXT: {
      std::string before = hwnd->text;
      DefWindowProc(hwnd, msg, wParam, lParam);
      state.caret = 0;
      state.pendingLead = 0;
      state.scroll = 0;
      if (hwnd->text != before) Notify(hwnd, EN_CHANGE);
      return 1;
    }
    case EM_LIMITTEXT:
      state.limit = wParam ? static_cast<std::size_t>(wParam) : kDefaultEditLimit;
      return 0;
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
      // No selection is kept: the caret goes to the end of the asked range (-1: the text's end).
      auto end = static_cast<std::intptr_t>(lParam);
      MoveCaret(state, end < 0 ? hwnd->text.size() : AlignToBoundary(hwnd->text, static_cast<std::size_t>(end)));
      return 0;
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
    case WM_SETFOCUS:
      ScreenChanged();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

namespace {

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
  if (GetFocus() == hwnd) {
    RECT caretRect{x + caretX, y, x + caretX + 1, y + lineHeight};
    FillRect(inside, caretRect, color);
  }
}

// ---- List box ----------------------------------------------------------------------------

struct ListBoxState : ControlState {
  explicit ListBoxState(HWND) {}
  std::vector<std::string> items;
  int selected = -1;
  int top = 0;
};

int ItemHeight(HWND hwnd) { return std::max(1, LineHeight(FontOf(hwnd))); }

RECT ListArea(HWND hwnd) {
  RECT r = ClientArea(hwnd);
  return HasBorder(hwnd) ? Inset(r, 1) : r;
}

int VisibleRows(HWND hwnd) {
  RECT area = ListArea(hwnd);
  return std::max(1, (area.bottom - area.top) / ItemHeight(hwnd));
}

int Count(const ListBoxState& state) { return static_cast<int>(state.items.size()); }

void SetTop(HWND hwnd, ListBoxState& state, int top) {
  top = std::clamp(top, 0, std::max(0, Count(state) - VisibleRows(hwnd)));
  if (top == state.top) return;
  state.top = top;
  ScreenChanged();
}

void ShowSelection(HWND hwnd, ListBoxState& state) {
  if (state.selected < 0) return;
  int rows = VisibleRows(hwnd);
  if (state.selected < state.top) SetTop(hwnd, state, state.selected);
  if (state.selected >= state.top + rows) SetTop(hwnd, state, state.selected - rows + 1);
}

void Select(HWND hwnd, ListBoxState& state, int index) {
  state.selected = index;
  ShowSelection(hwnd, state);
  ScreenChanged();
}

// A user's choice: selects and tells the parent when the list box notifies.
void UserSelect(HWND hwnd, ListBoxState& state, int index) {
  Select(hwnd, state, index);
  if (hwnd->style & LBS_NOTIFY) Notify(hwnd, LBN_SELCHANGE);
}

bool ValidIndex(const ListBoxState& state, WPARAM index) {
  return static_cast<std::intptr_t>(index) >= 0 && static_cast<std::intptr_t>(index) < Count(state);
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  ListBoxState& state = StateOf<ListBoxState>(hwnd);
  const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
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
      if (state.selected >= at) ++state.selected;
      ScreenChanged();
      return at;
    }
    case LB_DELETESTRING:
      if (!ValidIndex(state, wParam)) return LB_ERR;
      state.items.erase(state.items.begin() + index);
      if (state.selected == index) state.selected = -1;
      else if (state.selected > index) --state.selected;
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
    case LB_GETCURSEL:
      return state.selected >= 0 ? state.selected : LB_ERR;
    case LB_GETTEXT:
      if (!ValidIndex(state, wParam) || !lParam) return LB_ERR;
      std::memcpy(reinterpret_cast<char*>(lParam), state.items[index].c_str(), state.items[index].size() + 1);
      return static_cast<LRESULT>(state.items[index].size());
    case LB_GETTEXTLEN:
      return ValidIndex(state, wParam) ? static_cast<LRESULT>(state.items[index].size()) : LB_ERR;
    case LB_GETCOUNT:
      return Count(state);
    case LB_SETTOPINDEX:
      if (!ValidIndex(state, wParam)) return LB_ERR;
      SetTop(hwnd, state, index);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      int row = (GET_Y_LPARAM(lParam) - ListArea(hwnd).top) / ItemHeight(hwnd);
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
    case WM_KILLFOCUS:
      ScreenChanged();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

namespace {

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
    int thumbTop = area.top + span * state.top / Count(state);
    int thumbBottom = area.top + span * std::min(Count(state), state.top + rows) / Count(state);
    FillRect(inside, RECT{area.right - 3, thumbTop, area.right, thumbBottom}, kShadow);
  }
}

// ---- Web view placeholder ------------------------------------------------------------------

struct WebViewState : ControlState {
  explicit WebViewState(HWND) {}
  std::string address;
};

void PaintWebView(HWND hwnd, Canvas& canvas) {
  const WebViewState& state = StateOf<WebViewState>(hwnd);
  RECT r = ToScreen(hwnd, ClientArea(hwnd));
  FillRect(canvas, r, kWindow);
  FrameRect(canvas, r, kShadow, 1);
  Canvas inside = ClipTo(canvas, Inset(r, 1));
  DrawText(inside, r.left + 4, r.top + 4, state.address, kGrayText, DefaultFont());
}

bool IsWebView(HWND hwnd) { return IsLiveWindow(hwnd) && KindOf(hwnd) == Kind::kWebView; }

}  // namespace

// Statics and the web view placeholder keep no state that messages change.
LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
LRESULT WebViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void PaintControl(HWND hwnd, Canvas& canvas) {
  if (IsEmpty(hwnd->rect)) return;
  switch (KindOf(hwnd)) {
    case Kind::kStatic: PaintStatic(hwnd, canvas); break;
    case Kind::kButton: PaintButton(hwnd, canvas); break;
    case Kind::kEdit: PaintEdit(hwnd, canvas); break;
    case Kind::kListBox: PaintListBox(hwnd, canvas); break;
    case Kind::kWebView: PaintWebView(hwnd, canvas); break;
    case Kind::kOther: break;
  }
}

bool IsBuiltInControl(HWND hwnd) { return IsLiveWindow(hwnd) && KindOf(hwnd) != Kind::kOther; }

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

namespace plat {

void WebViewNavigate(HWND webView, const char* url) {
  if (!detail::IsWebView(webView)) return;
  detail::StateOf<detail::WebViewState>(webView).address = url ? url : "";
  detail::ScreenChanged();
  // No page runs inside the client: with a desktop the user's own browser
  // shows it, otherwise the panel shows the address.
  OpenWebAddress(url);
}

std::string WebViewGetAddress(HWND webView) {
  if (!detail::IsWebView(webView)) return {};
  return detail::StateOf<detail::WebViewState>(webView).address;
}

}  // namespace plat
