// The screen view's share of a battle frame at 1024x768: every panel open
// (item box, detail panel, total map, chat list box), 200 lines in the chat
// log and 50 players on the radar, drawn by the core through the real
// graphics library. Reports the median and the 99th percentile of one
// ScrDllDraw's worth of work; the goal is a p99 under 1 ms.
//   build-dir/tests/hudview/hudview_frame_bench (from anywhere)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>  // brings the clocks (<chrono> does not build for CP949)
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "BuildPaths.h"
#include "CHudView.h"
#include "HudNeighbours.h"

namespace {

void BM_HudFrame(benchmark::State& state) {
  constexpr int kWidth = 1024, kHeight = 768, kPlayers = 50, kChatLines = 200;
  const game_rig::BenchWorld world = game_rig::OpenBenchWorld("hud-bench", kWidth, kHeight, {});
  SharedGameContext& context = *world.context;
  game_rig::fs::create_symlink(build_paths::kHudNeighbours, world.folder / "HudNeighbours.so");
  HMODULE neighbours = plat::LoadLibrary(".\\HudNeighbours.dll");
  if (!neighbours) {
    state.SkipWithError("the neighbours' stand-in cannot be loaded");
    return;
  }
  BIND_EXPORT(neighbours, HudNeighboursReset)(neighbours);
  HudNeighbourState* n = BIND_EXPORT(neighbours, HudNeighboursState)();
  n->own.x = 200 * 32;
  n->own.y = 200 * 32;
  n->anchor = POINT{464, 336};
  n->angle = 7;
  std::vector<UserRecord> players(kPlayers);
  for (int i = 0; i < kPlayers; ++i) {
    players[i] = UserRecord{};
    players[i].id = 100 + i;
    std::snprintf(players[i].name, sizeof players[i].name, "p%d", i);
    players[i].cellX = 170 + (i * 7) % 60;
    players[i].cellY = 175 + (i * 11) % 50;
    players[i].allyMark = i % 3 == 0;
    players[i].next = i + 1 < kPlayers ? &players[i + 1] : nullptr;
  }
  n->head.next = &players[0];
  context.headEnergy = context.headEnergyMax = 300;
  context.bodyEnergy = 40, context.bodyEnergyMax = 500;
  context.armsEnergy = context.armsEnergyMax = 200;
  context.legsEnergy = 10, context.legsEnergyMax = 200;
  context.money = 123456;
  context.minerals = 789;

  auto view = std::make_unique<hudview::CHudView>(hudview::NormalVariant());
  view->Initialize(&context, world.main, neighbours);
  std::vector<MapLayerSize> layers{MapLayerSize{384, 384}};
  MapHeader header{"NuroMap", 0, 1, layers.data(), 0};
  view->SetMapInfo(&header, nullptr, nullptr);
  view->InitializeAfter();
  for (UserRecord& p : players) view->SetNewUser(&p);
  for (int i = 0; i < kChatLines; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "#line %d of the chat log", i);
    view->AddSystemLine(line);
  }
  view->rightPanelMode_ = hudview::kPanelOpen;
  view->statePanelMode_ = hudview::kPanelOpen;
  view->totalMap_ = 1;
  view->Chat().listBoxShown = 1;

  std::vector<double> micros;
  for (auto _ : state) {
    plat::test::AdvanceClock(34);
    const auto start = std::chrono::steady_clock::now();
    view->Draw();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
  view.reset();
  plat::FreeLibrary(neighbours);
  game_rig::fs::current_path(game_rig::fs::temp_directory_path());
  game_rig::fs::remove_all(world.folder);
}
BENCHMARK(BM_HudFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
