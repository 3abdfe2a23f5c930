// The weapons' fire frame reader, over a frame whose length byte says how
// many bytes arrived, for both builds' ids; and the block report's cell over
// a small map made of the input.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FireFrames.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  std::vector<BYTE> frame(data, data + std::min<std::size_t>(size, 255));
  frame[1] = static_cast<BYTE>(frame.size());
  // An order is read only from the bytes that arrived: the kind for a
  // special weapon, every field up to the range otherwise (the relayed
  // frame has 29 bytes, the solo robots' local shots 27 and 28).
  for (BYTE id : {BYTE{0x04}, BYTE{0x35}}) {
    const auto order = munitions::ReadFireOrder(frame.data(), id);
    if (order && frame.size() <= fire_field::kKind) __builtin_trap();
    if (order && order->kind != 8 && frame.size() <= fire_field::kRange) __builtin_trap();
  }
  if (size >= 5) {
    const int width = 1 + data[2] % 16, height = 1 + data[3] % 16;
    std::vector<MapCell> cells(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].bytes[0] = data[i % size];
    const int index = data[4] - 16;
    const auto report = munitions::FindBlockReportCell(cells.data(), width, height, index);
    if (report && (*report < 0 || *report >= width * height ||
                   (*report % width != index % width && *report / width != index / width)))
      __builtin_trap();
  }
  return 0;
}
