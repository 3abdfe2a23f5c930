// Loading plug-ins by game path and finding their entries by name.
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "internal.h"
#include "platform/testing.h"

struct PlatModule {
  void* handle = nullptr;  // of dlopen
  std::string path;        // absolute path of the file
  int references = 0;      // LoadLibrary calls not yet matched by FreeLibrary
};

namespace {

std::mutex g_mutex;
// Loaded plug-ins by absolute path, so that any spelling of the same file
// gives the same module. The map lives as long as the process: a plug-in
// still loaded at exit keeps its record, and code that runs during exit may
// still free or look up a module.
std::map<std::string, PlatModule*>& Loaded() {
  static auto* const loaded = new std::map<std::string, PlatModule*>;
  return *loaded;
}

// Entry aliases by the absolute path of their module. Kept apart from the
// module map: a plug-in registers its aliases while it is being loaded,
// under the lock of the module map.
struct AliasTable {
  const plat::EntryAlias* entries;
  std::size_t count;
};
std::mutex g_aliasMutex;
std::map<std::string, AliasTable>& Aliases() {
  static auto* const aliases = new std::map<std::string, AliasTable>;
  return *aliases;
}

void* FindAlias(const std::string& path, const char* name) {
  std::lock_guard lock(g_aliasMutex);
  auto known = Aliases().find(path);
  if (known == Aliases().end()) return nullptr;
  for (std::size_t i = 0; i < known->second.count; ++i)
    if (std::strcmp(known->second.entries[i].name, name) == 0) return known->second.entries[i].entry;
  return nullptr;
}

std::string DlErrorText() {
  const char* text = ::dlerror();
  return text != nullptr ? text : "unknown loader error";
}

std::string AbsolutePath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// The file name without its folder and extension ("MenuScreen").
std::string ModuleName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.rfind('.'));
}

// Loads the library at an absolute path, or takes one more reference on it.
PlatModule* LoadResolved(const std::string& absolute) {
  std::lock_guard lock(g_mutex);
  auto known = Loaded().find(absolute);
  if (known != Loaded().end()) {
    ++known->second->references;
    return known->second;
  }
  void* handle = ::dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    plat::detail::SetLastErrorText(DlErrorText());
    return nullptr;
  }
  auto* module = new PlatModule{handle, absolute, 1};
  Loaded()[absolute] = module;
  return module;
}

}  // namespace

namespace plat {

HMODULE LoadLibrary(const char* path) {
  if (path == nullptr) return nullptr;
  const std::string resolved = ResolvePath(path);
  const std::string absolute = AbsolutePath(resolved);
  if (absolute.empty()) {
    detail::SetLastErrorText(resolved + ": no such file");
    return nullptr;
  }
  HMODULE module = LoadResolved(absolute);
  if (module != nullptr) test::NoteRunEvent("load", ModuleName(absolute));
  return module;
}

void* GetProcAddress(HMODULE module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  ::dlerror();
  void* entry = ::dlsym(module->handle, name);
  if (entry == nullptr) entry = FindAlias(module->path, name);
  if (entry == nullptr) detail::SetLastErrorText(module->path + ": no entry " + name);
  return entry;
}

void RegisterEntryAliases(const EntryAlias* table, std::size_t count) {
  Dl_info info{};
  if (table == nullptr || ::dladdr(table, &info) == 0 || info.dli_fname == nullptr) return;
  const std::string path = AbsolutePath(info.dli_fname);
  if (path.empty()) return;
  std::lock_guard lock(g_aliasMutex);
  Aliases()[path] = AliasTable{table, count};
}

bool FreeLibrary(HMODULE module) {
  if (module == nullptr) return false;
  if (module == GetMainModule()) return true;
  std::lock_guard lock(g_mutex);
  // Looked up by pointer: a module freed once too often is not touched.
  std::map<std::string, PlatModule*>& loaded = Loaded();
  auto known = std::find_if(loaded.begin(), loaded.end(),
                            [module](const auto& item) { return item.second == module; });
  if (known == loaded.end()) return false;
  if (--module->references > 0) return true;
  loaded.erase(known);
  {
    // The table lives in the module's own memory.
    std::lock_guard aliasLock(g_aliasMutex);
    Aliases().erase(module->path);
  }
  const bool closed = ::dlclose(module->handle) == 0;
  if (!closed) detail::SetLastErrorText(DlErrorText());
  delete module;
  return closed;
}

HMODULE GetMainModule() {
  static PlatModule* const main = [] {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return new PlatModule{::dlopen(nullptr, RTLD_NOW),
                          length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : "", 1};
  }();
  return main;
}

}  // namespace plat
