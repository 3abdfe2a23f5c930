// The main program's string table: every id once, texts as the screens quote
// them, in CP949, with real line breaks.
#include <gtest/gtest.h>

#include <string>

#include "StringTable.h"
#include "platform/system.h"

namespace {

// Each id must be greater than the one before, which proves order and uniqueness in one pass.
// Starting from 0 also rules out 0 as an id.
TEST(MainStringTable, IdsAreSortedAndUnique) {
  UINT previous = 0;
  for (const plat::StringTableEntry& entry : MainStringTable()) {
    EXPECT_GT(entry.id, previous) << "id " << entry.id << " out of order or repeated";
    previous = entry.id;
  }
}

TEST(MainStringTable, EveryTextIsPresentWithRealLineBreaks) {
  for (const plat::StringTableEntry& entry : MainStringTable()) {
    // Fatal, because building a std::string from a null pointer is undefined.
    ASSERT_NE(entry.text, nullptr) << "id " << entry.id;
    const std::string text = entry.text;
    EXPECT_FALSE(text.empty()) << "id " << entry.id;
    // Searches for a backslash followed by the letter n, two characters, not for a line break.
    EXPECT_EQ(text.find("\\n"), std::string::npos) << "escaped line break in id " << entry.id;
  }
}

// Both sides are compiled into CP949, so equal strings mean equal CP949 bytes.
TEST(MainStringTable, SampleTextsLoadThroughTheMainModule) {
  struct Sample {
    UINT id;
    const char* text;
  };
  const Sample samples[] = {
      {40, "등록이 완료되었습니다."},
      {49, "특수문자는 사용할 수 없습니다.\n(\\,/,:,*,?,\",<,>,/)"},
      {57, "주민등록번호:"},
      {91, " : 입장하셨습니다."},
      {108, "잠시만 기다려 주십시오."},
      {151, " : 함대를 떠났습니다."},
      {kTextConnecting, "지금 연결 중 입니다."},
      {1100, "광석에 지불된 Coren은 은행으로 자동 입금 됩니다."},
      {1210, "#트렁크의 무게용량이 부족합니다.(%d/%d , %d)"},
      {5018, "지탱무게"},
      {5110, "트렁크"},
      {5200, "서버와 연결중입니다.\n잠시만 기다려 주십시요."},
      {5209, "플라즈마"},
      {5507, "(으)로 부터 온 일대일 \n대화에 응하시겠습니까?"},
  };
  RegisterMainStringTable();
  for (const Sample& sample : samples) {
    EXPECT_EQ(plat::LoadString(plat::GetMainModule(), sample.id), sample.text) << "id " << sample.id;
  }
}

// The expected texts are spelled as bytes, two for each Korean syllable, so a wrong execution
// charset shows up here. In the sample test it would alter both sides alike and go unnoticed.
TEST(MainStringTable, TextsAreCp949Bytes) {
  EXPECT_EQ(MainText(5000), "\xB9\xAB\xB0\xD4");            // 무게
  EXPECT_EQ(MainText(1200), "\xBF\xEE/\xBF\xB5/\xC0\xDA");  // 운/영/자
  EXPECT_EQ(FormatMainText(1205, "A", "B", 7), "#A : B\xC6\xF8\xC6\xC4\xBD\xC3\xC5\xB4 (Point:7)");
}

TEST(MainStringTable, MultiLineNoticeKeepsItsLineBreaks) {
  const std::string notice = MainText(5600);
  // rfind with position 0 can only match at the start, so this is a prefix check.
  EXPECT_EQ(notice.rfind("이존은 초보자가 테르발루네를 \n익히기 위한 존입니다. \n\n", 0), 0u);
  std::size_t breaks = 0;
  // Counting bytes is enough, since no byte of a two-byte CP949 character has the value of a line
  // break. The prefix above holds three of the seven.
  for (char c : notice) breaks += c == '\n';
  EXPECT_EQ(breaks, 7u);
  EXPECT_EQ(notice.back(), '.');
}

TEST(MainStringTable, UnknownIdGivesEmptyText) {
  // 0 and 9999 are no ids; 48, 106, 5011 and 5108 lie in used ranges but have no text.
  for (UINT id : {0u, 48u, 106u, 5011u, 5108u, 9999u}) {
    EXPECT_EQ(MainText(id), "") << "id " << id;
    // Starts out non-empty, so the comparison below proves that the call wrote an empty string and
    // did not just return 0.
    char buffer[16] = "x";
    EXPECT_EQ(plat::LoadString(plat::GetMainModule(), id, buffer, sizeof buffer), 0) << "id " << id;
    EXPECT_STREQ(buffer, "") << "id " << id;
  }
}

}  // namespace
