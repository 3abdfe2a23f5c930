/*
 * Lets an action through once more than a set number of milliseconds has passed since it last
 * fired.
 */
#include "common/IntervalGate.h"

#include "platform/system.h"

void CIntervalGate::Start(DWORD intervalMs) {
  interval_ = intervalMs;
  lastFiring_ = plat::GetTickCount();
}

bool CIntervalGate::IsElapsed() {
  DWORD now = plat::GetTickCount();
  if (static_cast<DWORD>(now - lastFiring_) <= interval_) return false;
  lastFiring_ = now;
  return true;
}

DWORD CIntervalGate::MsUntilElapsed() const {
  DWORD passed = plat::GetTickCount() - lastFiring_;
  // The extra 1 matches the strict test in IsElapsed: with interval 100 and 40 passed, 61 remain.
  return passed > interval_ ? 0 : interval_ - passed + 1;
}
