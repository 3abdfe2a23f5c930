// Pattern packs: the table, point lists made absolute, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PatternPackBytes.h"
#include "TempFolderTest.h"
#include "common/ByteOrder.h"
#include "gamehost/PatternPack.h"

namespace {

// Tests that build pattern packs byte by byte, write them to a temporary folder and read them back
// through CPatternPack. Load checks the header and takes in the table, LoadPattern then fetches
// one entry's data, so a file can pass the first and still fail the second. Words turns the
// returned bytes into 32-bit values for comparison and drops a rest of fewer than four bytes.
std::vector<std::int32_t> Words(const PatternData& d) {
  std::vector<std::int32_t> out;
  for (int at = 0; at + 4 <= d.size; at += 4)
    out.push_back(static_cast<std::int32_t>(common::LoadU32(&d.data[at])));
  return out;
}

class PatternPackTest : public TempFolderTest {};

TEST_F(PatternPackTest, PointListsComeBackAbsoluteBlocksAsStored) {
  Write("Pattern/p.pat", PackBytes({{"Path", 1, {10, 5, 7, 2, 3, 8, -4, 0, 9}},
                                    {"Block", 2, {1, 2, 3}},
                                    {"Path", 1, {99, 99, 99}}}));
  CPatternPack pack;
  // The path differs from the written one in letter case and separators, and must still find the
  // file.
  ASSERT_TRUE(pack.Load(".\\pattern\\P.pat"));
  EXPECT_EQ(pack.EntryCount(), 2u);  // the second "Path" is not added
  PatternData d;
  ASSERT_TRUE(pack.LoadPattern("Path", &d));
  EXPECT_EQ(d.kind, 1);
  // The first two values of each triple add up along the list and the third stays as stored: x
  // runs 10, 10+2=12, 12-4=8 and y runs 5, 5+3=8, 8+0=8.
  EXPECT_EQ(Words(d), (std::vector<std::int32_t>{10, 5, 7, 12, 8, 8, 8, 8, 9}));
  ASSERT_TRUE(pack.LoadPattern("Path", &d, true));
  EXPECT_EQ(Words(d), (std::vector<std::int32_t>{10, 5, 7, 2, 3, 8, -4, 0, 9}));
  for (bool raw : {false, true}) {
    ASSERT_TRUE(pack.LoadPattern("Block", &d, raw));
    EXPECT_EQ(Words(d), (std::vector<std::int32_t>{1, 2, 3}));
  }
  EXPECT_FALSE(pack.LoadPattern("path", &d));  // names compare exactly
  EXPECT_EQ(pack.FindEntry("Path")->label, "label");
  EXPECT_EQ(pack.FindEntry("Path")->parentName, "parent");
}

TEST_F(PatternPackTest, DamagedOrForeignFilesAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
    std::size_t entries;
  };
  const std::string good = PackBytes({{"A", 1, {1, 1, 1}}, {"B", 1, {2, 2, 2}}});
  std::string hugeCount = good;
  // The entry count sits at byte 14, the last word of the 18-byte header.
  common::StoreU32(reinterpret_cast<BYTE*>(hugeCount.data()) + 14, 0xFFFFFFFFu);
  const Case cases[] = {
      {"empty pack", PackBytes({}), true, 0},
      {"other tag", PackBytes({{"A", 1, {1}}}, 0x0101, "NuroMIN"), false, 0},
      {"other version", PackBytes({{"A", 1, {1}}}, 0x0200), false, 0},
      {"cut in the second entry", good.substr(0, 18 + 136 + 50), false, 1},
      {"count past the table", hugeCount, false, 2},
      {"header only", good.substr(0, 12), false, 0},
  };
  for (const Case& c : cases) {
    Write("p.pat", c.bytes);
    CPatternPack pack;
    EXPECT_EQ(pack.Load(".\\p.pat"), c.loads) << c.name;
    // Entries read before the damage stay in the table although Load fails: one whole entry before
    // the cut, two before the huge count runs out of file.
    EXPECT_EQ(pack.EntryCount(), c.entries) << c.name;
  }
  CPatternPack missing;
  EXPECT_FALSE(missing.Load(".\\none.pat"));
}

TEST_F(PatternPackTest, AnEntryBeyondTheFileIsNotRead) {
  std::string bytes = PackBytes({{"A", 1, {1, 2, 3}}});
  // Cuts the last data word only. The table is whole, so Load succeeds and the bounds check falls
  // to LoadPattern.
  Write("p.pat", bytes.substr(0, bytes.size() - 4));
  CPatternPack pack;
  ASSERT_TRUE(pack.Load(".\\p.pat"));
  PatternData d;
  EXPECT_FALSE(pack.LoadPattern("A", &d));
  EXPECT_EQ(d.data, nullptr);
  // Negative offsets and sizes from the table.
  BYTE* entry = reinterpret_cast<BYTE*>(bytes.data()) + 18;
  // Overwrites the last word of the 136-byte entry.
  common::StoreU32(entry + 132, static_cast<DWORD>(-12));
  Write("p.pat", bytes);
  ASSERT_TRUE(pack.Load(".\\p.pat"));
  EXPECT_FALSE(pack.LoadPattern("A", &d));
}

}  // namespace
