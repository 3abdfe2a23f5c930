// tervalune-datamaker <game folder>: writes the sample data set.
#include <cstdio>
#include <filesystem>

#include "DataWriter.h"

// Enters the game folder, since the writers use relative paths, then runs every registered writer
// even after one fails. Exit codes are 2 for wrong usage and 1 for any failure.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <game folder>\n", argv[0]);
    return 2;
  }
  std::error_code error;
  std::filesystem::create_directories(argv[1], error);
  // Resets `error`, so a folder that could not be created shows up here.
  std::filesystem::current_path(argv[1], error);
  if (error) {
    std::fprintf(stderr, "cannot enter %s: %s\n", argv[1], error.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const datamaker::DataWriter& writer : datamaker::RegisteredWriters()) {
    if (!writer.write()) {
      std::fprintf(stderr, "datamaker: %s failed\n", writer.name);
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
