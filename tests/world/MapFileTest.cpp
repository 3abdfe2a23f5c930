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

// A small map that touches the limits the parser checks. Each layer holds width times height tiles
// (4, 6 and 1), and there are six cells because the main layer, index 1, is 3 x 2. Changing a size
// means changing these counts, and also the fixed offsets in DamagedContentsAreRefused.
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
  // Cell 4 is column 1, row 1 of the main layer: 1 * 3 + 1.
  map.cells[4] = MapCell{{0x88, 0x12, 0x30, 0, 0x34, 0x12}};
  // 10000 and 10499 are the two ends of the group id range, which lands them at entries 0 and 499
  // of groupIndex.
  map.groups = {{10000, {1, 2, 3}}, {10499, {4}}};
  return map;
}

MapParse Parse(const std::vector<std::uint8_t>& bytes, MapData* out = nullptr) {
  MapData ignored;
  return ParseMapFile(bytes.data(), bytes.size(), out ? out : &ignored);
}

// Overwrites four bytes in place, low byte first, so -2 becomes FE FF FF FF. The caller keeps at +
// 3 inside the file, as nothing is checked here.
void PutI32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

TEST(MapFileTest, ReadsWhatWasWritten) {
  MapData map;
  ASSERT_EQ(Parse(terrain::WriteMapFile(SampleMap()), &map), MapParse::kOk);
  EXPECT_EQ(map.reserved, 9);
  EXPECT_EQ(map.mainLayer, 1);
  ASSERT_EQ(map.layers.size(), 3u);
  EXPECT_STREQ(map.layers[0].name, "back");
  EXPECT_EQ(map.layers[0].attribute, -5);
  EXPECT_EQ(map.layers[1].tiles, (std::vector<std::uint16_t>{1, 2, 3, 10499, 0, 5}));
  EXPECT_EQ(map.layerSizes[1].width, 3);
  ASSERT_EQ(map.cells.size(), 6u);
  // Compared by length, since the fourth byte is zero and would end a string comparison early.
  EXPECT_EQ(std::memcmp(map.cells[4].bytes, "\x88\x12\x30\x00\x34\x12", 6), 0);
  ASSERT_EQ(map.groups.size(), 2u);
  EXPECT_EQ(map.groupIndex[0], 0);
  EXPECT_EQ(map.groupIndex[499], 1);
  EXPECT_EQ(map.groupIndex[1], 0);  // ids no group has point at the first group
}

TEST(MapFileTest, GroupsWhoseIdNoTileCanNameAreSkipped) {
  MapData map = SampleMap();
  // One id just below the range and one just above. The low one comes first, so its frames must
  // still be stepped over for group 10000 to be read correctly.
  map.groups.insert(map.groups.begin(), terrain::TileGroup{9999, {1}});
  map.groups.push_back(terrain::TileGroup{10500, {2, 3}});
  MapData read;
  ASSERT_EQ(Parse(terrain::WriteMapFile(map), &read), MapParse::kOk);
  ASSERT_EQ(read.groups.size(), 2u);
  EXPECT_EQ(read.groups[0].id, 10000);
}

TEST(MapFileTest, EveryShortenedFileIsRefused) {
  const std::vector<std::uint8_t> bytes = terrain::WriteMapFile(SampleMap());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    // An exactly sized copy, so a read past the shortened end also leaves the vector's contents.
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(Parse(part), MapParse::kOk) << size;
  }
}

TEST(MapFileTest, DamagedContentsAreRefused) {
  // Offsets in the sample: layer count at 9, sizes from 10, main index at 34.
  constexpr std::size_t kLayerCount = 9, kSizes = 10, kMain = 34;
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
         // Multiplied in 32 bits these two sizes wrap round to 1, which would pass for a one-tile
         // layer.
         PutI32(b, kSizes, 0x7FFFFFFF);
         PutI32(b, kSizes + 4, 0x7FFFFFFF);
       },
       MapParse::kDamaged},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> bytes = terrain::WriteMapFile(SampleMap());
    c.damage(bytes);
    EXPECT_EQ(Parse(bytes), c.result) << c.name;
  }
}

TEST(MapFileTest, GroupsMustHaveFrames) {
  MapData map = SampleMap();
  // The id is within the range, so the group is refused for its empty frame list and not skipped
  // for its id.
  map.groups.push_back({10001, {}});
  EXPECT_EQ(Parse(terrain::WriteMapFile(map)), MapParse::kDamaged);
}

// Values that name no tile of any build are the drawing's to skip: the map
// itself still loads.
TEST(MapFileTest, TileValuesThatNameNoTileAreKept) {
  MapData map = SampleMap();
  // Still six values, to fit the 3 x 2 layer.
  map.layers[1].tiles = {1000, 1499, 9999, 10500, 0xFFFF, 5};
  map.groups.push_back({10001, {1, 1500, 0xFFFF}});
  MapData read;
  ASSERT_EQ(Parse(terrain::WriteMapFile(map), &read), MapParse::kOk);
  EXPECT_EQ(read.layers[1].tiles, map.layers[1].tiles);
  ASSERT_EQ(read.groups.size(), 3u);
  EXPECT_EQ(read.groups[2].frames, (std::vector<std::uint16_t>{1, 1500, 0xFFFF}));
}

}  // namespace
