// The main of every benchmark program: it runs in the game folder, as the
// game does, so that the code it times finds its tables and pictures wherever
// the program is started.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "BuildPaths.h"

int main(int argc, char** argv) {
  std::error_code error;
  std::filesystem::current_path(build_paths::kGameDir, error);
  if (error)
    std::fprintf(stderr, "cannot enter the game folder %s: %s\n", build_paths::kGameDir,
                 error.message().c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
