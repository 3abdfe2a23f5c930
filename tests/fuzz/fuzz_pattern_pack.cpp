// The pattern-pack reader: the table, then every entry it names read back
// from the file, as points made absolute and raw.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "FuzzSupport.h"
#include "gamehost/PatternPack.h"

namespace {

constexpr std::size_t kTableAt = 18, kEntrySize = 136, kNameAt = 44, kNameSize = 40;

// A file of this process's own: the reader reads entries back from its file.
std::string TempPath() {
  return (std::filesystem::temp_directory_path() /
          ("tervalune-fuzz-pattern-" + std::to_string(std::random_device{}()) + ".pat"))
      .string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  static const std::string path = TempPath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);

  CPatternPack pack;
  pack.Load(path);
  for (std::size_t at = kTableAt; at + kEntrySize <= size; at += kEntrySize) {
    const char* name = reinterpret_cast<const char*>(data + at + kNameAt);
    const std::string key(name, strnlen(name, kNameSize));
    PatternData out;
    pack.LoadPattern(key, &out);
    pack.LoadPattern(key, &out, true);
  }
  std::remove(path.c_str());
  return 0;
}
