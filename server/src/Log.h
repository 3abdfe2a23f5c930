// The server's log: one line per event on standard error, or to a sink that
// tests read. Text from outside goes in through Printable; a control byte
// that comes in otherwise is written escaped all the same. No secret (a
// password, a resident number, a hash) is ever logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace server {

void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// `text` fit for one log line: printable ASCII as it is, other bytes as \xNN,
// cut after 64 bytes.
std::string Printable(std::string_view text);

// Sends every line to `sink` instead of standard error (none: back to standard error).
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace server
