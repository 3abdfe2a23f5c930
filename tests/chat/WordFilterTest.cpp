#include "WordFilter/WordFilter.h"

#include <gtest/gtest.h>

#include "TempFolderTest.h"
#include "platform/testing.h"

namespace {

// A word list file: count, then 21-byte records.
std::string WordFile(std::uint32_t count, std::initializer_list<std::string> words) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFF);
  for (const std::string& word : words) {
    std::string record = word.substr(0, CWordFilter::kRecordSize);
    record.resize(CWordFilter::kRecordSize, '\0');
    bytes += record;
  }
  return bytes;
}

TEST(WordFilter, AddWordSkipsDuplicates) {
  CWordFilter filter;
  EXPECT_EQ(filter.AddWord("바보"), 0);
  EXPECT_EQ(filter.AddWord("바람"), 0);  // same key, second entry of the chain
  EXPECT_EQ(filter.AddWord("바보"), 1);
  EXPECT_EQ(filter.GetWordCount(), 2u);
}

TEST(WordFilter, FindsWordsOnlyWhereADoubleByteCharacterStarts) {
  CWordFilter filter;
  filter.AddWord("바보");
  filter.AddWord("abc");
  struct Case {
    const char* name;
    std::string line;
    int found;
  } cases[] = {
      {"alone", "바보", 1},
      {"prefix of the rest", "너는바보야", 1},
      {"after odd single bytes", "가a바보", 1},
      {"after a space", "안녕 바보", 1},
      {"word below 0x80 never found", "abc", 0},
      {"clean line", "안녕하세요", 0},
      {"half a word", std::string("바보").substr(0, 3), 0},
      {"lone lead byte at the end", std::string("가") + "\xB9", 0},
      {"empty", "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(filter.FindWord(c.line), c.found) << c.name;

  // Inside a run of double-byte characters the scan stays on character starts:
  // the bytes of "바보" straddling two characters are not a match.
  CWordFilter straddle;
  const std::string word = "바보";
  const std::string line = std::string("\xB0") + word.substr(0, 1) + word.substr(1) + "\xA1";
  straddle.AddWord(word);
  EXPECT_EQ(straddle.FindWord(line), 0);
}

// An empty view may have no data at all (a chat line or word list of no
// bytes): nothing is read through it.
TEST(WordFilter, TakesEmptyInputWithoutData) {
  CWordFilter filter;
  filter.LoadBytes(nullptr, 0);
  EXPECT_EQ(filter.FindWord(std::string_view()), 0);
  EXPECT_EQ(filter.AddWord(std::string_view()), 0);
  EXPECT_EQ(filter.AddWord(std::string_view("\0ab", 3)), 1);  // cut at its NUL: the same empty word
}

class WordFilterFileTest : public TempFolderTest {};

TEST_F(WordFilterFileTest, LoadsRecordsAndStopsAtTheEndOfAShortFile) {
  Write("Data/main.sco", WordFile(5, {"바보", "멍청이", "바보", std::string(21, '\xB0')}));
  CWordFilter filter;
  filter.AddWord("남은말");
  filter.LoadFile(kChatWordFilterFile);
  EXPECT_EQ(filter.GetWordCount(), 3u);  // the duplicate skipped, 4 of 5 records present
  EXPECT_EQ(filter.FindWord("남은말"), 0);
  EXPECT_EQ(filter.FindWord("이 멍청이"), 1);
  EXPECT_EQ(filter.FindWord(std::string(20, '\xB0')), 1);  // a record without NUL gives 20 bytes
  EXPECT_EQ(filter.FindWord(std::string(19, '\xB0')), 0);
}

TEST_F(WordFilterFileTest, EmptyListAndMissingFile) {
  Write("Data/main.sco", WordFile(0, {}));
  CWordFilter filter;
  filter.AddWord("바보");
  filter.LoadFile(kChatWordFilterFile);
  EXPECT_EQ(filter.GetWordCount(), 0u);
  EXPECT_EQ(filter.FindWord("바보"), 0);

  std::vector<std::string> boxes;
  plat::test::SetMessageBoxSink([&](const plat::test::MessageBoxRecord& box) {
    boxes.push_back(box.text);
    return IDOK;
  });
  filter.AddWord("바보");
  filter.LoadFile(".\\Data\\missing.sco");
  plat::test::SetMessageBoxSink(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "화일을 읽을 수 없습니다.");
  EXPECT_EQ(filter.FindWord("바보"), 1);  // the list stays as it was
}

}  // namespace
