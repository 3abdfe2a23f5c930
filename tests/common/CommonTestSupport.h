// Shared fixture of the library's tests: each test runs in a fresh temporary
// working directory, with message boxes captured and a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolderTest.h"
#include "platform/testing.h"
#include "platform/types.h"

class CommonTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes.push_back(box);
      return IDOK;
    });
    plat::test::UseManualClock(1000);
  }
  void TearDown() override {
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::UseRealClock();
    TempFolderTest::TearDown();
  }

  // Writes a file below the working directory ('/' separated).
  void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    Write(path, std::string(bytes.begin(), bytes.end()));
  }
  std::string ReadText(const std::string& path) { return Read(path); }

  std::vector<plat::test::MessageBoxRecord> boxes;
};
