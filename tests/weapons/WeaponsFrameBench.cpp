// Speed of a battle frame through the normal game host's real exports,
// headless, with the built map, cursor, message box, other players and
// weapons (stand-ins for the rest), on the sample map at 1024x768 with the
// software renderer: 50 rivals, and shots, beams, energy rounds, bombs and
// missile salvos fired so that about 300 projectiles are in flight with
// their flashes, trails and explosions. Reports the 99th percentile of the
// frame time.
// Also: the hit tests of a projectile that enters a cell cost the same with
// 10, 50 or 200 players on the map (only the entered cell's list is walked).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <thread>  // the clocks (<chrono> does not build with the CP949 execution charset)
#include <vector>

#include "BenchFrames.h"
#include "BenchHost.h"
#include "BenchWorld.h"
#include "GameFolder.h"
#include "RobotDll/RobotEntries.h"
#include "WeaponManager.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/PluginEntries.h"
#include "tervalune/SharedGameContext.h"

namespace {

using namespace game_rig::bench;

struct Place {
  int x, y, direction;
};
// The relayed fire action of `id` at its place: a shot of right weapon
// `part` or a bomb of kind `part`.
Bytes Fire(std::uint32_t id, const Place& at, BYTE kind, std::uint16_t part) {
  Bytes p;
  Put(p, id, 4);
  Put(p, static_cast<std::uint32_t>(at.x), 2);
  Put(p, static_cast<std::uint32_t>(at.y), 2);
  p.push_back(static_cast<BYTE>(at.direction));
  p.push_back(1);
  p.push_back(kind);
  Put(p, part, 2);
  Put(p, 0, 4);
  Put(p, 1, 4);  // damage
  p.push_back(0);
  p.push_back(2);   // speed index: 0.14 pixel per ms of the sample table, times 4
  p.push_back(25);  // 2.5 s
  p.push_back(0);
  return Frame(4, p);
}

void BM_BattleFrame300Projectiles(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768, kRivals = 50;
  const game_rig::BenchWorld world = game_rig::OpenBenchWorld(
      "weapons-bench", kWidth, kHeight, {"map", "cursor", "prompt", "rivals", "weapons"});
  world.context->characterData.Init(1);
  world.context->characterData.LoadDefault();
  game_rig::BenchHost host;
  if (!host.Open(world, state)) return;
  const POINT own = host.OwnPlace();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> spread(-420, 420), direction(0, 35);
  auto place = [&](int centre) { return std::max(0, centre + spread(random)); };
  std::vector<Place> places(kRivals + 1);
  auto move = [&](std::uint32_t id) {
    places[id] = {place(own.x), place(own.y), direction(random)};
    host.Deliver(Move(id, places[id].x, places[id].y, places[id].direction));
  };
  for (std::uint32_t id = 1; id <= kRivals; ++id) {
    host.Deliver(Enter(id, 1, 0xFFFF, 0, false));  // a gun
    move(id);
  }
  host.Frames(30);
  // Twelve a frame for at most 2.5 s of flight: 300 or more in flight once
  // the first have ended (at their range, or on walls and robots), with some
  // 1300 effects; counted by hand when the figures were taken.
  constexpr int kFiredPerFrame = 12;
  const std::pair<BYTE, std::uint16_t> arms[] = {{5, 1}, {5, 3}, {5, 4}, {5, 2}, {5, 1}, {7, 0},
                                                 {5, 3}, {7, 1}, {5, 4}, {7, 3}, {5, 1}, {7, 5}};
  std::uint32_t shooter = 1;
  std::size_t arm = 0;
  auto fireSome = [&] {
    for (int i = 0; i < kFiredPerFrame;
         ++i, shooter = shooter % kRivals + 1, arm = (arm + 1) % std::size(arms))
      host.Deliver(Fire(shooter, places[shooter], arms[arm].first, arms[arm].second));
  };
  for (int i = 0; i < 80; ++i) {
    fireSome();
    host.Frames(1);
  }
  for (auto _ : state) {
    fireSome();
    move(shooter);
    host.TimedFrame();
  }
  host.Report(state);
}
BENCHMARK(BM_BattleFrame300Projectiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);

// A projectile entering a new cell: its object and map tests, with `players`
// ids registered over a 200 x 200 cell map.
void BM_ProjectileEntersACell(benchmark::State& state) {
  constexpr int kCells = 200;
  std::vector<MapCell> cells(kCells * kCells);
  std::vector<MapCellState> states(kCells * kCells);
  std::vector<std::unique_ptr<MapCellNode>> nodes;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> cell(0, kCells - 1);
  for (std::uint32_t id = 1; id <= static_cast<std::uint32_t>(state.range(0)); ++id) {
    MapCellState& s =
        states[static_cast<std::size_t>(cell(random)) * kCells + static_cast<std::size_t>(cell(random))];
    nodes.push_back(std::make_unique<MapCellNode>(MapCellNode{id, s.first}));
    s.first = nodes.back().get();
  }
  MapLayerSize size{kCells, kCells};
  MapHeader header{"NuroMap", 0, 1, &size, 0};
  munitions::CWeaponManager manager(munitions::BaseVariant());
  manager.SetMapInfo(&header, cells.data(), states.data());
  ProjectileRecord shot{};
  shot.state = kProjectileShot;
  shot.ownerId = 0xFFFFu;
  for (auto _ : state) {
    shot.x = cell(random) * 32;
    shot.y = cell(random) * 32;
    shot.cellX = shot.cellY = -1;
    benchmark::DoNotOptimize(manager.CheckCell(&shot));
  }
}
BENCHMARK(BM_ProjectileEntersACell)->Arg(10)->Arg(50)->Arg(200);

}  // namespace
