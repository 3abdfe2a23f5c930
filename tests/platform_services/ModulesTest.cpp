// Plug-ins loaded by game path: one handle per file, reference counts and
// entries by name.
#include "BuildPaths.h"
#include "platform/system.h"
#include "TempFolderTest.h"

namespace {

using CountFn = int (*)();

// Copies the built plug-in to Dlls/TestPlugin.so, the file that the .dll names in the tests must
// resolve to. The text file beside it has a library's name but no library in it.
class ModulesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::create_directories(root_ / "Dlls");
    std::filesystem::copy_file(build_paths::kServicesTestPlugin, root_ / "Dlls/TestPlugin.so");
    Write("Dlls/NotALibrary.so", "text");
  }
};

// Two spellings of one path must share a handle with two references, so the third free fails.
TEST_F(ModulesTest, SameFileGivesSameHandleUntilLastFree) {
  HMODULE first = plat::LoadLibrary(".\\Dlls\\TestPlugin.dll");
  ASSERT_NE(first, nullptr) << plat::GetLastErrorText();
  HMODULE second = plat::LoadLibrary("dlls/TESTPLUGIN.DLL");
  EXPECT_EQ(second, first);

  auto answer = plat::GetProc<CountFn>(first, "ServicesTestAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(plat::GetProcAddress(first, "NoSuchEntry"), nullptr);
  EXPECT_NE(plat::GetLastErrorText().find("NoSuchEntry"), std::string::npos);

  // Calling these pointers after the first free relies on the second reference keeping the code
  // mapped. After the last free they must not be called, so the reload below looks its entries up
  // again.
  auto count = plat::GetProc<CountFn>(first, "ServicesTestCount");
  auto sharedCount = plat::GetProc<CountFn>(first, "ServicesTestSharedCount");
  ASSERT_NE(count, nullptr);
  ASSERT_NE(sharedCount, nullptr);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(sharedCount(), 1);
  EXPECT_TRUE(plat::FreeLibrary(first));
  EXPECT_EQ(count(), 2);  // still loaded: one reference left
  EXPECT_TRUE(plat::FreeLibrary(second));
  EXPECT_FALSE(plat::FreeLibrary(second));

  // Unloaded: a new load starts with fresh globals, those of vague linkage too.
  HMODULE again = plat::LoadLibrary("Dlls\\TestPlugin.dll");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(plat::GetProc<CountFn>(again, "ServicesTestCount")(), 1);
  EXPECT_EQ(plat::GetProc<CountFn>(again, "ServicesTestSharedCount")(), 1);
  EXPECT_TRUE(plat::FreeLibrary(again));
}

TEST_F(ModulesTest, AliasesAnswerNamesTheLibraryDoesNotExportWhileItIsLoaded) {
  // The second round loads the plug-in after its last free, so its static initialiser has to
  // register the aliases again.
  for (int load = 0; load < 2; ++load) {
    HMODULE module = plat::LoadLibrary(".\\Dlls\\TestPlugin.dll");
    ASSERT_NE(module, nullptr) << plat::GetLastErrorText();
    auto alias = plat::GetProc<CountFn>(module, "ServicesTestAlias");
    ASSERT_NE(alias, nullptr) << "load " << load;
    EXPECT_EQ(alias(), 7);
    // The plug-in also registers an alias of this name that returns -1; 42 shows that the export
    // is preferred.
    EXPECT_EQ(plat::GetProc<CountFn>(module, "ServicesTestAnswer")(), 42);  // the export wins
    EXPECT_EQ(plat::GetProcAddress(module, "NoSuchEntry"), nullptr);
    EXPECT_TRUE(plat::FreeLibrary(module));
  }
}

TEST_F(ModulesTest, FailuresGiveNullAndAReason) {
  EXPECT_EQ(plat::LoadLibrary(".\\Dlls\\Missing.dll"), nullptr);
  // The reason names the file sought on disk, with .dll already turned into .so.
  EXPECT_NE(plat::GetLastErrorText().find("Missing.so"), std::string::npos);
  // This file exists, so the failure comes from loading it and not from finding it.
  EXPECT_EQ(plat::LoadLibrary(".\\Dlls\\NotALibrary.dll"), nullptr);
  EXPECT_FALSE(plat::GetLastErrorText().empty());
  EXPECT_EQ(plat::GetProcAddress(nullptr, "ServicesTestAnswer"), nullptr);
  EXPECT_FALSE(plat::FreeLibrary(nullptr));
}

TEST_F(ModulesTest, MainModuleIsTheProgram) {
  HMODULE main = plat::GetMainModule();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(plat::GetMainModule(), main);
  // Freeing the program's own handle reports success but does not retire it: the next query gives
  // the same one.
  EXPECT_TRUE(plat::FreeLibrary(main));
  EXPECT_EQ(plat::GetMainModule(), main);
}

}  // namespace
