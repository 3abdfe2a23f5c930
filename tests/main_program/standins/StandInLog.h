// The stand-in top-level plug-ins of the main program's end-to-end test
// write what happens to them, one line per event, into the file named by
// TERVALUNE_STANDIN_LOG.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

inline void StandInLog(const char* format, ...) {
  const char* path = std::getenv("TERVALUNE_STANDIN_LOG");
  if (!path) return;
  std::FILE* file = std::fopen(path, "a");
  if (!file) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputc('\n', file);
  std::fclose(file);
}
