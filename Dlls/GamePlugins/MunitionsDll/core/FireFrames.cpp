/*
 * Decodes fire messages into plain values and builds the report of a destroyed block.
 * ReadFireOrder copies the fields out, so its result does not depend on the frame afterwards. The
 * index found by FindBlockReportCell is split into column and row by the caller and passed to
 * BlockDestroyFrame. Nothing here keeps state.
 */
#include "FireFrames.h"

#include "MunitionsDll/MunitionsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "common/ByteOrder.h"
#include "tervalune/Messages.h"

namespace munitions {

std::optional<FireOrder> ReadFireOrder(const BYTE* frame, BYTE acceptedId) {
  if (!frame || frame[frame::kIdAt] != acceptedId) return std::nullopt;
  // This is the length the frame states itself; the caller's buffer must really hold that many
  // bytes.
  const int length = frame[frame::kLengthAt];
  if (length <= fire_field::kKind + 1) return std::nullopt;
  FireOrder order{};
  order.kind = frame[fire_field::kKind];
  if (order.kind == kFireSpecial) return order;
  // The fields read end at the range byte: the relayed frame (29 bytes) and
  // the solo robots' local shots (28 and 27 bytes, no end byte) hold them.
  if (length <= fire_field::kRange) return std::nullopt;
  order.ownerId = common::LoadU32(frame + 3);
  order.partId = common::LoadU16(frame + fire_field::kPartId);
  order.targetId = common::LoadU32(frame + fire_field::kTargetId);
  order.damage = static_cast<std::int32_t>(common::LoadU32(frame + fire_field::kDamage));
  order.speedIndex = frame[fire_field::kSpeedIndex];
  order.range = frame[fire_field::kRange];
  return order;
}

std::array<BYTE, 9> BlockDestroyFrame(BYTE kind, int column, int row) {
  std::array<BYTE, 9> f{frame::kStart, 9, kMsgBlockDestroy, kind};
  // Cells are 32 units wide and 16 reaches the centre: column 3 gives 112.
  common::StoreU16(f.data() + 4, static_cast<WORD>(column * 32 + 16));
  common::StoreU16(f.data() + 6, static_cast<WORD>(row * 32 + 16));
  f[8] = frame::kEnd;
  return f;
}

std::optional<int> FindBlockReportCell(const MapCell* cells, int width, int height, int index) {
  if (!cells || width <= 0 || height <= 0 || index < 0 || index >= width * height) return std::nullopt;
  const int column = index % width, row = index / width;
  const struct { int dc, dr; } candidates[] = {{0, -2}, {-2, 0}, {2, 0}, {0, 2}};
  for (const auto& c : candidates) {
    const int cc = column + c.dc, cr = row + c.dr;
    // Checking the column on its own stops a step from wrapping into another row: at width 10,
    // column 9 plus 2 is rejected instead of becoming index 11.
    if (cc < 0 || cc >= width || cr < 0 || cr >= height) continue;
    const int i = cr * width + cc;
    if (!(cells[i].bytes[0] & kCellSolid)) return i;
  }
  return std::nullopt;
}

}  // namespace munitions
