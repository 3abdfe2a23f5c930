// The world a benchmark drives outside a test fixture: a game folder of its
// own with the given real families, a main window of the frame's size, and the
// shared context bound to that folder's graphics and sound libraries, the game
// frame built and the sound mixed by hand.
#pragma once

#include <random>
#include <set>
#include <string>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "GameFolder.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace game_rig {

struct BenchWorld {
  SharedGameContext* context;
  HWND main;
  fs::path folder;  // the benchmark removes it at the end
};

inline BenchWorld OpenBenchWorld(const std::string& name, int width, int height,
                                 const std::set<std::string>& built) {
  const fs::path folder =
      fs::temp_directory_path() / ("tervalune-" + name + "-" + std::to_string(std::random_device{}()));
  MakeGameFolder(folder, {}, built);
  fs::current_path(folder);
  plat::test::UseManualClock(100000);
  plat::test::SetMessageBoxSink([](const plat::test::MessageBoxRecord&) { return IDOK; });
  plat::display::SetMode(width, height, false);
  plat::RegisterClass("BenchWorld", plat::DefWindowProc);
  HWND main = plat::CreateWindowEx(0, "BenchWorld", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height},
                                   nullptr, 0);
  plat::SetMainWindow(main);
  static SharedGameContext context;
  context.hBlitDll = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  context.hAudioDll = plat::LoadLibrary(".\\Dlls\\AudioDll.dll");
  BIND_EXPORT(context.hBlitDll, BlitDllInitDirectDraw)(main, 1, nullptr);
  BIND_EXPORT(context.hBlitDll, BlitDllInitBaseDirect2D)(width, height, RECT{0, 0, width, height});
  BIND_EXPORT(context.hAudioDll, AudioDllTestSetManualMixing)(1);
  context.inGame = 1;
  context.screenWidth = width;
  context.screenHeight = height;
  context.viewRect = RECT{0, 0, width, height};
  return BenchWorld{&context, main, folder};
}

}  // namespace game_rig
