// The tick count, Sleep and the manual clock of tests.
#include <atomic>
#include <thread>  // also the clocks: <chrono> itself does not build with the CP949 execution charset

#include "internal.h"
#include "platform/testing.h"

namespace {

std::atomic<bool> g_manual{false};
std::atomic<DWORD> g_manualNow{0};

DWORD RealTicks() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  // Start at a value some hours in, so code that subtracts from an early tick
  // meets the same arithmetic as on a machine that has run a while.
  constexpr DWORD kOffset = 3600u * 1000u;
  auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
  return static_cast<DWORD>(ms) + kOffset;
}

}  // namespace

namespace plat {

DWORD GetTickCount() { return g_manual.load() ? g_manualNow.load() : RealTicks(); }

void Sleep(DWORD ms) {
  if (g_manual.load()) {
    g_manualNow.fetch_add(ms);
    return;
  }
  if (detail::UiSleep(ms)) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace detail {
bool ManualClockInUse() { return g_manual.load(); }
}  // namespace detail

namespace test {
void UseManualClock(DWORD start) {
  g_manualNow.store(start);
  g_manual.store(true);
}
void AdvanceClock(DWORD ms) { g_manualNow.fetch_add(ms); }
void UseRealClock() { g_manual.store(false); }
}  // namespace test

}  // namespace plat
