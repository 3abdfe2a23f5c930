// The recording graphics library's call log, as tests read it.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "platform/system.h"

namespace blit_log {

// The whole log, one call a line.
inline std::string Text(HMODULE blit) {
  auto log = BIND_EXPORT(blit, BlitDllTestCallLog);
  std::string text(static_cast<std::size_t>(log(nullptr, 0)) + 1, '\0');
  log(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

// The logged calls of `name`, one argument list each.
inline std::vector<std::string> Calls(HMODULE blit, const std::string& name) {
  std::vector<std::string> calls;
  std::istringstream lines(Text(blit));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + "(", 0) == 0)
      calls.push_back(line.substr(name.size() + 1, line.size() - name.size() - 2));
  return calls;
}

// One print of a record: its surface and its place.
struct Print {
  int surface, x, y;
  bool operator==(const Print&) const = default;
};

// The records printed with `name` (default: the plain keyed print), in order.
inline std::vector<Print> Prints(HMODULE blit, const std::string& name = "BlitDllPreviousPrintSprite") {
  std::vector<Print> prints;
  for (const std::string& args : Calls(blit, name)) {
    Print p{};
    if (std::sscanf(args.c_str(), "%d,%d,%d", &p.surface, &p.x, &p.y) == 3) prints.push_back(p);
  }
  return prints;
}

}  // namespace blit_log
