// Loading plug-ins by game path and finding their entries by name.
#include <dlfcn.h>
#include <unistd.h>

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
  if (entry == nullptr) detail::SetLastErrorText(module->path + ": no entry " + name);
  return entry;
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
