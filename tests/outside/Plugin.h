// Loading a plug-in of the game folder the way the game does, and binding its
// entries; plus a scratch working folder for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "platform/system.h"

namespace outside_test {

// Loads ".\Dlls\<name>.dll" from the game folder of this build, headless,
// then makes a fresh scratch folder the working directory.
inline HMODULE LoadPlugin(const char* name) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::filesystem::current_path(build_paths::kGameDir);
  HMODULE module = plat::LoadLibrary((std::string(".\\Dlls\\") + name + ".dll").c_str());
  // Plug-ins stay loaded for the whole run; kept here, their handles are not leaks.
  static auto* loaded = new std::vector<HMODULE>;
  if (module != nullptr) loaded->push_back(module);
  // One folder per test: CTest runs the tests of a file in parallel processes.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = std::string("tervalune-outside-") + name;
  if (test != nullptr) folder += std::string("-") + test->test_suite_name() + "-" + test->name();
  for (char& c : folder)
    if (c == '/') c = '_';
  const auto scratch = std::filesystem::temp_directory_path() / folder;
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  return module;
}

template <class Fn>
Fn Bind(HMODULE module, const char* name) {
  Fn fn = plat::GetProc<Fn>(module, name);
  EXPECT_NE(fn, nullptr) << name;
  return fn;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
  std::filesystem::create_directories(path.parent_path().empty() ? "." : path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace outside_test
