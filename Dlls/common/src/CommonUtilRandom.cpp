// CCommonUtil: the tick-based random number.
#include "common/CommonUtil.h"

#include "platform/system.h"

namespace {

// The last result of GetRandom in this module.
DWORD lastRandom = 0;

}  // namespace

int CCommonUtil::GetRandom(int min, int max) {
  if (min == max) return min;
  DWORD t1 = plat::GetTickCount();
  DWORD t2 = plat::GetTickCount();
  // Width of [min, max]; 0 stands for the whole 32-bit range.
  DWORD range = static_cast<DWORD>(max) - static_cast<DWORD>(min) + 1u;
  DWORD raw = t2 / 4 + t1 * 4;
  DWORD offset = range == 0 ? raw : raw % range;
  DWORD value = static_cast<DWORD>(min) + offset;
  if (value == lastRandom) {
    // The tick count may not have moved: take the next value in range
    // instead of waiting for it to move.
    offset = range == 0 ? offset + 1 : (offset + 1) % range;
    value = static_cast<DWORD>(min) + offset;
  }
  lastRandom = value;
  return static_cast<int>(value);
}
