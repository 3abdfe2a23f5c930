// The region event file reader alone, over files written here: what it
// keeps of a good file, and the files it refuses whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RegionFile.h"
#include "common/ByteOrder.h"

namespace {

using namespace region_file;

// Fills a fresh RegionContents from the bytes and checks the parse result with EXPECT, so a wrong
// result is reported and the caller still gets the contents. The default expects success; pass
// another RegionParse value for a file that should be refused.
RegionContents Parse(const std::vector<BYTE>& bytes, RegionParse expected = RegionParse::kOk) {
  RegionContents contents;
  EXPECT_EQ(ParseRegionFile(bytes.data(), bytes.size(), &contents), expected);
  return contents;
}

TEST(RegionFileTest, AnEmptyFileIsValidAndHasNoEvents) {
  const std::vector<BYTE> bytes = WriteRegionFile({});
  // The smallest valid file: 6 bytes of tag, then three 4-byte counts for events, texts and
  // trigger lists, all 0. 6 + 3 * 4 = 18.
  ASSERT_EQ(bytes.size(), 18u);
  RegionContents contents = Parse(bytes);
  EXPECT_TRUE(contents.events.empty());
  EXPECT_EQ(contents.textCount, 0u);
  EXPECT_TRUE(contents.triggerLists.empty());
}

TEST(RegionFileTest, EventsAreReadFieldByField) {
  RegionFileData data;
  // The values differ from byte to byte, so swapped fields or a wrong byte order show up: 0x0102
  // read the other way round would be 0x0201.
  data.events.push_back(SpawnEvent(7, 9, {1, 2, 30, 40}, 0x0102, 1, 12, 0x3456));
  data.events.push_back(RewardEvent(-3, 5, 5, 0x0201));
  RegionFileEvent message = MessageEvent(10, 11, {8, 9, 14, 15}, 1);
  message.roamingArea = {4, 4, 6, 6};
  data.events.push_back(message);
  RegionFileEvent other = RewardEvent(1, 1, 2, 2);
  other.type = 9;  // an unknown type keeps no type data
  data.events.push_back(other);
  data.texts = {"first"};
  data.triggerLists = {TriggerList(7, 9, {0, 1, 2}), TriggerList(1, 2, {3})};
  std::vector<BYTE> bytes = WriteRegionFile(data);
  // Editor data and the unread bytes are skipped whatever they hold.
  std::memset(bytes.data() + 14, 0xAA, 20);
  // Offsets 53 and 67 count from the start of the first event record, which begins at byte 14,
  // after the tag and the first two counts.
  bytes[14 + 53] = 0xBB;
  bytes[14 + 67] = 0xCC;

  const RegionContents contents = Parse(bytes);
  ASSERT_EQ(contents.events.size(), 4u);
  const RegionEvent& spawn = contents.events[0];
  EXPECT_EQ(spawn.type, kRegionEventSpawn);
  EXPECT_EQ(spawn.cellX, 7);
  EXPECT_EQ(spawn.cellY, 9);
  EXPECT_EQ(spawn.roamingArea.right, 30);
  EXPECT_EQ(spawn.roamingArea.bottom, 40);
  EXPECT_EQ(spawn.data.spawn.spawnWord, 0x0102);
  EXPECT_EQ(spawn.data.spawn.confine, 1);
  EXPECT_EQ(spawn.data.spawn.itemKind, 12);
  EXPECT_EQ(spawn.data.spawn.itemId, 0x3456);
  // Each parse has to hand out unfired events, since the processor fires a spawn or reward once
  // for each loaded mission.
  EXPECT_EQ(spawn.fired, 0);
  // The species read the spawn request at fixed bytes of the event.
  const BYTE* raw = reinterpret_cast<const BYTE*>(&spawn);
  // These offsets belong to the event in memory, not to its record in the file. Reordering or
  // repacking the members of RegionEvent breaks them even when the named fields above still read
  // correctly.
  EXPECT_EQ(common::LoadU16(raw + 48), 0x0102);
  EXPECT_EQ(raw[52], 12);
  EXPECT_EQ(common::LoadU16(raw + 54), 0x3456);

  const RegionEvent& reward = contents.events[1];
  EXPECT_EQ(reward.cellX, -3);
  EXPECT_EQ(reward.data.reward.itemKind, 5);
  EXPECT_EQ(reward.data.reward.itemId, 0x0201);

  const RegionEvent& board = contents.events[2];
  EXPECT_EQ(board.noticeArea.left, 8);
  EXPECT_EQ(board.noticeArea.bottom, 15);
  EXPECT_EQ(board.roamingArea.left, 4);
  EXPECT_EQ(board.data.message.style, 1);
  // The reader turns the event's cell into map pixels at 32 a cell: 10 * 32 = 320 and 11 * 32 =
  // 352.
  EXPECT_EQ(board.data.message.x, 320);
  EXPECT_EQ(board.data.message.y, 352);
  EXPECT_STREQ(board.data.message.text, "first");

  const BYTE* unknown = reinterpret_cast<const BYTE*>(&contents.events[3].data);
  // The record was written as a reward with kind 2 and id 2 before its type was changed, so zeros
  // here prove that the reader cleared the data and did not copy it.
  EXPECT_EQ(std::vector<BYTE>(unknown, unknown + 8), std::vector<BYTE>(8, 0));

  ASSERT_EQ(contents.triggerLists.size(), 2u);
  EXPECT_EQ(contents.triggerLists[1].cellX, 1);
  EXPECT_EQ(contents.triggerLists[1].cellY, 2);
  EXPECT_EQ(contents.triggerLists[0].events[2], 2);
  // The list was written with three indices; the slots after them hold -1, which ends a list.
  EXPECT_EQ(contents.triggerLists[0].events[3], -1);
}

TEST(RegionFileTest, TextsGoToTheMessageEventsInOrder) {
  RegionFileData data;
  // The reward between the messages takes no text, so the second text belongs to event 2, not to
  // event 1.
  data.events = {MessageEvent(1, 1, {}, 0), RewardEvent(2, 2, 12, 1), MessageEvent(3, 3, {}, 2),
                 MessageEvent(4, 4, {}, 0)};
  data.texts = {"one", "two"};  // the third message has none: its board shows empty
  const RegionContents two = Parse(WriteRegionFile(data));
  EXPECT_STREQ(two.events[0].data.message.text, "one");
  EXPECT_STREQ(two.events[2].data.message.text, "two");
  EXPECT_EQ(two.events[3].data.message.text, nullptr);

  data.texts = {"a", "b", "c", "left over"};  // more texts than messages: read, not attached
  const RegionContents more = Parse(WriteRegionFile(data));
  // textCount counts the texts in the file, not the attached ones: 4 here for three messages.
  EXPECT_EQ(more.textCount, 4u);
  EXPECT_STREQ(more.events[3].data.message.text, "c");
}

TEST(RegionFileTest, AFullTextEndsAtItsThousandthByte) {
  RegionFileData data;
  data.events = {MessageEvent(1, 1, {}, 0)};
  // Fills the whole text slot and leaves no room for a terminator, so the reader has to supply one
  // itself. In the file the list count follows directly, with 1 as its low byte, so measuring the
  // text in place would run on past kTextSize.
  data.texts = {std::string(kTextSize, 'x')};
  data.triggerLists = {TriggerList(0x7878, 0x7878, {0})};  // bytes after the text are not part of it
  const RegionContents contents = Parse(WriteRegionFile(data));
  EXPECT_EQ(std::strlen(contents.events[0].data.message.text), kTextSize);
}

TEST(RegionFileTest, ContentsMoveWithTheirTexts) {
  RegionFileData data;
  data.events = {MessageEvent(1, 1, {}, 0)};
  data.texts = {"kept"};
  RegionContents first = Parse(WriteRegionFile(data));
  RegionContents moved = std::move(first);
  // Compares addresses, not characters: events hold pointers to their texts, so a move must leave
  // them pointing at the storage that the new owner now holds.
  EXPECT_EQ(moved.events[0].data.message.text, moved.Text(0));
  EXPECT_STREQ(moved.events[0].data.message.text, "kept");
}

TEST(RegionFileTest, MessagePositionsStopAtTheRangeOfTheirField) {
  RegionFileData data;
  // Times 32, both cells leave the 32-bit range. The position must stop at the nearest limit,
  // because a wrapped product would put the board somewhere unrelated.
  data.events = {MessageEvent(0x7FFFFFFF, -0x7FFFFFFF, {}, 0)};
  const RegionContents contents = Parse(WriteRegionFile(data));
  EXPECT_EQ(contents.events[0].data.message.x, 0x7FFFFFFF);
  // The lowest 32-bit value is written as a subtraction because the literal 0x80000000 would be
  // unsigned.
  EXPECT_EQ(contents.events[0].data.message.y, -0x7FFFFFFF - 1);
}

// Files that are refused whole: nothing of them is kept.
TEST(RegionFileTest, BadTagsAndCountsTheFileCannotHoldAreRefused) {
  RegionFileData data;
  data.events = {RewardEvent(1, 1, 12, 5), MessageEvent(2, 2, {}, 0)};
  data.texts = {"text"};
  data.triggerLists = {TriggerList(1, 1, {0, 1})};
  const std::vector<BYTE> good = WriteRegionFile(data);
  // Copies the good file and overwrites one 32-bit count: offset 6 holds the events, 10 the texts
  // and listCountAt the trigger lists. A negative value is stored as its two's complement bits.
  auto with = [&good](std::size_t at, std::int32_t value) {
    std::vector<BYTE> bytes = good;
    common::StoreU32(bytes.data() + at, static_cast<DWORD>(value));
    return bytes;
  };
  // The list count has no fixed place: it follows the 14 bytes of header, two event records and
  // one text slot. Change the sample data and this sum has to change with it.
  const std::size_t listCountAt = 14 + 2 * kEventRecordSize + kTextSize;
  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    RegionParse result;
  };
  std::vector<BYTE> badTag = good;
  // Byte 5 is the last one of the tag, so a comparison that stops early would accept this file.
  badTag[5] = 'X';
  const Case cases[] = {
      {"no bytes", {}, RegionParse::kBadTag},
      {"short tag", {'R', 'E', 'G'}, RegionParse::kBadTag},
      {"wrong tag", badTag, RegionParse::kBadTag},
      {"tag alone", {good.begin(), good.begin() + 6}, RegionParse::kTruncated},
      {"no text count", {good.begin(), good.begin() + 12}, RegionParse::kTruncated},
      {"negative events", with(6, -1), RegionParse::kTruncated},
      {"negative texts", with(10, -2), RegionParse::kTruncated},
      {"negative lists", with(listCountAt, -1), RegionParse::kTruncated},
      {"events beyond the file", with(6, 3), RegionParse::kTruncated},
      {"huge events", with(6, 0x7FFFFFFF), RegionParse::kTruncated},
      {"texts beyond the file", with(10, 2), RegionParse::kTruncated},
      {"huge texts", with(10, 0x7FFFFFFF), RegionParse::kTruncated},
      {"lists beyond the file", with(listCountAt, 2), RegionParse::kTruncated},
      {"huge lists", with(listCountAt, 0x7FFFFFFF), RegionParse::kTruncated},
      {"no list count",
       {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(listCountAt)},
       RegionParse::kTruncated},
      {"last list cut", {good.begin(), good.end() - 1}, RegionParse::kTruncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionContents contents;
    contents.events.resize(1);  // whatever it held before goes
    // For the case without bytes, data() may be null with a size of 0, so the parser has to look
    // at the size before it reads the tag.
    EXPECT_EQ(ParseRegionFile(c.bytes.data(), c.bytes.size(), &contents), c.result);
    EXPECT_TRUE(contents.events.empty());
    EXPECT_TRUE(contents.texts.empty());
    EXPECT_TRUE(contents.triggerLists.empty());
  }
  std::vector<BYTE> longer = good;
  longer.insert(longer.end(), 7, 0xEE);  // bytes after the last list are not read
  EXPECT_EQ(Parse(longer).events.size(), 2u);
}

}  // namespace
