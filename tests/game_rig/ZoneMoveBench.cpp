// Speed of a zone move through the normal game host's real exports, headless,
// with the built map, cursor, message box and screen view (stand-ins for the rest): from
// the arrival of the server's MsgZoneMove to the end of the first frame drawn
// on the new map (the map reload with its loading screens, then one frame).
// The test clock is used, so the fades and animations cost no waiting.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "AudioDll/AudioDll.h"
#include "BenchWorld.h"
#include "GameFolder.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

using game_rig::fs::path;

std::vector<BYTE> ZoneMoveFrame(int zoneX, const char* map) {
  std::vector<BYTE> f{0xF1, 0, 0x22, static_cast<BYTE>(zoneX), 0, 0, 0, 65, 0, 110, 0};
  for (const char* c = map; *c; ++c) f.push_back(static_cast<BYTE>(*c));
  f.push_back(0);
  f.push_back(0xF2);
  f[1] = static_cast<BYTE>(f.size());
  return f;
}

void BM_ZoneMoveToFirstFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
  const game_rig::BenchWorld world =
      game_rig::OpenBenchWorld("zone-move-bench", width, height, {"map", "cursor", "prompt", "screenview"});
  SharedGameContext& context = *world.context;
  HWND main = world.main;
  const path& folder = world.folder;

  HMODULE host = plat::LoadLibrary(".\\Dlls\\GamePlugins\\FieldHostDll.dll");
  auto initialize = plat::GetProc<PluginInitializeFn>(host, kGameHostExports.initialize);
  auto destroy = plat::GetProc<PluginDllDestroyFn>(host, kGameHostExports.dllDestroy);
  auto protocol = plat::GetProc<PluginGetProtocolFn>(host, kGameHostExports.getProtocol);
  auto play = plat::GetProc<PluginDoPlayFn>(host, kGameHostExports.doPlay);
  if (!initialize || !destroy || !protocol || !play) {
    state.SkipWithError("the host cannot be loaded");
    return;
  }
  initialize(main, &context, host);
  std::vector<BYTE> answer{0xF1, 0x0C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2};
  protocol(answer.data(), static_cast<int>(answer.size()));
  play();

  const std::vector<BYTE> moves[2] = {ZoneMoveFrame(1, "A0100"), ZoneMoveFrame(0, "A0000")};
  int n = 0;
  for (auto _ : state) {
    std::vector<BYTE> frame = moves[n++ % 2];
    protocol(frame.data(), static_cast<int>(frame.size()));
    play();
  }
  destroy();
  plat::FreeLibrary(host);
  plat::test::SetMessageBoxSink(nullptr);
  plat::test::ResetWindows();
  plat::test::UseRealClock();
  game_rig::fs::current_path(game_rig::fs::temp_directory_path());
  game_rig::fs::remove_all(folder);
}
BENCHMARK(BM_ZoneMoveToFirstFrame)->Arg(800)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
