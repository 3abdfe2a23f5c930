/*
 * Covers the shared helpers: rectangle tests, size arithmetic, bounded string copies, random
 * numbers, timing, and the loading of .con tables and palettes. The pure helpers run as plain
 * tests, while those that need files, message boxes or time use the common fixture with its manual
 * clock. Timing cases run twice, once starting just below the wrap of the 32-bit tick count.
 * Loaders report a failure through both their result and a message box, and the tests check both.
 */
#include "common/CommonUtil.h"
#include "common/IntervalGate.h"

#include <cstring>

#include "CommonTestSupport.h"
#include "common/ByteOrder.h"
#include "platform/system.h"

using CommonUtilTest = CommonTest;

// The result depends on the argument order: {2,2,5,5} within {0,0,10,10} counts only when the
// smaller one is passed first. Edges are inclusive, so 10 meets 10 but not 11.
TEST(RectsOverlap, CasesOfTheDesign) {
  struct Case {
    RECT a, b;
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {2, 2, 5, 5}, false},  // second strictly inside the first
      {{2, 2, 5, 5}, {0, 0, 10, 10}, true},     {{0, 0, 10, 10}, {10, 10, 20, 20}, true},  // touching corners
      {{0, 0, 10, 10}, {11, 0, 20, 10}, false}, {{0, 0, 10, 10}, {5, -5, 15, 5}, true},
      {{0, 0, 10, 10}, {-5, 2, 15, 8}, true},  // a band crossing the first
  };
  for (const Case& c : cases) EXPECT_EQ(CCommonUtil::RectsOverlap(c.a, c.b), c.overlap) << c.b.left;
  // The margin moves every edge inwards: touching corners no longer overlap.
  EXPECT_FALSE(CCommonUtil::RectsOverlapWithMargin({0, 0, 10, 10}, {10, 10, 20, 20}, 1));
}

// Cells are 32 pixels wide and a pixel goes to the nearest cell number, with an exact half going
// down: 16 gives 0, 17 gives 1 and 49 gives 2.
TEST(CommonUtilArithmetic, CellsPaddingAndPoints) {
  EXPECT_EQ(CCommonUtil::PixelToCell(16), 0);
  EXPECT_EQ(CCommonUtil::PixelToCell(17), 1);
  EXPECT_EQ(CCommonUtil::PixelToCell(32), 1);
  EXPECT_EQ(CCommonUtil::PixelToCell(49), 2);
  EXPECT_EQ(CCommonUtil::PaddedSize(13, 2), 32u);
  EXPECT_EQ(CCommonUtil::PaddedSize(16, 2), 32u);
  EXPECT_EQ(CCommonUtil::RoundUpTo8(9), 16u);
  // The right edge belongs to the rectangle, unlike in the Win32 PtInRect, which leaves the right
  // and bottom edges out.
  EXPECT_TRUE(CCommonUtil::IsPointInRect({0, 0, 10, 10}, {10, 0}));
  EXPECT_FALSE(CCommonUtil::IsPointInRect({0, 0, 10, 10}, {11, 5}));
}

TEST(CommonUtilStrings, CopiesAreBounded) {
  EXPECT_EQ(CCommonUtil::GetFileNamePart("Data\\Sub\\Name.cod"), "Name.cod");
  EXPECT_EQ(CCommonUtil::GetFileNamePart("Name.cod"), "Name.cod");

  char buffer[8];
  std::memset(buffer, 'z', sizeof buffer);
  CCommonUtil::CopyStringToBuffer(buffer, "");
  EXPECT_EQ(buffer[0], 'z');  // an empty text leaves the buffer untouched
  EXPECT_EQ(CCommonUtil::CopyStringToBuffer(buffer, "abc"), 3u);
  EXPECT_STREQ(buffer, "abc");
  // Seven characters and the zero byte fill the eight bytes; the return value counts the
  // characters without the zero.
  EXPECT_EQ(CCommonUtil::CopyStringToBuffer(buffer, "a text longer than eight"), 7u);
  EXPECT_STREQ(buffer, "a text ");
  // A two-byte character that does not fit whole is left out.
  EXPECT_EQ(CCommonUtil::CopyStringToBuffer(buffer, "abcdef가"), 6u);
  EXPECT_STREQ(buffer, "abcdef");

  char n[5];
  // The limit of 4 leaves out the terminator, so the buffer needs one byte more than the limit.
  CCommonUtil::CopyStringToBufferN(n, "sixsix", 4);
  EXPECT_STREQ(n, "sixs");
  // An empty text does write its terminator here, where CopyStringToBuffer leaves the buffer
  // alone.
  CCommonUtil::CopyStringToBufferN(n, "", 4);
  EXPECT_STREQ(n, "");

  char sub[16];
  // The last argument is neither a length nor the usual end index: 2 and 6 copy the characters at
  // 2, 3 and 4. An end past the text stops at the text, and a start past it gives an empty string.
  CCommonUtil::CopySubstring(sub, "abcdefgh", 2, 6);
  EXPECT_STREQ(sub, "cde");
  CCommonUtil::CopySubstring(sub, "abcdefgh", 2, 100);
  EXPECT_STREQ(sub, "cdefgh");
  CCommonUtil::CopySubstring(sub, "abc", 5, 100);
  EXPECT_STREQ(sub, "");
  EXPECT_STREQ(CCommonUtil::NewStringCopy("copy").get(), "copy");
}

TEST_F(CommonUtilTest, RandomStaysInRangeAndNeverRepeatsWithAStoppedClock) {
  // The clock does not move: the old way of waiting for a new tick would spin.
  int previous = CCommonUtil::GetRandom(3, 9);
  for (int i = 0; i < 50; ++i) {
    int value = CCommonUtil::GetRandom(3, 9);
    EXPECT_GE(value, 3);
    EXPECT_LE(value, 9);
    EXPECT_NE(value, previous);
    previous = value;
  }
  // A range of one value has no other value to offer, so the rule against repeats must not keep
  // the call from returning.
  EXPECT_EQ(CCommonUtil::GetRandom(4, 4), 4);
  // The whole 32-bit range has a width of 0 in unsigned arithmetic.
  int a = CCommonUtil::GetRandom(INT32_MIN, INT32_MAX);
  EXPECT_NE(CCommonUtil::GetRandom(INT32_MIN, INT32_MAX), a);
}

TEST_F(CommonUtilTest, IntervalGateFiresAfterMoreThanTheInterval) {
  for (DWORD start : {1000u, 0xFFFFFFF0u}) {  // also across the wrap of the tick count
    plat::test::UseManualClock(start);
    CIntervalGate gate;
    // The gate needs strictly more than 33 ticks. Started at 0xFFFFFFF0, it fires at 0x12, which
    // works only if the elapsed time is an unsigned difference.
    gate.Start(33);
    plat::test::AdvanceClock(33);
    EXPECT_FALSE(gate.IsElapsed());
    plat::test::AdvanceClock(1);
    EXPECT_TRUE(gate.IsElapsed());
    EXPECT_FALSE(gate.IsElapsed());  // re-armed at the firing
    plat::test::AdvanceClock(34);
    EXPECT_TRUE(gate.IsElapsed());
  }
}

TEST_F(CommonUtilTest, PacingStepsDoNotDriftAndSurviveTheWrap) {
  for (DWORD start : {5000u, 0xFFFFFFF0u}) {
    plat::test::UseManualClock(start);
    CCommonUtil util;
    util.StartPacing();
    plat::test::AdvanceClock(7);  // work between the calls
    // The wait itself moves the manual clock. It ends one tick past the 20, and the second ends at
    // 41 rather than 42, because the next step is counted from the planned time and not from the
    // late wake-up.
    util.WaitPacing(20);
    EXPECT_EQ(plat::GetTickCount(), start + 21);
    util.WaitPacing(20);
    EXPECT_EQ(plat::GetTickCount(), start + 41);
  }
}

namespace {
// Builds a table file with a 24-byte header, the item count at byte 16 and 4-byte items after the
// header.
std::vector<BYTE> ConFile(DWORD count, const std::vector<DWORD>& items) {
  std::vector<BYTE> bytes(24 + 4 * items.size());
  common::StoreU32(&bytes[16], count);
  for (std::size_t i = 0; i < items.size(); ++i) common::StoreU32(&bytes[24 + 4 * i], items[i]);
  return bytes;
}
}  // namespace

TEST_F(CommonUtilTest, ConTables) {
  WriteFile("data/Empty.con", ConFile(0, {}));
  // A table without items is a success with an empty vector, distinct from the missing value that
  // marks a failure.
  auto empty = CCommonUtil::LoadConIntTable(".\\data\\Empty.con");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());

  // ConFile stores DWORDs, so the float goes in as its bit pattern.
  float half = 0.5f;
  DWORD halfBits;
  std::memcpy(&halfBits, &half, 4);
  WriteFile("data/Speed.con", ConFile(2, {halfBits, 0}));
  auto speeds = CCommonUtil::LoadConFloatTable(".\\data\\Speed.con");
  ASSERT_TRUE(speeds.has_value());
  ASSERT_EQ(speeds->size(), 2u);
  EXPECT_EQ((*speeds)[0], 0.5f);

  // A count above what the file holds is cut to the items present.
  WriteFile("data/Short.con", ConFile(0xFFFFFFFFu, {7, 8, 9}));
  auto shortTable = CCommonUtil::LoadConIntTable(".\\data\\Short.con");
  ASSERT_TRUE(shortTable.has_value());
  EXPECT_EQ(*shortTable, (std::vector<std::int32_t>{7, 8, 9}));
  // The byte table is the raw data behind the header: three items of 4 bytes.
  auto bytes = CCommonUtil::LoadConByteTable(".\\data\\Short.con");
  EXPECT_EQ(bytes->size(), 12u);
  EXPECT_TRUE(boxes.empty());

  WriteFile("data/Header.con", std::vector<BYTE>(10));  // shorter than its header
  EXPECT_FALSE(CCommonUtil::LoadConIntTable(".\\data\\Header.con").has_value());
  EXPECT_FALSE(CCommonUtil::LoadConByteTable(".\\data\\Missing.con").has_value());
  ASSERT_EQ(boxes.size(), 2u);
  // Only the message for the missing file is prefixed with its path.
  EXPECT_EQ(boxes[0].text, "con file을 로드할수 없습니다");
  EXPECT_EQ(boxes[1].text, ".\\data\\Missing.concon file을 로드할수 없습니다");
}

TEST_F(CommonUtilTest, PaletteFromABitmapColourTable) {
  // The colour table follows the 54 bytes of bitmap headers and has 256 entries of 4 bytes, so
  // entry 3 starts at byte 66. Bitmaps store blue first, so the loader must swap the order.
  std::vector<BYTE> bitmap(54 + 1024);
  bitmap[54 + 4 * 3 + 0] = 10;  // blue of entry 3
  bitmap[54 + 4 * 3 + 1] = 20;  // green
  bitmap[54 + 4 * 3 + 2] = 30;  // red
  WriteFile("palette/test.bmp", bitmap);
  CCommonUtil util;
  const LogicalPalette* palette = util.LoadPalette(".\\palette\\test.bmp");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->version, 0x300);
  EXPECT_EQ(palette->entries[3].red, 30);
  EXPECT_EQ(palette->entries[3].green, 20);
  EXPECT_EQ(palette->entries[3].blue, 10);
  EXPECT_EQ(palette->entries[3].flags, 1);

  EXPECT_EQ(util.LoadPalette(".\\palette\\missing.bmp"), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, " palette가 존재하지 안습니다.");
}
