// Scripted input for end-to-end runs: TERVALUNE_INPUT_SCRIPT names a file of
// lines that the loop plays as if the user typed and clicked. Each line starts
// with the milliseconds to let pass after the previous line was done:
//
//   # comment
//   <ms> key <RETURN|ESCAPE|TAB|SPACE|BACK|LEFT|RIGHT|UP|DOWN|F1..F12|A..Z|0..9|number> [down|up]
//   <ms> text <UTF-8 text to the end of the line>
//   <ms> click <x> <y> [down|up]  left button pressed and released (or only one) at picture pixels
//   <ms> rclick <x> <y>
//   <ms> move <x> <y>
//   <ms> wait <kind> [<text>] done once an event of that kind whose text starts
//                             with <text> (ASCII case ignored) happened since
//                             the previous line was done
//   <ms> wait frames <n>      done once the program drew n frames since then
//   <ms> picture <kind> [<text>]  goes on at once; the first picture presented
//                             after such an event is saved to the ScreenShot
//                             folder, even one drawn inside a long call (a
//                             screen that counts up and returns)
//   <ms> say <text>           writes "input script: <text>" to standard error (a
//                             test's shell waits for it, for one)
//   <ms> end                  the program ends its run (screenshot, close path)
//
// Events (plat::test::NoteRunEvent): "load <module file name without folder
// or extension>" for every library loaded, "box <caption> | <text>" for every
// message box (UTF-8), "enable <window text>" for a window (a dialog's
// button) enabled, "sound <id>" for every sound the sound library starts, and
// what the program notes: "send 0x30" and "recv 0x00" for the frames it sends
// and receives.
//
// Write runs that hold on a loaded machine: wait for what the next input needs
// (the screen's library loaded, a few frames drawn for it to settle, the
// server's frame), and keep fixed milliseconds at 0.
//
//   0 wait load LoginScreenDll
//   0 wait frames 5
//   0 text tester
//   0 key RETURN
//   0 wait recv 0x10
//   0 end
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>  // the clocks (<chrono> itself does not build with the CP949 execution charset)
#include <vector>

#include "internal.h"
#include "platform/testing.h"

namespace plat::detail {
namespace {

struct ScriptLine {
  long delayMs;
  std::string command;
  std::string rest;
};

struct Script {
  std::vector<ScriptLine> lines;
  std::size_t next = 0;
  std::chrono::steady_clock::time_point due;
  // What happened since the previous line was done (bounded: the oldest go);
  // noted from any thread, so under the mutex.
  std::mutex eventsMutex;
  std::deque<std::string> events;
  unsigned long frames = 0;
  bool endRequested = false;
  std::string pictureAfter;  // the armed event of a `picture` line, under the mutex
  bool pictureRequested = false;
};

constexpr std::size_t kMaxKeptEvents = 4096;

int KeyCode(const std::string& name) {
  static const struct {
    const char* name;
    int vk;
  } kNames[] = {{"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE},  {"TAB", VK_TAB},
                {"SPACE", VK_SPACE},   {"BACK", VK_BACK},    {"LEFT", VK_LEFT},      {"RIGHT", VK_RIGHT},
                {"UP", VK_UP},         {"DOWN", VK_DOWN},    {"DELETE", VK_DELETE},  {"HOME", VK_HOME},
                {"END", VK_END},       {"SHIFT", VK_SHIFT},  {"CONTROL", VK_CONTROL}};
  for (const auto& k : kNames) {
    if (name == k.name) return k.vk;
  }
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::atoi(name.c_str() + 1);
    if (n >= 1 && n <= 12) return VK_F1 + n - 1;
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  return static_cast<int>(std::strtol(name.c_str(), nullptr, 0));
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// True when the wait line's condition holds.
bool WaitDone(Script& script, const std::string& condition) {
  std::istringstream in(condition);
  std::string kind;
  in >> kind;
  if (kind == "frames") {
    unsigned long frames = 0;
    in >> frames;
    return script.frames >= frames;
  }
  std::lock_guard lock(script.eventsMutex);
  for (const std::string& event : script.events) {
    if (StartsWithIgnoringCase(event, condition)) return true;
  }
  return false;
}

void Play(Script& script, const ScriptLine& line) {
  std::istringstream args(line.rest);
  if (line.command == "key") {
    std::string name, how;
    args >> name >> how;
    int vk = KeyCode(name);
    if (vk <= 0) return;
    if (how != "up") test::InjectKey(vk, true);
    if (how != "down") test::InjectKey(vk, false);
  } else if (line.command == "text") {
    test::InjectText(line.rest);
  } else if (line.command == "click" || line.command == "rclick") {
    int x = 0, y = 0;
    std::string how;
    args >> x >> y >> how;
    int button = line.command == "click" ? VK_LBUTTON : VK_RBUTTON;
    test::InjectMouseMove(x, y);
    if (how != "up") test::InjectMouseButton(button, true, x, y);
    if (how != "down") test::InjectMouseButton(button, false, x, y);
  } else if (line.command == "move") {
    int x = 0, y = 0;
    args >> x >> y;
    test::InjectMouseMove(x, y);
  } else if (line.command == "picture") {
    std::lock_guard lock(script.eventsMutex);
    script.pictureAfter = line.rest;
    script.pictureRequested = false;
  } else if (line.command == "say") {
    std::fprintf(stderr, "input script: %s\n", line.rest.c_str());
    std::fflush(stderr);
  } else if (line.command == "end") {
    script.endRequested = true;
  }
}

Script* LoadScript() {
  const char* path = std::getenv("TERVALUNE_INPUT_SCRIPT");
  if (!path || !*path) return nullptr;
  std::ifstream file(path);
  if (!file) return nullptr;
  auto* script = new Script;
  std::string text;
  while (std::getline(file, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::istringstream in(text);
    ScriptLine line{};
    if (text.empty() || text[0] == '#' || !(in >> line.delayMs >> line.command)) continue;
    std::getline(in, line.rest);
    if (!line.rest.empty() && line.rest[0] == ' ') line.rest.erase(0, 1);
    script->lines.push_back(line);
  }
  if (!script->lines.empty()) {
    script->due = std::chrono::steady_clock::now() + std::chrono::milliseconds(script->lines[0].delayMs);
  }
  return script;
}

Script* TheScript() {
  static Script* script = LoadScript();
  return script;
}

// The script while it still has lines to play.
Script* RunningScript() {
  Script* script = TheScript();
  return script && script->next < script->lines.size() ? script : nullptr;
}

}  // namespace

void InputScriptPass() {
  Script* script = TheScript();
  if (!script) return;
  auto now = std::chrono::steady_clock::now();
  while (script->next < script->lines.size() && now >= script->due) {
    const ScriptLine& line = script->lines[script->next];
    if (line.command == "wait") {
      if (!WaitDone(*script, line.rest)) return;
    } else {
      Play(*script, line);
    }
    {
      std::lock_guard lock(script->eventsMutex);
      script->events.clear();
    }
    script->frames = 0;
    if (++script->next < script->lines.size()) {
      script->due = now + std::chrono::milliseconds(script->lines[script->next].delayMs);
    }
  }
}

bool InputScriptPending() { return RunningScript() != nullptr; }

}  // namespace plat::detail

namespace plat::test {

void NoteRunEvent(const char* kind, std::string_view text) {
  detail::Script* script = detail::TheScript();
  if (!script) return;
  std::lock_guard lock(script->eventsMutex);
  if (script->events.size() >= detail::kMaxKeptEvents) script->events.pop_front();
  script->events.push_back(std::string(kind) + " " + std::string(text));
  if (!script->pictureAfter.empty() &&
      detail::StartsWithIgnoringCase(script->events.back(), script->pictureAfter)) {
    script->pictureAfter.clear();
    script->pictureRequested = true;
  }
}

bool TakePictureRequest() {
  detail::Script* script = detail::TheScript();
  if (!script) return false;
  std::lock_guard lock(script->eventsMutex);
  const bool requested = script->pictureRequested;
  script->pictureRequested = false;
  return requested;
}

void NoteFrameDrawn() {
  if (detail::Script* script = detail::RunningScript()) ++script->frames;
}

bool RunEndRequested() {
  detail::Script* script = detail::TheScript();
  return script && script->endRequested;
}

}  // namespace plat::test
