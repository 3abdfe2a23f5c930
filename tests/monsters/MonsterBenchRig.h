// What the monster benchmarks run in: the test clock, an 800x600 main
// window, the graphics library drawing headless and the neighbours'
// stand-in as host, robot, weapons and sound library (the own robot at
// `own`, drawn at (370, 270)), and the shared context that names them.
#pragma once

#include "BlitDll/BlitDll.h"
#include "BuildPaths.h"
#include "MobNeighbours.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace monsters_bench {

struct MonsterBenchRig {
  explicit MonsterBenchRig(POINT own) {
    plat::test::UseManualClock(100000);
    plat::test::SetMessageBoxSink([](const plat::test::MessageBoxRecord&) { return IDOK; });
    plat::display::SetMode(800, 600, false);
    plat::RegisterClass("MonsterBenchFrame", &plat::DefWindowProc);
    main = plat::CreateWindowEx(0, "MonsterBenchFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                nullptr, 0);
    plat::SetMainWindow(main);
    blit = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    neighbours = plat::LoadLibrary(build_paths::kMobNeighbours);
    if (!blit || !neighbours) return;
    BIND_EXPORT(blit, BlitDllInitDirectDraw)(main, 1, nullptr);
    BIND_EXPORT(blit, BlitDllInitBaseDirect2D)(800, 600, RECT{0, 0, 800, 600});
    BIND_EXPORT(neighbours, MobNeighboursReset)(neighbours);
    MobNeighbourState* n = BIND_EXPORT(neighbours, MobNeighboursState)();
    n->own = own;
    n->anchor = POINT{370, 270};
    context.hBlitDll = blit;
    context.hAudioDll = neighbours;
    context.screenWidth = 800;
    context.screenHeight = 600;
    context.viewRect = RECT{0, 0, 800, 600};
  }
  ~MonsterBenchRig() {
    if (neighbours) plat::FreeLibrary(neighbours);
    if (blit) plat::FreeLibrary(blit);
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::UseRealClock();
  }
  MonsterBenchRig(const MonsterBenchRig&) = delete;
  MonsterBenchRig& operator=(const MonsterBenchRig&) = delete;

  bool Ready() const { return blit && neighbours; }

  HWND main = nullptr;
  HMODULE blit = nullptr, neighbours = nullptr;
  SharedGameContext context;
};

}  // namespace monsters_bench
