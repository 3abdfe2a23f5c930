// Game paths: case-insensitive components, library and program names, paths
// from outside input, and the file operations on them.
#include <cstdio>
#include <vector>

#include "platform/system.h"
#include "TempFolderTest.h"

namespace {

class PathsTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    Write("Dlls/BlitDll.so", "lib");
    Write("Data/PicData/a.spr", "sprite");
    Write("system/LinkLostNotice", "program");
    // "\x81\x41" is one CP949 character whose second byte is 'A'.
    Write("\x81\x41.txt", "korean");
  }
};

TEST_F(PathsTest, ResolvesGameSpellingToFilesOnDisk) {
  const struct {
    const char* gamePath;
    const char* expected;
  } cases[] = {
      {".\\Dlls\\BlitDll.dll", "Dlls/BlitDll.so"},
      {"dlls/BLITDLL.DLL", "Dlls/BlitDll.so"},
      {".\\data\\Picdata\\A.SPR", "Data/PicData/a.spr"},
      {"./Data//PicData/", "Data/PicData"},
      {".\\system\\LinkLostNotice.exe", "system/LinkLostNotice"},
      {".", "."},
      // Missing parts: existing folders matched, the rest as written.
      {".\\DATA\\Missing\\x.txt", "Data/Missing/x.txt"},
      {"data\\picdata\\new.spr", "Data/PicData/new.spr"},
      // The second byte of a two-byte character is not folded like a letter.
      {"\x81\x41.TXT", "\x81\x41.txt"},
      {"\x81\x61.txt", "\x81\x61.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::ResolvePath(c.gamePath), c.expected) << c.gamePath;
  }
  // Absolute paths are matched from the root (the Windows directory's "\TV.ini").
  EXPECT_EQ(plat::ResolvePath(root_.string() + "\\DATA\\picdata"), (root_ / "Data/PicData").string());
}

TEST_F(PathsTest, UntrustedPathsStayInsideTheGameFolder) {
  for (const char* refused :
       {"", "/etc/passwd", "\\etc\\passwd", "..\\x", "a\\..\\..\\b", "Data/../../x", "C:\\x", "c:x"}) {
    EXPECT_EQ(plat::ResolveUntrustedPath(refused), "") << refused;
  }
  EXPECT_FALSE(plat::GetLastErrorText().empty());
  EXPECT_EQ(plat::ResolveUntrustedPath(".\\data\\PICDATA\\a.spr"), "Data/PicData/a.spr");
  EXPECT_EQ(plat::ResolveUntrustedPath(std::string_view("Data\0/x", 7)), "");
}

TEST_F(PathsTest, FileOperationsUseResolvedPaths) {
  std::vector<BYTE> bytes;
  ASSERT_TRUE(plat::ReadWholeFile("DATA\\PICDATA\\A.SPR", &bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "sprite");
  EXPECT_FALSE(plat::ReadWholeFile("Data\\none.spr", &bytes));
  EXPECT_NE(plat::GetLastErrorText().find("none.spr"), std::string::npos);

  EXPECT_TRUE(plat::FileExists(".\\dlls\\blitdll.dll"));
  EXPECT_FALSE(plat::FileExists(".\\dlls\\AudioDll.dll"));

  // A new file lands in the existing folder whatever its spelling.
  std::FILE* file = plat::OpenFile("data\\picdata\\b.spr", "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("new", file);
  std::fclose(file);
  EXPECT_EQ(Read("Data/PicData/b.spr"), "new");

  EXPECT_TRUE(plat::CopyFile("Data\\PicData\\b.spr", "data\\copy.spr", true));
  EXPECT_EQ(Read("Data/copy.spr"), "new");
  EXPECT_FALSE(plat::CopyFile("Data\\PicData\\a.spr", "data\\copy.spr", true));
  EXPECT_EQ(Read("Data/copy.spr"), "new");
  EXPECT_TRUE(plat::CopyFile("Data\\PicData\\a.spr", "data\\copy.spr", false));
  EXPECT_EQ(Read("Data/copy.spr"), "sprite");
  EXPECT_FALSE(plat::CopyFile("Data\\none.spr", "data\\other.spr", false));
  EXPECT_FALSE(plat::FileExists("data\\other.spr"));

  EXPECT_TRUE(plat::DeleteFile("DATA\\COPY.SPR"));
  EXPECT_FALSE(plat::FileExists("Data\\copy.spr"));
  EXPECT_FALSE(plat::DeleteFile("Data\\copy.spr"));

  EXPECT_TRUE(plat::CreateDirectory("data\\Save"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ / "Data/Save"));
  EXPECT_FALSE(plat::CreateDirectory("DATA\\save"));
}

}  // namespace
