// Not a test: one robot frame (turning, keys, movement with its cell tests
// and occupancy, the position report) and a cell occupancy query.
// Run build-dir/tests/robot/robot_frame_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PlayerRobot.h"
#include "platform/testing.h"
#include "tervalune/SharedGameContext.h"

namespace {

struct Field {
  static constexpr int kSize = 256;
  MapLayerSize layer{kSize, kSize};
  MapHeader header{};
  std::vector<MapCell> cells = std::vector<MapCell>(kSize * kSize, MapCell{{0x90, 0, 0x10, 0, 0, 0}});
  std::vector<MapCellState> states = std::vector<MapCellState>(kSize * kSize, MapCellState{0, nullptr});
  SharedGameContext context;
  robot::CPlayerRobot robot;

  Field() {
    header.layerCount = 1;
    header.layerSizes = &layer;
    plat::test::UseManualClock(1000);
    context.screenWidth = 800;
    context.screenHeight = 600;
    context.bodyEnergy = 100;
    robot.Initialize(nullptr, &context, nullptr);
    robot.Io().sendFrame = [](HWND, const BYTE* f, int n) { benchmark::DoNotOptimize(f[n - 1]); };
    robot.Io().keyState = [](int key) -> short { return key == VK_RIGHT || key == VK_DOWN ? -32768 : 0; };
    robot.Io().cursor = [](POINT* p) {
      *p = {500, 400};
      return true;
    };
    robot.SetMapInfo(&header, cells.data(), states.data());
    robot.InitializeAfter();
    robot.SetLocation({64, 64});
  }
};

void BM_RobotFrame(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    plat::test::AdvanceClock(51);
    field.robot.OnIdle();
    // Keep the robot on the map: back to the start once it nears the edge.
    if (field.robot.Location().x > 7000 || field.robot.Location().y > 7000) field.robot.SetLocation({64, 64});
  }
}
BENCHMARK(BM_RobotFrame);

void BM_CellOccupancyQuery(benchmark::State& state) {
  Field field;
  for (int i = 0; i < 1000; ++i) {
    plat::test::AdvanceClock(51);
    field.robot.OnIdle();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(field.robot.CheckSwordCrashOtherUser());
  }
}
BENCHMARK(BM_CellOccupancyQuery);

}  // namespace
