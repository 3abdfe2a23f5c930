// Starting programs of the game folder: through the test starter, and for real
// without waiting and without leaving zombies.
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/system.h"
#include "platform/testing.h"
#include "TempFolderTest.h"

namespace {

class ProcessTest : public TempFolderTest {
 protected:
  void TearDown() override {
    plat::test::SetProgramStarter(nullptr);
    TempFolderTest::TearDown();
  }

  // Polls `done` for about five seconds. (No <chrono> here: its duration
  // printing does not compile with the CP949 execution character set.)
  static bool WaitFor(const std::function<bool()>& done) {
    for (int tries = 0; tries < 500; ++tries) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }

  // Children of this process that ended and were not reaped.
  static int ZombieChildren() {
    std::ifstream self("/proc/self/stat");
    std::string pid;
    self >> pid;
    int zombies = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // "pid (name) state ppid ...": the name may hold spaces.
      std::istringstream rest(line.substr(line.rfind(')') + 1));
      std::string state, parent;
      rest >> state >> parent;
      if (state == "Z" && parent == pid) ++zombies;
    }
    return zombies;
  }
};

TEST_F(ProcessTest, TestStarterGetsTheResolvedPath) {
  std::filesystem::create_directories(root_ / "System");
  std::vector<std::string> started;
  bool answer = true;
  plat::test::SetProgramStarter([&](const std::string& path) {
    started.push_back(path);
    return answer;
  });
  EXPECT_TRUE(plat::StartProgram(".\\system\\LinkLostNotice.exe"));
  answer = false;
  EXPECT_FALSE(plat::StartProgram(".\\system\\ServerAbsentNotice.exe"));
  EXPECT_EQ(started, (std::vector<std::string>{"System/LinkLostNotice", "System/ServerAbsentNotice"}));
}

TEST_F(ProcessTest, StartsARealProgramWithoutWaiting) {
  // Writes its marker into the working directory, which stays the caller's.
  Write("system/Notice", "#!/bin/sh\necho started > started.txt\n");
  std::filesystem::permissions(root_ / "system/Notice", std::filesystem::perms::owner_all);
  ASSERT_TRUE(plat::StartProgram(".\\System\\notice.exe")) << plat::GetLastErrorText();
  EXPECT_TRUE(WaitFor([&] { return Read("started.txt") == "started\n"; }));
  EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
}

TEST_F(ProcessTest, MissingOrPlainFilesDoNotStart) {
  Write("system/Plain", "not a program");
  EXPECT_FALSE(plat::StartProgram(".\\system\\Missing.exe"));
  EXPECT_FALSE(plat::StartProgram(".\\system\\Plain.exe"));
  EXPECT_NE(plat::GetLastErrorText().find("system/Plain"), std::string::npos);
  EXPECT_FALSE(plat::StartProgram(".\\system"));
}

}  // namespace
