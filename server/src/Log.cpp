/*
 * Formats and escapes each message in local buffers, then takes the lock only to pick the sink or
 * standard error and write there, so lines from several threads do not mix.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace server {
namespace {

std::mutex gMutex;
std::function<void(const std::string&)> gSink;

}  // namespace

void Log(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  // A control byte that came in unescaped cannot start a line of its own or
  // move a terminal's cursor.
  std::string line;
  for (const char* c = text; *c; ++c) {
    const auto b = static_cast<unsigned char>(*c);
    // Backslashes and bytes from 0x80 pass, so escapes already made by Printable are not escaped
    // twice.
    if (b >= 0x20 && b != 0x7F) {
      line += *c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      line += hex;
    }
  }
  std::lock_guard lock(gMutex);
  if (gSink) {
    // The sink runs with gMutex held and must not call Log or SetLogSink: the mutex is not
    // recursive.
    gSink(line);
    return;
  }
  std::time_t now = std::time(nullptr);
  char stamp[32];
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &parts);
  std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
  std::fflush(stderr);
}

std::string Printable(std::string_view text) {
  static constexpr std::size_t kMax = 64;
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Escaping the backslash too keeps a typed \x0A, written \x5Cx0A, distinct from a real
    // newline.
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += static_cast<char>(b);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  if (text.size() > kMax) out += "...";
  return out;
}

void SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(gMutex);
  gSink = std::move(sink);
}

}  // namespace server
