// The fire payload of the relayed MsgUserAction, read field by field, and the
// MsgBlockDestroy the weapons send. The reader checks the frame's length and
// id and answers nothing for a frame that fails; it never writes the frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

namespace munitions {

struct FireOrder {
  BYTE kind;  // 5 shot, 7 bomb, 8 special weapon
  std::uint32_t ownerId;
  std::uint16_t partId;
  std::uint32_t targetId;
  std::int32_t damage;
  BYTE speedIndex;
  BYTE range;
};

// The order of a fire frame of id `acceptedId`. A special weapon needs only
// its kind byte (the special weapons read the rest); shots and bombs need
// the whole relayed frame.
std::optional<FireOrder> ReadFireOrder(const BYTE* frame, BYTE acceptedId);

// MsgBlockDestroy for a block of `kind` reported at the centre of cell (column, row).
std::array<BYTE, 9> BlockDestroyFrame(BYTE kind, int column, int row);

// The cell whose centre reports the block of cell `index`: two rows up, two
// columns left, two columns right, two rows down, the first that lies on
// the map (in the block's own row for the columns) and has no high obstacle.
std::optional<int> FindBlockReportCell(const MapCell* cells, int width, int height, int index);

}  // namespace munitions
