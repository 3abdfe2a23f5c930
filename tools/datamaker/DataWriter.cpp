/*
 * Collects the writers that source files register during static initialisation, hands them out in
 * running order, and writes finished bytes to the game folder.
 */
#include "DataWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/system.h"

namespace datamaker {
namespace {

// The local static is built on the first call, so a constant in another source file can register
// before this file's own statics exist.
std::vector<DataWriter>& Registry() {
  static std::vector<DataWriter> writers;
  return writers;
}

}  // namespace

bool RegisterDataWriter(const char* name, int order, WriterFn write) {
  Registry().push_back(DataWriter{name, order, write});
  return true;
}

std::vector<DataWriter> RegisteredWriters() {
  std::vector<DataWriter> writers = Registry();
  // Equal orders keep their registration order, which across source files is not fixed: a writer
  // needing another's output must have a higher order, as 20 after 10.
  std::stable_sort(writers.begin(), writers.end(),
                   [](const DataWriter& a, const DataWriter& b) { return a.order < b.order; });
  return writers;
}

std::string LocalPath(const std::string& gamePath) {
  // Folders that exist already are matched whatever their case, as the game
  // reads them: ".\data" and ".\Data" are one folder.
  return plat::ResolvePath(gamePath);
}

bool WriteGameFile(const std::string& gamePath, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::path path = LocalPath(gamePath);
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace datamaker
