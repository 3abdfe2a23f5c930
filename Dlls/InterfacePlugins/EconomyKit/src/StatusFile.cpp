/*
 * Keeps one short text in a file of fixed name. A write replaces what was there, emptying cuts the
 * file to zero bytes, and a read gives back a terminated string, empty when the file cannot be
 * opened.
 */
#include "EconomyKit/StatusFile.h"

#include <cstdio>
#include <cstring>

#include "platform/system.h"

namespace economy {

bool WriteStatusFile(const char* text) {
  std::FILE* file = plat::OpenFile(kStatusFileName, "wb");
  if (file == nullptr) return false;
  const std::size_t length = strnlen(text, kStatusTextSize - 1);
  bool written = std::fwrite(text, 1, length, file) == length && std::fputc('\0', file) != EOF;
  // fclose stands first so that the file is closed after a failed write too; its result also
  // reports buffered bytes that could not be flushed.
  written = std::fclose(file) == 0 && written;
  return written;
}

bool EmptyStatusFile() {
  std::FILE* file = plat::OpenFile(kStatusFileName, "wb");
  if (file == nullptr) return false;
  return std::fclose(file) == 0;
}

void ReadStatusFile(char* text, std::size_t size) {
  if (size == 0) return;
  text[0] = '\0';
  std::FILE* file = plat::OpenFile(kStatusFileName, "rb");
  if (file == nullptr) return;
  const std::size_t read = std::fread(text, 1, size - 1, file);
  std::fclose(file);
  text[read] = '\0';
}

}  // namespace economy
