// Speed of a battle frame with 50 other players, through the normal game
// host's real exports, headless, with the built map, cursor, message box and
// other players (stand-ins for the rest), on the sample map at 1024x768 with
// the software renderer. The rivals glide, some swing swords, some are
// beginners with shields. Reports the 99th percentile of the frame time.
// Also: finding the players near a projectile through the cell lists costs
// the same with 10 or 400 players on the map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>  // the clocks (<chrono> does not build with the CP949 execution charset)
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "BenchFrames.h"
#include "BenchHost.h"
#include "BenchWorld.h"
#include "GameFolder.h"
#include "RivalsManager.h"
#include "RobotDll/RobotEntries.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

using namespace game_rig::bench;

void BM_BattleFrame50Rivals(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768, kRivals = 50;
  const game_rig::BenchWorld world =
      game_rig::OpenBenchWorld("rivals-bench", kWidth, kHeight, {"map", "cursor", "prompt", "rivals"});
  world.context->characterData.Init(1);
  world.context->characterData.LoadDefault();
  game_rig::BenchHost host;
  if (!host.Open(world, state)) return;
  const POINT own = host.OwnPlace();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> spread(-420, 420), direction(0, 35);
  auto place = [&](int centre) { return std::max(0, centre + spread(random)); };
  for (std::uint32_t id = 1; id <= kRivals; ++id) {
    host.Deliver(Enter(id, id % 3 == 0 ? 0xFFFF : id % 2, id % 4 == 0 ? 2 : 0xFFFF,
                       static_cast<std::int32_t>(id * 37 % 400) - 200, id % 7 == 0));
    host.Deliver(Move(id, place(own.x), place(own.y), direction(random)));
  }

  std::uint32_t next = 1;
  for (auto _ : state) {
    // A few rivals report a new place each frame, as the server relays them.
    for (int i = 0; i < 5; ++i, next = next % kRivals + 1)
      host.Deliver(Move(next, place(own.x), place(own.y), direction(random)));
    host.TimedFrame();
  }
  host.Report(state);
}
BENCHMARK(BM_BattleFrame50Rivals)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// The ids registered in the cell of a projectile: the list of one cell.
void BM_PlayersNearAProjectile(benchmark::State& state) {
  constexpr int kCells = 200;
  std::vector<MapCellState> states(kCells * kCells);
  rivals::CellRegistry cells;
  cells.SetMap(states.data(), kCells, kCells);
  std::mt19937 random(3);
  std::uniform_int_distribution<int> cell(0, kCells - 1);
  for (std::uint32_t id = 1; id <= static_cast<std::uint32_t>(state.range(0)); ++id)
    cells.Register(id, cell(random), cell(random));
  std::uint32_t found = 0;
  for (auto _ : state) {
    const MapCellState& s =
        states[static_cast<std::size_t>(cell(random)) * kCells + static_cast<std::size_t>(cell(random))];
    for (const MapCellNode* n = s.first; n; n = n->next) found += n->objectId;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlayersNearAProjectile)->Arg(10)->Arg(50)->Arg(400);

}  // namespace
