// The event room list's handling of the server's room frames and of the
// mouse, through the screen's exports with no graphics or sound library:
// the input is a stream of frames (FuzzSupport.h); at each gap the screen
// draws a frame after the mouse did what the gap's next three bytes say
// (0 move, 1 press, 2 release, 3 all three; then x / 4 and y / 3).
#include <cstdint>

#include "FuzzSupport.h"
#include "ScreenKit/ScreenEntries.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

PLUGIN_EXPORT int DllInitialize(HWND mainWindow, SharedGameContext* context);
PLUGIN_EXPORT int DllDestroy();
PLUGIN_EXPORT int DllGetProtocol(const BYTE* frame);
PLUGIN_EXPORT int DllDoPlay();
PLUGIN_EXPORT int DllGetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

void Mouse(BYTE what, int x, int y) {
  plat::test::InjectMouseMove(x, y);  // the cursor's place; there is no window to tell
  const LPARAM at = MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y));
  if (what % 4 == 0 || what % 4 == 3) DllGetWindowMessage(WM_MOUSEMOVE, 0, at);
  if (what % 4 == 1 || what % 4 == 3) DllGetWindowMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  if (what % 4 == 2 || what % 4 == 3) DllGetWindowMessage(WM_LBUTTONUP, 0, at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StartQuietOnTestClock();
  static SharedGameContext context;
  DllInitialize(nullptr, &context);
  ForEachFrame(
      data, size,
      [&](std::size_t at) {
        if (at + 3 <= size) Mouse(data[at], data[at + 1] * 4, data[at + 2] * 3);
        plat::test::AdvanceClock(40);
        DllDoPlay();
      },
      [&](const BYTE* frame) { DllGetProtocol(frame); });
  DllDestroy();
  // What the screen posted (its leaving) goes.
  plat::PumpMessages();
  return 0;
}
