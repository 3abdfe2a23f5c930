// Test hooks of the platform layer: a clock that tests advance, the sink of
// message boxes, injected input and captured program starts.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// ---- Programs ----------------------------------------------------------------------
// When set, StartProgram reports the resolved path here instead of starting it.
using ProgramStarter = std::function<bool(const std::string& resolvedPath)>;
PLATFORM_API void SetProgramStarter(ProgramStarter starter);
// When set, OpenWebAddress hands an accepted address here (display or not)
// instead of starting the browser.
using BrowserOpener = std::function<bool(const std::string& url)>;
PLATFORM_API void SetBrowserOpener(BrowserOpener opener);

// ---- Loop --------------------------------------------------------------------------
// Runs the message loop (with the application's idle handler when one runs)
// until `done` returns true or `timeoutMs` of real time pass; true when done.
PLATFORM_API bool RunLoopUntil(const std::function<bool()>& done, DWORD timeoutMs);

// Destroys every window, timer, posted message and registered socket, and
// resets the focus and input state, so that tests start alike.
PLATFORM_API void ResetWindows();

}  // namespace plat::test
