// Set-up shared by the fuzz targets: message boxes are answered at once
// without being shown or logged, inputs are cut into frames, and the paths a
// fuzzer is given are made absolute for a target that changes the current
// folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing.h"

inline bool SilenceMessageBoxes() {
  plat::test::SetMessageBoxSink([](const plat::test::MessageBoxRecord&) { return IDOK; });
  return true;
}

// Message boxes silenced and the test clock, at whose waits (fades, timed
// pictures) time runs on at once; for every input, set up by the first.
inline void StartQuietOnTestClock() {
  static const bool started = (SilenceMessageBoxes(), plat::test::UseManualClock(100000), true);
  (void)started;
}

// Cuts an input into a stream of frames: a length byte, then the frame's
// bytes. A length of 0 is a gap between frames, passed to onGap with the
// offset after it. A frame shorter than 4 bytes is skipped, as the host passes
// on none, and a frame's own length byte is made to agree with its size.
template <typename Gap, typename Frame>
void ForEachFrame(const std::uint8_t* data, std::size_t size, Gap onGap, Frame onFrame) {
  std::size_t at = 0;
  while (at < size) {
    const std::size_t length = data[at++];
    if (length == 0) {
      onGap(at);
      continue;
    }
    if (at + length > size) break;
    std::vector<BYTE> frame(data + at, data + at + length);
    at += length;
    if (frame.size() < 4) continue;
    frame[1] = static_cast<BYTE>(frame.size());
    onFrame(frame.data());
  }
}

// For LLVMFuzzerInitialize, before libFuzzer reads its arguments: corpus
// folders, the artifact prefix and the dictionary become absolute, and
// artifacts go to the starting folder unless a prefix is given.
inline void MakeFuzzerPathsAbsolute(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::string here = std::filesystem::current_path().string() + "/";
  bool prefixGiven = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    if (i > 0 && !argument.empty() && argument[0] != '-') {
      argument = std::filesystem::absolute(argument).string();
    } else {
      for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        if (argument.rfind(flag, 0) != 0 || argument.size() == flag.size()) continue;
        const std::string value = argument.substr(flag.size());
        // The prefix may end in a partial file name; only a relative one is anchored.
        if (value[0] != '/') argument = std::string(flag) + here + value;
        prefixGiven = prefixGiven || flag == "-artifact_prefix=" || flag == "-exact_artifact_path=";
      }
    }
    arguments.push_back(argument);
  }
  if (!prefixGiven) arguments.push_back("-artifact_prefix=" + here);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
}
