/*
 * Turns the bytes of a map file into a MapData and back. The parser walks the buffer once; the
 * reader's position is the one thing its steps share, so the order of the reads is the file
 * layout. Sizes are checked against the bytes left before memory is taken for them, and the result
 * is built in a local map that reaches the caller only after the last group. The writer puts the
 * same fields in the same order, so a change to one side needs its twin in the other.
 */
#include "MapFile.h"

#include <cstring>

#include "common/ByteReader.h"

namespace terrain {

namespace {

// Keeps the bit pattern: FF FF FF FF becomes -1, which the size check in ParseMapFile then
// refuses.
bool ReadI32(common::ByteReader& in, std::int32_t* value) {
  DWORD raw;
  if (!in.ReadU32(&raw)) return false;
  *value = static_cast<std::int32_t>(raw);
  return true;
}

bool ReadByte(common::ByteReader& in, BYTE* value) { return in.Read(value, 1); }

bool ReadLayer(common::ByteReader& in, const MapLayerSize& size, MapLayer* layer) {
  if (!in.Read(layer->name, sizeof layer->name) || !ReadI32(in, &layer->attribute)) return false;
  const std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
  // A tile takes two bytes, so a 100 x 100 layer needs 20000 bytes left. Testing before the resize
  // keeps a false size from taking memory, and lets the loop below ignore the results of its
  // reads.
  if (count > in.Remaining() / 2) return false;
  layer->tiles.resize(count);
  for (auto& tile : layer->tiles) in.ReadU16(&tile);
  return true;
}

}  // namespace

MapParse ParseMapFile(const std::uint8_t* bytes, std::size_t size, MapData* out) {
  common::ByteReader in(bytes, size);
  char tag[8];
  if (!in.Read(tag, sizeof tag) || std::memcmp(tag, kMapTag, sizeof tag) != 0) return MapParse::kWrongTag;

  MapData map;
  BYTE layerCount;
  if (!ReadByte(in, &map.reserved) || !ReadByte(in, &layerCount) || layerCount == 0) {
    return MapParse::kDamaged;
  }
  map.layerSizes.resize(layerCount);
  for (auto& layerSize : map.layerSizes) {
    if (!ReadI32(in, &layerSize.width) || !ReadI32(in, &layerSize.height)) return MapParse::kDamaged;
    // Sizes become divisors in the manager's scroll ratios, so zero must not get through.
    if (layerSize.width <= 0 || layerSize.height <= 0) return MapParse::kDamaged;
  }
  if (!ReadByte(in, &map.mainLayer) || map.mainLayer >= layerCount) return MapParse::kDamaged;

  map.layers.resize(layerCount);
  for (int i = 0; i < layerCount; ++i) {
    if (!ReadLayer(in, map.layerSizes[i], &map.layers[i])) return MapParse::kDamaged;
  }

  // The file stores no cell count; it follows from the main layer. A 64 x 64 main layer means 4096
  // cells, or 24576 bytes.
  const std::size_t cellCount = map.layers[map.mainLayer].tiles.size();
  if (cellCount > in.Remaining() / sizeof(MapCell)) return MapParse::kDamaged;
  map.cells.resize(cellCount);
  in.Read(map.cells.data(), cellCount * sizeof(MapCell));

  WORD groupCount;
  if (!in.ReadU16(&groupCount)) return MapParse::kDamaged;
  for (int g = 0; g < groupCount; ++g) {
    TileGroup group;
    BYTE frameCount;
    // A group without frames would make the manager's frame choice a modulo by zero.
    if (!in.ReadU16(&group.id) || !ReadByte(in, &frameCount) || frameCount == 0) return MapParse::kDamaged;
    group.frames.resize(frameCount);
    for (auto& frame : group.frames) {
      if (!in.ReadU16(&frame)) return MapParse::kDamaged;
    }
    // A group whose id no tile can name is read and skipped.
    if (!IsGroupId(group.id)) continue;
    // Taken before the push, the size is the new group's position: a first group with id 10007
    // puts 0 at index 7. If an id comes twice, the later group wins.
    map.groupIndex[group.id - kFirstGroupId] = static_cast<std::int32_t>(map.groups.size());
    map.groups.push_back(std::move(group));
  }
  *out = std::move(map);
  return MapParse::kOk;
}

std::vector<std::uint8_t> WriteMapFile(const MapData& map) {
  std::vector<std::uint8_t> out(kMapTag, kMapTag + sizeof kMapTag);
  // Writes the low byte first and drops what lies above `width` bytes: 10000 in two bytes is 10 27
  // in hex.
  auto put = [&out](std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(map.reserved, 1);
  put(static_cast<std::uint32_t>(map.layerSizes.size()), 1);
  for (const MapLayerSize& size : map.layerSizes) {
    put(static_cast<std::uint32_t>(size.width), 4);
    put(static_cast<std::uint32_t>(size.height), 4);
  }
  put(map.mainLayer, 1);
  for (const MapLayer& layer : map.layers) {
    out.insert(out.end(), layer.name, layer.name + sizeof layer.name);
    put(static_cast<std::uint32_t>(layer.attribute), 4);
    for (std::uint16_t tile : layer.tiles) put(tile, 2);
  }
  // No count goes out, so the cells must number exactly the main layer's width times height.
  for (const MapCell& cell : map.cells) out.insert(out.end(), cell.bytes, cell.bytes + sizeof cell.bytes);
  put(static_cast<std::uint32_t>(map.groups.size()), 2);
  for (const TileGroup& group : map.groups) {
    put(group.id, 2);
    put(static_cast<std::uint32_t>(group.frames.size()), 1);
    for (std::uint16_t frame : group.frames) put(frame, 2);
  }
  return out;
}

}  // namespace terrain
