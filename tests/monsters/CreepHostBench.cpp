// Speed of a flood of monster spawns at the generic monster manager: N
// MsgMobSpawn frames with new ids, spread over a 128 × 128 map or all on one
// spot, then one frame of the manager. Reports the time of a spawn (flat in
// N while a spawn costs the same whatever the monsters before it) and of
// the frame.
#include <benchmark/benchmark.h>

#include <thread>  // the clocks (<chrono> does not build with the CP949 execution charset)
#include <vector>

#include "CreepHostDll/CreepHostEntries.h"
#include "MonsterBenchRig.h"
#include "common/ByteOrder.h"
#include "tervalune/Messages.h"

namespace {

constexpr int kCells = 128;

std::vector<BYTE> SpawnFrame(std::uint32_t id, int x, int y) {
  std::vector<BYTE> f(14);
  f[0] = frame::kStart;
  f[1] = 14;
  f[2] = 0x50;
  common::StoreU32(&f[3], id);
  f[7] = kCreepPump;
  common::StoreU16(&f[8], static_cast<std::uint16_t>(x));
  common::StoreU16(&f[10], static_cast<std::uint16_t>(y));
  f[12] = 0;
  f[13] = frame::kEnd;
  return f;
}

// Arguments: the number of spawns; 0 spread over the map, 1 all on one spot.
void BM_SpawnFlood(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool oneSpot = state.range(1) != 0;
  monsters_bench::MonsterBenchRig rig(POINT{2000, 2000});
  HMODULE creep = plat::LoadLibrary(".\\Dlls\\GamePlugins\\CreepHostDll.dll");
  if (!rig.Ready() || !creep) {
    state.SkipWithError("the graphics library, the neighbours or the monster manager is missing");
    return;
  }
  MapLayerSize layer{kCells, kCells};
  MapHeader header{"NuroMap", 0, 1, &layer, 0};
  std::vector<MapCell> cells(kCells * kCells);

  std::vector<std::vector<BYTE>> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const int x = oneSpot ? 2000 : (i * 37) % (kCells * 32 - 64);
    const int y = oneSpot ? 2000 : (i * 91) % (kCells * 32 - 64);
    frames.push_back(SpawnFrame(kMonsterIdBase + 0x10000 + static_cast<std::uint32_t>(i), x, y));
  }
  auto initialize = BIND_EXPORT(creep, CreepHostDllInitialize);
  auto setMap = BIND_EXPORT(creep, CreepHostDllSetMapInfo);
  auto protocol = BIND_EXPORT(creep, CreepHostDllSCProtocol);
  auto draw = BIND_EXPORT(creep, CreepHostDllDraw);
  auto destroy = BIND_EXPORT(creep, CreepHostDllDestroy);
  double spawnMs = 0, frameMs = 0;
  for (auto _ : state) {
    std::vector<MapCellState> states(kCells * kCells);
    initialize(&rig.context, rig.main, rig.neighbours);
    setMap(&header, cells.data(), states.data());
    const auto start = std::chrono::steady_clock::now();
    for (const std::vector<BYTE>& f : frames) protocol(f.data());
    const auto spawned = std::chrono::steady_clock::now();
    plat::test::AdvanceClock(34);
    draw();
    const auto drawn = std::chrono::steady_clock::now();
    spawnMs += std::chrono::duration<double, std::milli>(spawned - start).count();
    frameMs += std::chrono::duration<double, std::milli>(drawn - spawned).count();
    destroy();
  }
  const double rounds = static_cast<double>(state.iterations());
  state.counters["spawns_ms"] = spawnMs / rounds;
  state.counters["ns_per_spawn"] = spawnMs * 1e6 / rounds / count;
  state.counters["frame_ms"] = frameMs / rounds;
  plat::FreeLibrary(creep);
}
BENCHMARK(BM_SpawnFlood)
    ->ArgsProduct({{5000, 20000, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
