// Numbered texts of each module, read by id (the main program's table is the
// one the game's plug-ins use).
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "internal.h"

namespace {

std::mutex g_mutex;
// Copies of the texts: a module that registered may be unloaded later.
std::map<HMODULE, std::unordered_map<UINT, std::string>> g_tables;

// The text, or null when the module has no text with that id.
const std::string* FindText(HMODULE module, UINT id) {
  auto table = g_tables.find(module);
  if (table == g_tables.end()) return nullptr;
  auto text = table->second.find(id);
  return text == table->second.end() ? nullptr : &text->second;
}

}  // namespace

namespace plat {

void RegisterStringTable(HMODULE module, const StringTableEntry* entries, std::size_t count) {
  std::lock_guard lock(g_mutex);
  auto& table = g_tables[module];
  for (std::size_t i = 0; i < count; ++i)
    table[entries[i].id] = entries[i].text != nullptr ? entries[i].text : "";
}

int LoadString(HMODULE module, UINT id, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::lock_guard lock(g_mutex);
  const std::string* text = FindText(module, id);
  const std::size_t length =
      text == nullptr ? 0 : detail::Cp949FitLength(*text, static_cast<std::size_t>(size) - 1);
  if (length > 0) std::memcpy(buffer, text->data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

std::string LoadString(HMODULE module, UINT id) {
  std::lock_guard lock(g_mutex);
  const std::string* text = FindText(module, id);
  return text == nullptr ? std::string() : *text;
}

}  // namespace plat
