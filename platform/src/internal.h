// Shared state of the platform library's parts (not installed, not for modules).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/system.h"
#include "platform/window.h"

struct PlatBrush {
  COLORREF color;
};

struct PlatFont {
  int height;
  bool bold;
};

namespace plat::detail {

// State of a built-in control (edit, list box, ...), owned by its window.
struct ControlState {
  virtual ~ControlState() = default;
};

}  // namespace plat::detail

struct PlatWindow {
  std::string className;
  std::string text;  // CP949
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};  // in the parent's client coordinates (screen for top-level windows)
  HWND parent = nullptr;
  std::vector<HWND> children;  // in creation order (later ones drawn on top)
  int id = 0;
  plat::WNDPROC proc = nullptr;
  void* userData = nullptr;
  HFONT font = nullptr;
  bool destroying = false;
  // Set for dialogs and message boxes: drawn over the main window.
  bool isDialog = false;
  // Frame around the client area of a top-level window (caption, border).
  RECT ncInsets{};
  // The window object attached to this window, if any.
  plat::Window* object = nullptr;
  std::unique_ptr<plat::detail::ControlState> control;
};

namespace plat::detail {

// ---- windows.cpp ----
bool IsLiveWindow(HWND hwnd);
// Top-level windows in creation order (dialogs and boxes after the main window).
std::vector<HWND> TopLevelWindows();
// Screen rectangle of a window (offsets of its parents added).
RECT ScreenRect(HWND hwnd);
// Child window under the screen point (deepest visible, enabled or not), or the
// top-level window itself; null when the point lies outside.
HWND ChildFromPoint(HWND topLevel, POINT screen);
// The window that has the modal loop running, innermost first; null when none.
HWND CurrentModalWindow();
// True when input may reach `hwnd` (not blocked by a modal window).
bool AcceptsInput(HWND hwnd);
// The top-level window that `hwnd` belongs to.
HWND TopLevelOf(HWND hwnd);
// Screen position of a window's client area (left, top; right/bottom unused).
RECT ClientOriginRect(HWND hwnd);
// Destroys every window and clears focus and main window (tests).
void ResetWindowState();

// ---- loop.cpp ----
// Wakes the loop from another thread (PostMessage does this itself).
void WakeLoop();
// True on the thread that runs the loop and owns the window.
bool OnUiThread();
// Asks the program to end as the window's close button does: WM_CLOSE to the
// main window, else Cancel to the modal dialog. False when neither is there.
bool AskToClose();
// CloseRequested: an end signal, WM_CLOSE for the main window or the real
// window's close waits for the loop.
bool CloseWaiting();
// Marks the screen as changed: the next pass of the loop redraws it.
void ScreenChanged();
// True (once) when the screen changed since the last call: UiRender redraws then.
bool TakeScreenChanged();
// Drops posted messages and timers of a window that is being destroyed.
void ForgetWindow(HWND hwnd);
// Runs a nested loop until EndModalLoop(hwnd); `afterPass` runs after each
// pass, `filter` sees each posted message first and returns true to swallow it.
struct QueuedMessage {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
int RunModalLoopWith(HWND hwnd, const std::function<void()>& afterPass,
                     const std::function<bool(const QueuedMessage&)>& filter);

// ---- ui.cpp (the SDL window and its input), control_*.cpp, composition.cpp ----
// Moves SDL events into the queue as window messages (keys, mouse, text,
// window activation and close). Called by the loop on every pass.
void UiPumpEvents();
// Whether the real window's close button has been pressed and the event
// waits to be moved into the queue.
bool UiCloseWaiting();
// File descriptor that becomes readable when the display has events, or -1
// (the loop then waits at most 10 ms at a time while a window is shown).
int UiEventFd();
// Redraws the real window when ScreenChanged was called since the last time.
void UiRender();
// Shows a frame just presented in the real window at once, as a screen
// shows what is written to it: the game presents from loops of its own
// (result screens, counts, animations, loading) while the loop waits.
void UiShowPresent();
// Sleep on the loop's thread while a window is open: the window is drawn
// again when uncovered or resized and the window manager's pings are
// answered; input and the close request wait in SDL's queue for the loop.
// False when there is no window to serve (then Sleep only sleeps).
bool UiSleep(DWORD ms);
// Creates the control state of a built-in class on WM_CREATE and gives the
// built-in class procedures.
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT WebViewProc(HWND, UINT, WPARAM, LPARAM);
// Composes the kept frame, the controls, dialogs and boxes into `out`.
void Compose(display::Image* out);
// The same into rows `top` to `bottom` (excluded) of `pixels`: `width` x
// `height`, `width` pixels a row; the other rows are left as they are.
void ComposeInto(std::uint32_t* pixels, int width, int height, int top, int bottom);
// Where controls and dialogs are drawn over the presented frame (empty when
// nothing is): outside it the picture is the frame itself.
RECT OverlayBounds();

// ---- input.cpp: key and mouse state kept for GetAsyncKeyState / GetCursorPos ----
// Forgets every held key and button (the window lost the keyboard; tests start anew).
void ReleaseAllKeys();

// ---- net_loop.cpp: sockets watched by the loop ----
struct PollItem {
  int fd;
  short events;
};
// File descriptors the loop waits on, and what to do when they are ready.
void NetCollectPollFds(std::vector<PollItem>* out);
// Called with the `revents` for each collected fd; posts the notices.
void NetOnReady(int fd, short revents);
// Forgets every registration (tests).
void NetReset();

// ---- input_script.cpp: timed input from TERVALUNE_INPUT_SCRIPT ----
// Plays the lines that are due; called on every pass of the loop.
void InputScriptPass();
// True while lines remain: the loop then wakes at least every 10 ms.
bool InputScriptPending();

// ---- clock.cpp ----
bool ManualClockInUse();

// ---- files.cpp ----
// Sets the text GetLastErrorText returns on this thread.
void SetLastErrorText(std::string text);
// Equality with ASCII letters folded; the two bytes of a CP949 character are
// compared as they are (its second byte may look like an ASCII letter).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Replaces the file at `path` (a resolved path) with `bytes` through a
// temporary file in the same folder, so readers see the old or the new file.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// ---- text.cpp ----
// The longest prefix of `text` of at most `maxBytes` bytes that does not end
// inside a two-byte CP949 character.
std::size_t Cp949FitLength(std::string_view text, std::size_t maxBytes);

}  // namespace plat::detail
