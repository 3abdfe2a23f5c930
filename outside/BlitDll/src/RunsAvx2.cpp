// The keyed run copy built for processors with AVX2 (see RunCopy.h).
#include "RunCopy.h"

namespace blitdll {

void KeyedRunsAvx2(Canvas& dest, int x, int y, const Canvas& source, RECT sourceRect,
                   const OpaqueRuns& runs) {
  ForEachRun(dest, x, y, source, sourceRect, runs,
             [](std::uint32_t* d, const std::uint32_t* s, int n) { CopyRun(d, s, n); });
}

}  // namespace blitdll
