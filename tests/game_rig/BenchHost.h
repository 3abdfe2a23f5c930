// The normal game host of a bench world, through its real exports: loaded,
// initialised, past its zone entry and a few frames. Also the frame timing
// that the battle benchmarks report, and the end of the world.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>  // the clocks (<chrono> does not build with the CP949 execution charset)
#include <vector>

#include "BenchWorld.h"
#include "RobotDll/RobotEntries.h"
#include "tervalune/PluginEntries.h"

namespace game_rig {

class BenchHost {
 public:
  // False (and the benchmark told) when the host cannot be loaded.
  bool Open(const BenchWorld& world, benchmark::State& state) {
    world_ = world;
    module_ = plat::LoadLibrary(".\\Dlls\\GamePlugins\\FieldHostDll.dll");
    auto initialize = plat::GetProc<PluginInitializeFn>(module_, kGameHostExports.initialize);
    destroy_ = plat::GetProc<PluginDllDestroyFn>(module_, kGameHostExports.dllDestroy);
    protocol_ = plat::GetProc<PluginGetProtocolFn>(module_, kGameHostExports.getProtocol);
    play_ = plat::GetProc<PluginDoPlayFn>(module_, kGameHostExports.doPlay);
    robotHandle_ = plat::GetProc<HINSTANCE (*)()>(module_, "GamesDllGetMyTypeHandle");
    if (!initialize || !destroy_ || !protocol_ || !play_ || !robotHandle_) {
      state.SkipWithError("the host cannot be loaded");
      return false;
    }
    initialize(world.main, world.context, module_);
    Deliver({0xF1, 0x0C, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2});
    Frames(30);
    return true;
  }
  ~BenchHost() {
    if (destroy_) destroy_();
    if (module_) plat::FreeLibrary(module_);
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    fs::current_path(fs::temp_directory_path());
    if (!world_.folder.empty()) fs::remove_all(world_.folder);
  }

  void Deliver(std::vector<BYTE> frame) { protocol_(frame.data(), static_cast<int>(frame.size())); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      plat::test::AdvanceClock(34);
      play_();
    }
  }
  // One frame 34 ms on, its wall time kept for Report.
  void TimedFrame() {
    plat::test::AdvanceClock(34);
    const auto start = std::chrono::steady_clock::now();
    play_();
    frameMs_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // The median and 99th percentile of the timed frames.
  void Report(benchmark::State& state) {
    if (frameMs_.empty()) return;
    std::sort(frameMs_.begin(), frameMs_.end());
    state.counters["p50_ms"] = frameMs_[frameMs_.size() / 2];
    state.counters["p99_ms"] = frameMs_[std::min(frameMs_.size() - 1, frameMs_.size() * 99 / 100)];
  }
  POINT OwnPlace() const {
    POINT own{0, 0};
    if (auto location = BIND_EXPORT(robotHandle_(), RobotDllGetLocation)) location(&own);
    return own;
  }

 private:
  BenchWorld world_{};
  HMODULE module_ = nullptr;
  PluginDllDestroyFn destroy_ = nullptr;
  PluginGetProtocolFn protocol_ = nullptr;
  PluginDoPlayFn play_ = nullptr;
  HINSTANCE (*robotHandle_)() = nullptr;
  std::vector<double> frameMs_;
};

}  // namespace game_rig
