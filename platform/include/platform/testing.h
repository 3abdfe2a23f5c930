// Test hooks of the platform layer: a clock that tests advance, the sink of
// message boxes, injected input and captured program starts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/types.h"

namespace plat::test {

// ---- Clock --------------------------------------------------------------------
// From now on GetTickCount returns `start` plus what AdvanceClock added, and
// Sleep advances this clock instead of blocking.
PLATFORM_API void UseManualClock(DWORD start);
PLATFORM_API void AdvanceClock(DWORD ms);
PLATFORM_API void UseRealClock();

// ---- Message boxes ------------------------------------------------------------
struct MessageBoxRecord {
  std::string caption;  // CP949
  std::string text;     // CP949
  UINT type = 0;
};
// Every message box is reported here before it is shown. The sink returns the
// button to answer with (IDOK, IDCANCEL, IDYES, IDNO), or 0 to show the box as
// usual (headless: answered with its default button). Null removes the sink.
using MessageBoxSink = std::function<int(const MessageBoxRecord&)>;
PLATFORM_API void SetMessageBoxSink(MessageBoxSink sink);

// ---- Input ----------------------------------------------------------------------
// Injected as if the user acted on the main window; coordinates are logical
// picture pixels. Text is UTF-8 from the input method, delivered as CP949.
PLATFORM_API void InjectKey(int virtualKey, bool down, bool alt = false);
PLATFORM_API void InjectMouseMove(int x, int y);
PLATFORM_API void InjectMouseButton(int virtualButton, bool down, int x, int y);
PLATFORM_API void InjectText(const std::string& utf8);
// Puts an input method's events on SDL's event queue, as the system's input
// method would (the loop translates them): the syllable being composed, and
// committed text; both UTF-8. False where SDL's video is not running.
PLATFORM_API bool PushTextEditingEvent(const std::string& utf8);
PLATFORM_API bool PushTextInputEvent(const std::string& utf8);
// Puts a window manager's event for the window on SDL's event queue, as the
// display would: the window uncovered (to be drawn again), or its close
// button pressed. False where no window is open.
enum class WindowEvent { kUncovered, kCloseButton };
PLATFORM_API bool PushWindowEvent(WindowEvent event);

// ---- Run events -----------------------------------------------------------------
// What the `wait` lines of an input script (TERVALUNE_INPUT_SCRIPT) wait for;
// they cost nothing while no script runs. The platform notes "load <module>"
// and "box <caption> | <text>"; a program notes its own (its frames sent and
// received) and each frame it draws.
PLATFORM_API void NoteRunEvent(const char* kind, std::string_view text);
PLATFORM_API void NoteFrameDrawn();
// True once the script played its `end` line: the program then ends the run
// as when its headless time is over.
PLATFORM_API bool RunEndRequested();
// True once after the event that a `picture` line of the script armed has
// happened, even inside a long call of the program: the graphics library
// then saves the next picture it presents.
PLATFORM_API bool TakePictureRequest();

// ---- Programs ----------------------------------------------------------------------
// When set, StartProgram reports the resolved path here instead of starting it.
using ProgramStarter = std::function<bool(const std::string& resolvedPath)>;
PLATFORM_API void SetProgramStarter(ProgramStarter starter);
// When set, OpenWebAddress hands an accepted address here (display or not)
// instead of starting the browser.
using BrowserOpener = std::function<bool(const std::string& url)>;
PLATFORM_API void SetBrowserOpener(BrowserOpener opener);

// ---- Network ------------------------------------------------------------------
// From now on this process stands for the host at `ip` (host order): its own
// address (GetHostAddress) is `ip`, and a socket bound to the any-address is
// bound to `ip` instead, so that several instances of a peer can hold the same
// port on different loopback addresses. 0 goes back to the real host.
PLATFORM_API void UseHostAddress(std::uint32_t ip);

// ---- Audio devices -------------------------------------------------------------
// While test audio is in use, devices opened from then on touch no sound card
// and do not run in real time: StepTestAudio moves `bytes` through every open
// device at once, filling capture buffers from `capture` and handing the bytes
// that output devices play to `playback`, and posts the finished buffers as a
// device would. `notify` is the window the device reports to. A device opened
// before stays as it was.
struct TestAudio {
  std::function<void(HWND notify, BYTE* samples, int length)> capture;
  std::function<void(HWND notify, const BYTE* samples, int length)> playback;
};
PLATFORM_API void UseTestAudio(TestAudio hooks);
PLATFORM_API void UseRealAudio();
PLATFORM_API void StepTestAudio(int bytes);

// ---- The window ----------------------------------------------------------------
// What the real window's texture holds, drawn unscaled and read back (empty
// headless or before the window first drew), and how many times the window
// was presented. A picture that did not change since the last present is not
// presented again.
PLATFORM_API display::Image WindowPicture();
PLATFORM_API std::uint64_t WindowPresentCount();

// ---- Loop --------------------------------------------------------------------------
// Runs the message loop (with the application's idle handler when one runs)
// until `done` returns true or `timeoutMs` of real time pass; true when done.
PLATFORM_API bool RunLoopUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Destroys every window, timer, posted message and registered socket, and
// resets the focus and input state, so that tests start alike.
PLATFORM_API void ResetWindows();

}  // namespace plat::test
