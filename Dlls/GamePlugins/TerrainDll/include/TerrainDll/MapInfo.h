// The map records that cross module boundaries: the header of the current
// map, its cell attributes and the run-time cell states. The map plug-in owns
// all three; every other game component receives the pointers through its
// SetMapInfo entry and keeps them until the map plug-in is destroyed.
#pragma once

#include <cstdint>

#include "platform/types.h"

// Width and height of one layer, in 32-pixel cells.
struct MapLayerSize {
  std::int32_t width;
  std::int32_t height;
};

struct MapHeader {
  char tag[8];    // "NuroMap" and a zero byte
  BYTE reserved;  // copied from the file, not interpreted
  BYTE layerCount;
  MapLayerSize* layerSizes;  // layerCount entries
  BYTE mainLayer;            // index of the ground layer; its size is the map's size

  const MapLayerSize& MainSize() const { return layerSizes[mainLayer]; }
};

// Attributes of one cell of the main layer, exactly as stored in the map file.
struct MapCell {
  BYTE bytes[6];
};
static_assert(sizeof(MapCell) == 6);

// Bits of MapCell byte 0.
constexpr BYTE kCellRule = 0x80;      // the robot's movement reads the other flags
constexpr BYTE kCellSolid = 0x40;     // stops projectiles, blocks the robot
constexpr BYTE kCellPush = 0x20;      // byte 1 bits 0-5: push direction
constexpr BYTE kCellFriction = 0x10;  // byte 2 bits 4-7: friction
constexpr BYTE kCellGate = 0x08;      // zone gate; anchor of the zone-entrance picture
constexpr BYTE kCellMineral = 0x04;   // an animated mineral is drawn under the tile

// The map object number of a cell (byte 1, bits 4-7).
inline int MapObjectNumber(const MapCell& cell) { return cell.bytes[1] >> 4; }

// One entry of a cell's object list: an object id and the next entry.
struct MapCellNode {
  std::uint32_t objectId;
  MapCellNode* next;
};

// The anchor of one cell's object list, zero at every load. The nodes belong
// to the component that appended them.
struct MapCellState {
  std::uint32_t unused;
  MapCellNode* first;
};

// Object ids of this value and above are not players.
constexpr std::uint32_t kFirstNonPlayerId = 0xFF000000u;

// The triple handed out by MapMDllGetMapInfo.
struct MapInfo {
  MapHeader* header = nullptr;
  MapCell* cells = nullptr;
  MapCellState* states = nullptr;
};
