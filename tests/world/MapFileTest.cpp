// The map file parser alone: what it reads, and every kind of damaged file
// it refuses before reading past the end or trusting a size.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MapFile.h"

namespace {

using terrain::MapData;
using terrain::MapParse;
using terrain::ParseMapFile;

MapData SampleMap() {
  MapData map;
  map.reserved = 9;
  map.mainLayer = 1;
  map.layerSizes = {{2, 2}, {3, 2}, {1, 1}};
  map.layers.resize(3);
  std::strcpy(map.layers[0].name, "back");
  map.layers[0].attribute = -5;
  map.layers[0].tiles = {0, 1, 999, 10000};
  map.layers[1].tiles = {1, 2, 3, 10499, 0, 5};
  map.layers[2].tiles = {7};
  map.cells.resize(6);
  map.cells[4] = MapCell{{0x88, 0x12, 0x30, 0, 0x34, 0x12}};
  map.groups = {{10000, {1, 2, 3}}, {10499, {4}}};
  return map;
}

MapParse Parse(const std::vector<std::uint8_t>& bytes, int maxTiles = 1000, MapData* out = nullptr) {
  MapData ignored;
  return ParseMapFile(bytes.data(), bytes.size(), maxTiles, out ? out : &ignored);
}

void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

TEST(MapFileTest, ReadsWhatWasWritten) {
  MapData map;
  ASSERT_EQ(Parse(terrain::WriteMapFile(SampleMap()), 1000, &map), MapParse::kOk);
  EXPECT_EQ(map.reserved, 9);
  EXPECT_EQ(map.mainLayer, 1);
  ASSERT_EQ(map.layers.size(), 3u);
  EXPECT_STREQ(map.layers[0].name, "back");
  EXPECT_EQ(map.layers[0].attribute, -5);
  EXPECT_EQ(map.layers[1].tiles, (std::vector<std::uint16_t>{1, 2, 3, 10499, 0, 5}));
  EXPECT_EQ(map.layerSizes[1].width, 3);
  ASSERT_EQ(map.cells.size(), 6u);
  EXPECT_EQ(std::memcmp(map.cells[4].bytes, "\x88\x12\x30\x00\x34\x12", 6), 0);
  ASSERT_EQ(map.groups.size(), 2u);
  EXPECT_EQ(map.groupIndex[0], 0);
  EXPECT_EQ(map.groupIndex[499], 1);
  EXPECT_EQ(map.groupIndex[1], 0);  // ids no group has point at the first group
}

TEST(MapFileTest, GroupsWhoseIdNoTileCanNameAreSkipped) {
  MapData map = SampleMap();
  map.groups.insert(map.groups.begin(), terrain::TileGroup{9999, {1}});
  map.groups.push_back(terrain::TileGroup{10500, {2, 3}});
  MapData read;
  ASSERT_EQ(Parse(terrain::WriteMapFile(map), 1000, &read), MapParse::kOk);
  ASSERT_EQ(read.groups.size(), 2u);
  EXPECT_EQ(read.groups[0].id, 10000);
}

TEST(MapFileTest, EveryShortenedFileIsRefused) {
  const std::vector<std::uint8_t> bytes = terrain::WriteMapFile(SampleMap());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(Parse(part), MapParse::kOk) << size;
  }
}

TEST(MapFileTest, DamagedContentsAreRefused) {
  // Offsets in the sample: layer count at 9, sizes from 10, main index at 34,
  // layer 0's tiles from 35 + 24.
  constexpr std::size_t kLayerCount = 9, kSizes = 10, kMain = 34, kTiles0 = 35 + 24;
  const struct {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    MapParse result;
  } cases[] = {
      {"wrong tag", [](auto& b) { b[3] = 'X'; }, MapParse::kWrongTag},
      {"no layers", [](auto& b) { b[kLayerCount] = 0; }, MapParse::kDamaged},
      {"main layer past the layers", [](auto& b) { b[kMain] = 3; }, MapParse::kDamaged},
      {"zero width", [](auto& b) { PutI32(b, kSizes, 0); }, MapParse::kDamaged},
      {"negative height", [](auto& b) { PutI32(b, kSizes + 4, -2); }, MapParse::kDamaged},
      {"size the file cannot hold",
       [](auto& b) {
         PutI32(b, kSizes, 0x7FFFFFFF);
         PutI32(b, kSizes + 4, 0x7FFFFFFF);
       },
       MapParse::kDamaged},
      {"tile at the limit", [](auto& b) { b[kTiles0 + 2] = 1000 & 0xFF, b[kTiles0 + 3] = 1000 >> 8; },
       MapParse::kDamaged},
      {"tile below the groups", [](auto& b) { b[kTiles0 + 2] = 9999 & 0xFF, b[kTiles0 + 3] = 9999 >> 8; },
       MapParse::kDamaged},
      {"tile past the groups", [](auto& b) { b[kTiles0 + 2] = 10500 & 0xFF, b[kTiles0 + 3] = 10500 >> 8; },
       MapParse::kDamaged},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = terrain::WriteMapFile(SampleMap());
    c.damage(bytes);
    EXPECT_EQ(Parse(bytes), c.result) << c.name;
  }
}

TEST(MapFileTest, GroupsMustHaveFramesThatNameTiles) {
  const struct {
    const char* name;
    terrain::TileGroup group;
  } cases[] = {{"no frames", {10001, {}}}, {"frame at the limit", {10001, {1, 1000}}}};
  for (const auto& c : cases) {
    MapData map = SampleMap();
    map.groups.push_back(c.group);
    EXPECT_EQ(Parse(terrain::WriteMapFile(map)), MapParse::kDamaged) << c.name;
  }
}

TEST(MapFileTest, TheTileLimitIsTheCallers) {
  MapData map = SampleMap();
  map.layers[2].tiles = {1499};
  const std::vector<std::uint8_t> bytes = terrain::WriteMapFile(map);
  EXPECT_EQ(Parse(bytes, 1000), MapParse::kDamaged);
  EXPECT_EQ(Parse(bytes, 1500), MapParse::kOk);
}

}  // namespace
