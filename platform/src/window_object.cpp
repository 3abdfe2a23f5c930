// Window objects (a C++ object attached to a window), modal dialogs built from
// templates, and message boxes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "internal.h"
#include "platform/testing.h"

namespace plat {
namespace {

// Attaches C++ objects to windows and builds modal dialogs and message boxes on them. An attached
// window's messages pass through a shared thunk to the object's virtual handler, and what that
// leaves alone goes on to the procedure that was there before. A modal run creates the frame, then
// its controls, lets the subclass initialise, runs a message loop and finally destroys the window
// and its font. Message boxes build a template and use that same run, unless a test sink or a
// headless session answers first.
constexpr const char* kDialogClass = "#Dialog";
// Frame of a dialog: a caption bar and a thin border.
constexpr RECT kDialogInsets{2, 22, 2, 2};

LRESULT DialogClassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Sent on as a command, the close passes through the thunk to Dialog::WindowProc, where OnCancel
  // can be overridden. DefWindowProc must not see it, as it would destroy the window at once.
  if (msg == WM_CLOSE) {
    // Closing a dialog is its Cancel.
    SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void EnsureDialogClass() {
  static bool registered = RegisterClass(kDialogClass, DialogClassProc);
  (void)registered;
}

bool IsInside(HWND window, HWND ancestor) {
  for (HWND w = window; w; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

// The rectangle a dialog is centred on: its owner, the main window or the screen.
RECT CentreArea(HWND owner) {
  RECT area{0, 0, 0, 0};
  HWND basis = detail::IsLiveWindow(owner) ? detail::TopLevelOf(owner) : GetMainWindow();
  if (basis) return detail::ScreenRect(basis);
  int w = 0, h = 0;
  bool full = false;
  display::GetMode(&w, &h, &full);
  area.right = w;
  area.bottom = h;
  return area;
}

}  // namespace

// ---- Window ------------------------------------------------------------------------

Window::Window() = default;

Window::~Window() {
  if (hwnd_ && detail::IsLiveWindow(hwnd_)) {
    HWND h = hwnd_;
    // Detaching first keeps the destruction messages away from WindowProc: the derived part of the
    // object is already gone by now, so its overrides can no longer run.
    Detach();
    DestroyWindow(h);
  }
}

bool Window::Create(DWORD exStyle, const char* className, const char* text, DWORD style, const RECT& rect,
                    HWND parent, int id) {
  // WM_CREATE is sent inside this call, before the object is attached, so WindowProc doesn't see
  // it.
  HWND h = CreateWindowEx(exStyle, className, text, style, rect, parent, id);
  return h && Attach(h);
}

bool Window::Attach(HWND hwnd) {
  // An object holds one window and a window one object; a dead handle or a second attachment is
  // refused with nothing changed.
  if (!detail::IsLiveWindow(hwnd) || hwnd_ || hwnd->object) return false;
  hwnd_ = hwnd;
  hwnd->object = this;
  previous_ = SetWindowProc(hwnd, &Window::Thunk);
  return true;
}

HWND Window::Detach() {
  HWND h = hwnd_;
  if (h && detail::IsLiveWindow(h)) {
    h->object = nullptr;
    // Take the thunk out only when nobody subclassed the window after us.
    if (h->proc == &Window::Thunk) h->proc = previous_;
  }
  hwnd_ = nullptr;
  previous_ = nullptr;
  return h;
}

bool Window::Destroy() { return hwnd_ && DestroyWindow(hwnd_); }

Window* Window::FromHandle(HWND hwnd) { return detail::IsLiveWindow(hwnd) ? hwnd->object : nullptr; }

LRESULT Window::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) { return Default(msg, wParam, lParam); }

void Window::PostNcDestroy() {}

LRESULT Window::Default(UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProc(previous_, hwnd_, msg, wParam, lParam);
}

LRESULT Window::Thunk(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* self = hwnd->object;
  if (!self) return DefWindowProc(hwnd, msg, wParam, lParam);
  LRESULT result = self->WindowProc(msg, wParam, lParam);
  // The message is tested first, so after any other message the object isn't touched again. The
  // handle comparison skips the cleanup if the handler has already detached.
  if (msg == WM_NCDESTROY && self->hwnd_ == hwnd) {
    hwnd->object = nullptr;
    self->hwnd_ = nullptr;
    self->previous_ = nullptr;
    // This is the thunk's last use of the object, so an override may delete it.
    self->PostNcDestroy();
  }
  return result;
}

// ---- Dialog ------------------------------------------------------------------------

Dialog::Dialog(const DialogTemplate& tmpl) : tmpl_(tmpl) {}
Dialog::~Dialog() = default;

// Edges are scaled rather than sizes, so items that touch in dialog units also touch in pixels. At
// 10 points baseX is 7 and baseY 16: x 8 with width 50 gives left 8 * 7 / 4 = 14 and right 58 * 7
// / 4 = 101, rounded down.
RECT Dialog::MapDialogRect(int x, int y, int cx, int cy) const {
  // Base units of the dialog font: a character cell of about 7 x 16 pixels for
  // a 10-point font; horizontal units are quarters, vertical ones eighths.
  int fontPx = std::max(8, tmpl_.fontSize) * 96 / 72;
  int baseX = std::max(4, fontPx * 55 / 100);
  int baseY = fontPx + 3;
  return RECT{x * baseX / 4, y * baseY / 8, (x + cx) * baseX / 4, (y + cy) * baseY / 8};
}

HWND Dialog::GetDlgItem(int id) const { return plat::GetDlgItem(hwnd(), id); }

int Dialog::DoModal(HWND parent) {
  EnsureDialogClass();
  RECT client = MapDialogRect(0, 0, tmpl_.cx, tmpl_.cy);
  int width = client.right + kDialogInsets.left + kDialogInsets.right;
  int height = client.bottom + kDialogInsets.top + kDialogInsets.bottom;
  RECT area = CentreArea(parent);
  // In an area from 0 to 640 a width of 240 gives left 200, while a width of 700 would give -30
  // and is held at 0.
  int left = std::max(0, area.left + (area.right - area.left - width) / 2);
  int top = std::max(0, area.top + (area.bottom - area.top - height) / 2);
  // The frame gets no parent even when an owner was passed, since AcceptsInput compares the modal
  // window with a top-level one. The owner only serves for centring.
  if (!Create(0, kDialogClass, tmpl_.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
              RECT{left, top, left + width, top + height}, nullptr, 0)) {
    return -1;
  }
  HWND self = hwnd();
  self->isDialog = true;
  self->ncInsets = kDialogInsets;
  HFONT font = CreateFont(std::max(8, tmpl_.fontSize) * 96 / 72, false);
  // Set before the controls are created, because CreateWindowEx copies the parent's font into each
  // child.
  self->font = font;

  HWND defaultButton = nullptr;
  HWND firstFocus = nullptr;
  for (const DialogItem& item : tmpl_.items) {
    RECT r = MapDialogRect(item.x, item.y, item.cx, item.cy);
    HWND control =
        CreateWindowEx(0, item.className, item.text, item.style | WS_CHILD | WS_VISIBLE, r, self, item.id);
    if (!control) continue;
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    bool isButton = GetClassName(control) == WC_BUTTON;
    if (isButton && (item.style & BS_DEFPUSHBUTTON)) defaultButton = control;
    bool focusable = GetClassName(control) != WC_STATIC && !(item.style & WS_DISABLED);
    if (!firstFocus && focusable) firstFocus = control;
  }

  endedEarly_ = false;
  // When OnInitDialog returns false, the focus stays wherever the subclass put it. Otherwise an
  // enabled default button is preferred to the first focusable control.
  if (OnInitDialog()) SetFocus(defaultButton && IsWindowEnabled(defaultButton) ? defaultButton : firstFocus);

  bool pressed = false;
  auto pressDefault = [&]() {
    if (defaultButton && IsWindowEnabled(defaultButton)) {
      SendMessage(self, WM_COMMAND,
                  MAKEWPARAM(static_cast<unsigned>(GetDlgCtrlID(defaultButton)), BN_CLICKED),
                  reinterpret_cast<LPARAM>(defaultButton));
    }
  };
  // Headless, nobody can click: the default button is pressed once it is enabled.
  auto afterPass = [&]() {
    // The flag limits this to a single press, even when the handler leaves the dialog open.
    if (!pressed && IsHeadless() && defaultButton && IsWindowEnabled(defaultButton)) {
      pressed = true;
      pressDefault();
    }
  };
  // Enter presses the default button, Esc cancels, Tab moves the focus.
  auto filter = [&](const detail::QueuedMessage& m) {
    if (m.msg != WM_KEYDOWN || !IsInside(m.hwnd, self)) return false;
    bool multiline = GetClassName(m.hwnd) == WC_EDIT && (GetWindowStyle(m.hwnd) & ES_MULTILINE);
    if (m.wParam == static_cast<WPARAM>(VK_RETURN) && !multiline) {
      pressDefault();
      return true;
    }
    if (m.wParam == static_cast<WPARAM>(VK_ESCAPE)) {
      SendMessage(self, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return true;
    }
    if (m.wParam == static_cast<WPARAM>(VK_TAB)) {
      std::vector<HWND> stops;
      for (HWND c : self->children) {
        if (GetClassName(c) != WC_STATIC && IsWindowEnabled(c) && IsWindowVisible(c)) stops.push_back(c);
      }
      if (!stops.empty()) {
        auto it = std::find(stops.begin(), stops.end(), GetFocus());
        // The end test must come before ++it, as an end iterator can't be advanced. With stops A,
        // B and C, focus on B moves to C, while focus on C or outside the list goes to A.
        SetFocus(it == stops.end() || ++it == stops.end() ? stops.front() : *it);
      }
      return true;
    }
    return false;
  };
  int result = earlyResult_;
  // If OnInitDialog has already ended the dialog, or its window is gone, the loop is skipped and
  // the early result stands.
  if (!endedEarly_ && hwnd()) {
    running_ = true;
    result = detail::RunModalLoopWith(self, afterPass, filter);
    running_ = false;
  }
  if (hwnd()) DestroyWindow(hwnd());
  DeleteFont(font);
  return result;
}

void Dialog::EndDialog(int result) {
  if (!hwnd()) return;
  // Before the loop runs, for instance in OnInitDialog, the result is only noted for DoModal to
  // pick up. Neither path destroys the window; DoModal does that afterwards.
  if (running_) {
    EndModalLoop(hwnd(), result);
  } else {
    endedEarly_ = true;
    earlyResult_ = result;
  }
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      int code = HIWORD(wParam);
      auto control = reinterpret_cast<HWND>(lParam);
      if (code == static_cast<int>(BN_CLICKED) && id == IDOK) {
        // A click naming a disabled OK button is swallowed; a command without a control goes
        // through.
        if (!control || IsWindowEnabled(control)) OnOK();
        return 0;
      }
      if (code == static_cast<int>(BN_CLICKED) && id == IDCANCEL) {
        OnCancel();
        return 0;
      }
      if (OnCommand(id, code, control)) return 0;
      break;
    }
    case WM_TIMER: OnTimer(static_cast<UINT>(wParam)); return 0;
    default: break;
  }
  return Default(msg, wParam, lParam);
}

bool Dialog::OnInitDialog() { return true; }
void Dialog::OnOK() { EndDialog(IDOK); }
void Dialog::OnCancel() { EndDialog(IDCANCEL); }
bool Dialog::OnCommand(int, int, HWND) { return false; }
void Dialog::OnTimer(UINT) {}

// ---- Message boxes -------------------------------------------------------------------

namespace {

test::MessageBoxSink& Sink() {
  static test::MessageBoxSink sink;
  return sink;
}

// Display width of a CP949 line in characters (a two-byte character counts twice).
int LineColumns(const std::string& text) {
  // "ab\r\ncdef" gives 4: the carriage return isn't counted, and the last line is compared on
  // return because no newline closes it.
  int widest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      widest = std::max(widest, current);
      current = 0;
    } else if (c != '\r') {
      ++current;
    }
  }
  return std::max(widest, current);
}

class MessageBoxDialog : public Dialog {
 public:
  using Dialog::Dialog;
  bool OnCommand(int id, int code, HWND) override {
    if (code == static_cast<int>(BN_CLICKED) && (id == IDYES || id == IDNO)) {
      EndDialog(id);
      return true;
    }
    return false;
  }
};

// The button a box answers with when nobody chooses.
int DefaultMessageBoxButton(UINT type) {
  bool second = (type & MB_DEFBUTTON2) != 0;
  switch (type & 0x0F) {
    case MB_OKCANCEL: return second ? IDCANCEL : IDOK;
    case MB_YESNO: return second ? IDNO : IDYES;
    default: return IDOK;
  }
}

// Answers a box without showing it when the sink or a headless run decides;
// 0 when the box must be shown.
int MessageBoxPreempt(const char* text, const char* caption, UINT type) {
  test::NoteRunEvent("box", Cp949ToUtf8(caption ? caption : "") + " | " + Cp949ToUtf8(text ? text : ""));
  if (Sink()) {
    // The sink gets the text unconverted, unlike the log lines. 0 declines, and any other value
    // becomes the answer as it is.
    int answer = Sink()(test::MessageBoxRecord{caption ? caption : "", text ? text : "", type});
    if (answer != 0) return answer;
  }
  if (IsHeadless()) {
    std::string line =
        "messagebox: " + Cp949ToUtf8(caption ? caption : "") + " | " + Cp949ToUtf8(text ? text : "");
    std::string oneLine;
    for (char c : line) {
      if (c == '\r') continue;
      oneLine += (c == '\n') ? std::string("\\n") : std::string(1, c);
    }
    std::fprintf(stderr, "%s\n", oneLine.c_str());
    std::fflush(stderr);
    return DefaultMessageBoxButton(type);
  }
  return 0;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  if (int answer = MessageBoxPreempt(text, caption, type)) return answer;

  std::string body = text ? text : "";
  int lines = 1 + static_cast<int>(std::count(body.begin(), body.end(), '\n'));
  // Dialog units: about 4 per column of text, 9 per line.
  int textWidth = std::clamp(LineColumns(body) * 4 + 8, 120, 360);
  // One line of 10 columns: the width 10 * 4 + 8 = 48 is raised to 120 and the height is 13,
  // making the dialog 136 by 51 units. The extra 38 are 8 above the text, 8 below it, 14 for the
  // buttons and 8 under them.
  int textHeight = lines * 9 + 4;
  DialogTemplate tmpl{caption ? caption : "", "", 10, textWidth + 16, textHeight + 38, {}};
  tmpl.items.push_back(DialogItem{WC_STATIC, body.c_str(), -1, SS_LEFT, 8, 8, textWidth, textHeight});

  std::vector<std::pair<int, const char*>> buttons;
  switch (type & 0x0F) {
    case MB_OKCANCEL: buttons = {{IDOK, "확인"}, {IDCANCEL, "취소"}}; break;
    case MB_YESNO: buttons = {{IDYES, "예"}, {IDNO, "아니오"}}; break;
    default: buttons = {{IDOK, "확인"}}; break;
  }
  int defaultId = DefaultMessageBoxButton(type);
  constexpr int kButtonWidth = 50, kGap = 6;
  int total = static_cast<int>(buttons.size()) * kButtonWidth + (static_cast<int>(buttons.size()) - 1) * kGap;
  // OK and Cancel take 2 * 50 + 6 = 106 units, so in a dialog 136 wide they start at 15 and 71.
  int x = (tmpl.cx - total) / 2;
  for (auto [id, label] : buttons) {
    DWORD style = (id == defaultId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    tmpl.items.push_back(DialogItem{WC_BUTTON, label, id, style, x, textHeight + 16, kButtonWidth, 14});
    x += kButtonWidth + kGap;
  }
  MessageBoxDialog box(tmpl);
  int result = box.DoModal(owner);
  // DoModal returns -1 when the frame can't be created; the box then gets its default answer.
  if (result <= 0) return defaultId;
  // Esc (or closing) answers a box without a Cancel button with its other answer.
  if (result == IDCANCEL && (type & 0x0F) == MB_OK) return IDOK;
  if (result == IDCANCEL && (type & 0x0F) == MB_YESNO) return IDNO;
  return result;
}

namespace test {
void SetMessageBoxSink(MessageBoxSink sink) { Sink() = std::move(sink); }
}  // namespace test

}  // namespace plat
