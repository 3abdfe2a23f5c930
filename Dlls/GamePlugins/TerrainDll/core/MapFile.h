// The map file (".map", tag "NuroMap"): tile layers of 32-pixel cells, the
// attributes of the main layer's cells and the animated tile groups.
//
// Layout (little-endian): tag[8], reserved byte, layer count L, L pairs
// (i32 width, i32 height), main layer index M, L layer blocks (name[20],
// i32 attribute, width * height u16 tiles, row-major), 6 bytes of cell
// attributes per main-layer cell, u16 group count G, G groups (u16 id,
// frame count byte, that many u16 picture indexes). Nothing after the last
// group is read.
//
// Map files are outside input: the parser refuses sizes the file cannot
// hold, a main layer index past the layers and groups without frames. Tile
// values are kept as read: one that names no tile of the loaded set (or a
// group frame that does so) is skipped when the map is drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "TerrainDll/MapInfo.h"

namespace terrain {

constexpr char kMapTag[8] = {'N', 'u', 'r', 'o', 'M', 'a', 'p', '\0'};
constexpr int kCellPixels = 32;
constexpr std::uint16_t kFirstGroupId = 10000;
constexpr int kGroupIdCount = 500;  // group ids 10000 to 10499

inline bool IsGroupId(std::uint32_t value) {
  return value >= kFirstGroupId && value < kFirstGroupId + kGroupIdCount;
}

struct MapLayer {
  char name[20] = {};
  std::int32_t attribute = 0;
  std::vector<std::uint16_t> tiles;  // width * height, row-major
};

struct TileGroup {
  std::uint16_t id = 0;
  std::vector<std::uint16_t> frames;  // picture indexes, never empty
};

// Everything the file holds, as read.
struct MapData {
  BYTE reserved = 0;
  BYTE mainLayer = 0;
  std::vector<MapLayerSize> layerSizes;
  std::vector<MapLayer> layers;
  std::vector<MapCell> cells;  // main width * main height
  std::vector<TileGroup> groups;
  // Position in `groups` of the group with id 10000 + i; 0 for ids no group has.
  std::array<std::int32_t, kGroupIdCount> groupIndex{};
};

enum class MapParse {
  kOk,
  kWrongTag,  // not a map file of this game
  kDamaged,   // the tag is right but the contents are not a valid map
};

// Parses a whole map file. Out is filled only on kOk.
MapParse ParseMapFile(const std::uint8_t* bytes, std::size_t size, MapData* out);

// The file bytes of a map (its layer sizes, layers, cells and groups as they
// stand; the group index is not written). Used by the sample data and tests.
std::vector<std::uint8_t> WriteMapFile(const MapData& map);

}  // namespace terrain
