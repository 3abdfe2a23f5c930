// Scripted input for end-to-end runs: TERVALUNE_INPUT_SCRIPT names a file of
// timed lines that the loop plays as if the user typed and clicked.
//
//   # comment
//   <ms after the previous line> key <RETURN|ESCAPE|TAB|SPACE|BACK|LEFT|RIGHT|UP|DOWN|F1..F12|A..Z|0..9|number> [down|up]
//   <ms> text <UTF-8 text to the end of the line>
//   <ms> click <x> <y> [down|up]  left button pressed and released (or only one) at picture pixels
//   <ms> rclick <x> <y>
//   <ms> move <x> <y>
#include <cctype>
#include <cstdlib>
#include <fstream>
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
};

int KeyCode(const std::string& name) {
  static const struct {
    const char* name;
    int vk;
  } kNames[] = {{"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
                {"TAB", VK_TAB},       {"SPACE", VK_SPACE},  {"BACK", VK_BACK},
                {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},  {"UP", VK_UP},
                {"DOWN", VK_DOWN},     {"DELETE", VK_DELETE}, {"HOME", VK_HOME},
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

void Play(const ScriptLine& line) {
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

}  // namespace

void InputScriptPass() {
  Script* script = TheScript();
  if (!script) return;
  auto now = std::chrono::steady_clock::now();
  while (script->next < script->lines.size() && now >= script->due) {
    Play(script->lines[script->next]);
    if (++script->next < script->lines.size()) {
      script->due = now + std::chrono::milliseconds(script->lines[script->next].delayMs);
    }
  }
}

bool InputScriptPending() {
  Script* script = TheScript();
  return script && script->next < script->lines.size();
}

}  // namespace plat::detail
