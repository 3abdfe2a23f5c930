// An interval timer polled by the caller: it fires when more than the
// interval has passed since the last firing, measured with the unsigned
// difference of 32-bit tick counts so that the wrap of the tick count does
// no harm.
#pragma once

#include "platform/types.h"

class CIntervalGate {
 public:
  // Stores the interval and takes now as the last firing.
  void Start(DWORD intervalMs);
  // True, and the last firing becomes now, once more than the interval has
  // passed; otherwise false with no change.
  bool IsElapsed();
  // Milliseconds until IsElapsed will be true (0 when it is already).
  DWORD MsUntilElapsed() const;

 private:
  DWORD lastFiring_ = 0;
  DWORD interval_ = 0;
};
