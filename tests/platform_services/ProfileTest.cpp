// Profile files: reading with defaults and cuts, numbers, writing in place,
// and the Windows directory.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/system.h"
#include "TempFolderTest.h"

namespace {

// Texts below are CP949 at run time ("에러 발생" is 9 bytes).
const std::string kProfile =
    "; settings\r\n"
    "[Screen]\r\n"
    "FullScreen=0\r\n"
    "\r\n"
    "[UserInfo]\r\n"
    "GameID = 에러 발생 \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "; kept comment\r\n"
    "\r\n"
    "[Config]\r\n"
    "Sreen Resolution=3\r\n";

class ProfileTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    windowsDir_ = (root_ / "windows").string();
    ::setenv("TERVALUNE_WINDOWS_DIR", windowsDir_.c_str(), 1);
    Write("windows/TV.ini", kProfile);
  }
  void TearDown() override {
    ::unsetenv("TERVALUNE_WINDOWS_DIR");
    TempFolderTest::TearDown();
  }

  // `size` counts the terminator, while the returned count does not. The '#' filling makes a call
  // that leaves the buffer untouched, or ends the text in the wrong place, disagree with strlen;
  // the string's own null after the last byte keeps strlen in bounds.
  std::string Get(const char* section, const char* key, DWORD size = 256) {
    std::string buffer(size, '#');
    const DWORD count = plat::GetPrivateProfileString(section, key, "dflt", buffer.data(), size, "TV.ini");
    EXPECT_EQ(count, std::strlen(buffer.c_str()));
    // Going through c_str() drops the filling left after the terminator.
    return buffer.c_str();
  }

  std::string windowsDir_;
};

TEST_F(ProfileTest, ReadsValuesCaseInsensitivelyWithDefaults) {
  // Blanks around an unquoted key or value are trimmed, whereas quotes keep the blanks inside them
  // and are removed themselves.
  EXPECT_EQ(Get("userinfo", "GAMEID"), "에러 발생");
  EXPECT_EQ(Get("UserInfo", "Quoted"), "  spaced  ");
  EXPECT_EQ(Get("config", "sreen resolution"), "3");
  EXPECT_EQ(Get("UserInfo", "Missing"), "dflt");
  EXPECT_EQ(Get("NoSection", "GameID"), "dflt");
  // A comment is no key.
  EXPECT_EQ(Get("UserInfo", "; kept comment"), "dflt");

  // With no file and a null default the result is empty text, which must still overwrite the old
  // contents of the buffer.
  char buffer[8] = "xxxxxxx";
  EXPECT_EQ(
      plat::GetPrivateProfileString("Screen", "FullScreen", nullptr, buffer, sizeof buffer, "Missing.ini"),
      0u);
  EXPECT_STREQ(buffer, "");
}

TEST_F(ProfileTest, CutsValuesToTheBufferWithoutSplittingCharacters) {
  // A size of 1 has room for the terminator alone; a size of 5 takes four of the ten bytes between
  // the quotes.
  EXPECT_EQ(Get("Config", "Sreen Resolution", 1), "");
  EXPECT_EQ(Get("UserInfo", "Quoted", 5), "  sp");
  // "에러 발생": 2 + 2 + 1 + 2 + 2 bytes; 6 bytes would end inside "발".
  EXPECT_EQ(Get("UserInfo", "GameID", 7), "에러 ");
  // Size 8 leaves seven bytes, exactly 2 + 2 + 1 + 2.
  EXPECT_EQ(Get("UserInfo", "GameID", 8), "에러 발");
}

TEST_F(ProfileTest, ReadsLeadingNumbers) {
  const struct {
    const char* value;
    UINT expected;
  } cases[] = {
      {"42", 42u},
      {"-7", static_cast<UINT>(-7)},
      {"+3", 3u},
      {"12abc", 12u},
      {"abc", 0u},
      {"  5  ", 5u},
      {"", 99u},  // empty: the default
      // Beyond the range of int: the default, never a wrapped number.
      {"2147483647", 2147483647u},
      {"-2147483648", 0x80000000u},
      {"2147483648", 99u},
      {"-2147483649", 99u},
      {"99999999999999999999", 99u},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(plat::WritePrivateProfileString("Numbers", "Value", c.value, "TV.ini"));
    // The result is unsigned, so a negative number comes back as its 32-bit pattern: -7 reads as
    // 4294967289.
    EXPECT_EQ(plat::GetPrivateProfileInt("numbers", "value", 99, "TV.ini"), c.expected) << c.value;
  }
  EXPECT_EQ(plat::GetPrivateProfileInt("Numbers", "Missing", -1, "TV.ini"), static_cast<UINT>(-1));
  EXPECT_EQ(plat::GetPrivateProfileInt("Screen", "FullScreen", 1, "Missing.ini"), 1u);
}

TEST_F(ProfileTest, WritesInPlaceAndKeepsTheRestOfTheFile) {
  // The four writes replace a value, add a key to a section, add a section and, with a null value,
  // delete a key.
  ASSERT_TRUE(plat::WritePrivateProfileString("userinfo", "gameid", "새 이름", "TV.ini"));
  ASSERT_TRUE(plat::WritePrivateProfileString("UserInfo", "ComIP", "10.0.0.1", "TV.ini"));
  ASSERT_TRUE(plat::WritePrivateProfileString("SelectLine", "Port", "4000", "TV.ini"));
  ASSERT_TRUE(plat::WritePrivateProfileString("Config", "Sreen Resolution", nullptr, "TV.ini"));
  // The replaced line keeps the file's spelling of the key but loses the blanks around '='. ComIP
  // goes before the blank line that ends its section, and [Config] stays although its only key is
  // gone.
  EXPECT_EQ(Read("windows/TV.ini"),
            "; settings\r\n"
            "[Screen]\r\n"
            "FullScreen=0\r\n"
            "\r\n"
            "[UserInfo]\r\n"
            "GameID=새 이름\r\n"
            "Quoted=\"  spaced  \"\r\n"
            "; kept comment\r\n"
            "ComIP=10.0.0.1\r\n"
            "\r\n"
            "[Config]\r\n"
            "[SelectLine]\r\n"
            "Port=4000\r\n");
  EXPECT_EQ(Get("USERINFO", "GameId"), "새 이름");
  EXPECT_EQ(plat::GetPrivateProfileInt("selectline", "port", 0, "TV.ini"), 4000u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(windowsDir_), {}), 1);
}

TEST_F(ProfileTest, RefusesLineBreaksThatWouldAddEntries) {
  // Written as it stands, this value would end the ComIP line and open a SelectLine section with
  // an IP key of its own.
  EXPECT_FALSE(plat::WritePrivateProfileString("UserInfo", "ComIP", "1\r\n[SelectLine]\r\nIP=x", "TV.ini"));
  EXPECT_FALSE(plat::WritePrivateProfileString("User]Info", "ComIP", "1", "TV.ini"));
  EXPECT_FALSE(plat::WritePrivateProfileString("UserInfo", "Com=IP", "1", "TV.ini"));
  EXPECT_EQ(Read("windows/TV.ini"), kProfile);
}

// A settings folder that cannot be made (a file stands where it would go,
// which stops the super-user too) loses what is written: said once.
TEST_F(ProfileTest, AnUnwritableFolderIsReportedOnce) {
  Write("blocked", "a file, not a folder");
  const std::string folder = (root_ / "blocked" / "win").string();
  ::setenv("TERVALUNE_WINDOWS_DIR", folder.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(plat::WritePrivateProfileString("UserInfo", "GameID", "a", "TV.ini"));
  EXPECT_FALSE(plat::WritePrivateProfileString("UserInfo", "ComIP", "b", "TV.ini"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(folder + "/TV.ini"), std::string::npos) << said;
  // Two failed writes but one newline: the second returns false without printing again.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(ProfileTest, CreatesFilesWhereTheNameSays) {
  // A bare name lives in the Windows directory, created on first use.
  const std::string fresh = (root_ / "fresh" / "win").string();
  ::setenv("TERVALUNE_WINDOWS_DIR", fresh.c_str(), 1);
  EXPECT_EQ(plat::GetWindowsDirectory(), fresh);
  ASSERT_TRUE(plat::WritePrivateProfileString("Screen", "FullScreen", "1", "New.ini"));
  // A new file gets CRLF line ends and no blank line before its first section.
  EXPECT_EQ(Read("fresh/win/New.ini"), "[Screen]\r\nFullScreen=1\r\n");

  // A name with a folder is a game path; a file with LF lines keeps them.
  Write("Cfg/Other.ini", "[A]\nx=1\n");
  // Section and path both differ in case from what is on disk, yet the key must join [A] in the
  // existing file.
  ASSERT_TRUE(plat::WritePrivateProfileString("a", "y", "2", ".\\cfg\\other.INI"));
  EXPECT_EQ(Read("Cfg/Other.ini"), "[A]\nx=1\ny=2\n");

  ::unsetenv("TERVALUNE_WINDOWS_DIR");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Changing the variable may invalidate the pointer from getenv, so the text is copied first.
  // Later the pointer is only compared with null, to tell unset from empty.
  const std::string saved = oldConfig != nullptr ? oldConfig : "";
  const std::string config = (root_ / "config").string();
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // The answer has to follow the environment as it changes, not stay with the folder returned
  // earlier in this test.
  EXPECT_EQ(plat::GetWindowsDirectory(), config + "/tervalune");
  // Asking for the directory is enough to create it, as no profile has been written there.
  EXPECT_TRUE(std::filesystem::is_directory(config + "/tervalune"));
  // The checks since the change are EXPECTs, which do not leave the test on failure, so the
  // caller's setting is put back even then.
  if (oldConfig != nullptr) {
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
