// Speed of the monsters' share of a solo frame: the family manager's local
// frame (MSoloMobDllPlay) with 100 live monsters of three species chasing
// the own robot over a free 128 × 128 map, drawn by the graphics library at
// 800x600, headless. Reports the 99th percentile of the call's time (the
// median of five rounds).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>  // the clocks (<chrono> does not build with the CP949 execution charset)
#include <vector>

#include "MonsterBenchRig.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"

namespace {

void BM_SoloFrame100Monsters(benchmark::State& state) {
  constexpr int kCells = 128;
  monsters_bench::MonsterBenchRig rig(POINT{2000, 2000});
  HMODULE family = plat::LoadLibrary(".\\Dlls\\MissionPlugins_Solo1\\SoloCreep_CoyoteFamilyDll.dll");
  if (!rig.Ready() || !family) {
    state.SkipWithError("the graphics library, the neighbours or the family manager is missing");
    return;
  }
  MapLayerSize layer{kCells, kCells};
  MapHeader header{"NuroMap", 0, 1, &layer, 0};
  std::vector<MapCell> cells(kCells * kCells);
  std::vector<MapCellState> states(kCells * kCells);
  std::vector<BYTE> blocks(kCells * kCells, 0);
  BIND_EXPORT(family, MSoloMobDllInitialize)(&rig.context, rig.main, rig.neighbours);
  BIND_EXPORT(family, MSoloMobDllSetMapInfo)(&header, cells.data(), states.data());
  BIND_EXPORT(family, MSoloMobDllSetCrashBlock)(blocks.data());
  BIND_EXPORT(family, MSoloMobDllInitializeAfter)();
  BIND_EXPORT(family, MSoloMobDllSetMobAIPlayMode)(1);
  std::int32_t own[2] = {2000, 2000};
  // 49 Coyotes, 49 Xauhquis and 2 Licues round the robot.
  std::vector<MobSpawnRequest> requests;
  requests.reserve(100);
  for (int i = 0; i < 100; ++i) {
    MobSpawnRequest r{};
    r.roamingArea = {0, 0, kCells, kCells};
    r.cellX = 50 + (i % 10) * 3;
    r.cellY = 50 + (i / 10) * 3;
    r.data.spawn.spawnWord = i < 49 ? kMobCoyote : i < 98 ? kMobXauhqui : kMobLicue;
    requests.push_back(r);
    BIND_EXPORT(family, MSoloMobDllCreateMob)(&requests.back(), own);
  }
  auto play = BIND_EXPORT(family, MSoloMobDllPlay);
  std::vector<double> frameMs;
  for (auto _ : state) {
    plat::test::AdvanceClock(34);
    const auto start = std::chrono::steady_clock::now();
    play();
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    BIND_EXPORT(rig.blit, BlitDllClearPreviousAll)();
  }
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) {
    state.counters["p50_ms"] = frameMs[frameMs.size() / 2];
    state.counters["p99_ms"] = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
  }
  BIND_EXPORT(family, MSoloMobDllDestroy)();
  plat::FreeLibrary(family);
}
// Five rounds: the median of their 99th percentiles stands against a busy machine.
BENCHMARK(BM_SoloFrame100Monsters)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
