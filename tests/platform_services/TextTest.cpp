// CP949 <-> UTF-8 conversion and the string table.
#include <gtest/gtest.h>

#include <thread>

#include "platform/system.h"

namespace {

// Literals without a prefix are CP949 at run time; u8 literals stay UTF-8.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(TextTest, KoreanTextRoundTrips) {
  const std::string cp949 = "에러 발생";
  EXPECT_EQ(cp949, "\xBF\xA1\xB7\xAF \xB9\xDF\xBB\xFD");
  EXPECT_EQ(plat::Utf8ToCp949(Utf8(u8"에러 발생")), cp949);
  EXPECT_EQ(plat::Cp949ToUtf8(cp949), Utf8(u8"에러 발생"));
  // Each thread converts with its own descriptors.
  std::string fromThread;
  std::thread([&] { fromThread = plat::Cp949ToUtf8(cp949); }).join();
  EXPECT_EQ(fromThread, Utf8(u8"에러 발생"));
}

TEST(TextTest, BytesThatDoNotConvertBecomeQuestionMarks) {
  const struct {
    std::string in;
    std::string expected;
    bool toUtf8;
  } cases[] = {
      {"a\xFF"
       "b",
       "a?b", true},
      {"a\x80\xB0\xA1", "a?" + Utf8(u8"가"), true},
      {"ab\xB0", "ab?", true},        // a character cut off at the end
      {Utf8(u8"x😀y"), "x?y", false},  // no such character in CP949
      {"\xC3(", "?(", false},         // malformed UTF-8
      {"ok\xE2\x82", "ok?", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.toUtf8 ? plat::Cp949ToUtf8(c.in) : plat::Utf8ToCp949(c.in), c.expected) << c.in;
  }
  EXPECT_EQ(plat::Cp949ToUtf8(""), "");
}

TEST(StringTableTest, LoadsByModuleAndCutsWholeCharacters) {
  static const plat::StringTableEntry entries[] = {{301, "에러 발생"}, {302, "abc"}};
  HMODULE main = plat::GetMainModule();
  plat::RegisterStringTable(main, entries, 2);

  char buffer[16];
  EXPECT_EQ(plat::LoadString(main, 302, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(plat::LoadString(main, 302, buffer, 3), 2);
  EXPECT_STREQ(buffer, "ab");
  // Four bytes fit three: "에" and not the first byte of "러".
  EXPECT_EQ(plat::LoadString(main, 301, buffer, 4), 2);
  EXPECT_STREQ(buffer, "에");
  EXPECT_EQ(plat::LoadString(main, 301, buffer, 5), 4);
  EXPECT_STREQ(buffer, "에러");
  EXPECT_EQ(plat::LoadString(main, 301), "에러 발생");

  EXPECT_EQ(plat::LoadString(main, 999, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  int otherModule = 0;
  EXPECT_EQ(plat::LoadString(reinterpret_cast<HMODULE>(&otherModule), 301), "");
}

}  // namespace
