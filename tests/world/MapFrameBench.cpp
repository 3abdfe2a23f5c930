// A frame of the field's map alone at 1024 x 768 with the software
// renderer: the base map build drawing the sample zone (0, 0) (three layers,
// animated water, beacons and gates, minerals) while the robot moves across
// it. Reports the mean and the 99th percentile of a frame (clear + map).
// Run from anywhere: build-dir/tests/world/world_map_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BuildPaths.h"
#include "TerrainDll/TerrainEntries.h"
#include "WorldStandIn.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace {

// <chrono> does not compile for the CP949 execution character set.
double NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

void MapFrame(benchmark::State& state) {
  std::filesystem::current_path(build_paths::kGameDir);
  HMODULE blit = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  HMODULE map = plat::LoadLibrary(".\\Dlls\\GamePlugins\\TerrainDll.dll");
  HMODULE standIn = plat::LoadLibrary(build_paths::kWorldStandIn);
  if (!blit || !map || !standIn) {
    state.SkipWithError("the graphics library, the map or the stand-in is missing");
    return;
  }
  SharedGameContext context;
  context.hBlitDll = blit;
  context.screenWidth = 1024;
  context.screenHeight = 768;
  context.viewRect = RECT{0, 0, 1024, 768};
  BIND_EXPORT(blit, BlitDllInitDirectDraw)(nullptr, 1, nullptr);
  BIND_EXPORT(blit, BlitDllInitBaseDirect3D)(1024, 768, context.viewRect);
  auto clear = BIND_EXPORT(blit, BlitDllClearPreviousAll);
  auto place = BIND_EXPORT(standIn, WorldStandInSetup);
  place(standIn, POINT{3000, 3000}, POINT{}, POINT{});
  BIND_EXPORT(map, MapMDllInitialize)(&context, standIn);
  BIND_EXPORT(map, MapMDllLoadMap)(".\\map\\A0000.min", ".\\map\\A0000.bit", ".\\map\\A0000.map");
  BIND_EXPORT(map, MapMDllSetViewRect)(&context.viewRect);
  auto draw = BIND_EXPORT(map, MapMDllDrawMap);

  std::vector<double> frameMs;
  int step = 0;
  for (auto _ : state) {
    // Walk diagonally so that the scroll and the visible cells change.
    ++step;
    place(standIn, POINT{2000 + (step * 7) % 6000, 2000 + (step * 5) % 6000}, POINT{}, POINT{});
    const double start = NowMs();
    clear();
    draw();
    frameMs.push_back(NowMs() - start);
  }
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) {
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
    state.counters["median_ms"] = frameMs[frameMs.size() / 2];
  }
  BIND_EXPORT(map, MapMDllDestroy)();
}
BENCHMARK(MapFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
