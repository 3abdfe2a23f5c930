// Shared fixture of the library's tests: each test runs in a fresh temporary
// working directory, with message boxes captured and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "platform/types.h"

class CommonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    dir_ = std::filesystem::temp_directory_path() /
           ("tervalune-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes.push_back(box);
      return IDOK;
    });
    plat::test::UseManualClock(1000);
  }
  void TearDown() override {
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::UseRealClock();
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }

  // Writes a file below the working directory ('/' separated).
  static void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::vector<plat::test::MessageBoxRecord> boxes;

 private:
  std::filesystem::path previous_, dir_;
};
