// Game-folder paths in the game's Windows spelling, and the file operations
// built on them.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "internal.h"

namespace {

// Turns game paths in Windows spelling into paths on this system and runs the file operations on
// the result. ResolvePath splits at either slash, maps the last name to its local form and looks
// up each component ignoring case; the operations taking a game path call it before they touch the
// disk. Failures leave their reason in this per-thread text. Success does not clear it, so it
// means something only right after a failure.
thread_local std::string t_lastError;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

BYTE FoldAscii(BYTE b) { return (b >= 'A' && b <= 'Z') ? static_cast<BYTE>(b + ('a' - 'A')) : b; }

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         plat::detail::EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// Components of a game path; empty and "." components are dropped.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    // The end of the path counts as a separator, so the last component is collected as well.
    if (i == path.size() || IsSeparator(path[i])) {
      std::string_view part = path.substr(start, i - start);
      if (!part.empty() && part != ".") parts.push_back(part);
      start = i + 1;
    }
  }
  return parts;
}

// The file name as it is built here: ".dll" libraries are ".so", programs
// have no extension.
std::string MapFileName(std::string_view name) {
  if (EndsWithIgnoreCase(name, ".dll")) {
    return std::string(name.substr(0, name.size() - 4)) + ".so";
  }
  if (EndsWithIgnoreCase(name, ".exe")) return std::string(name.substr(0, name.size() - 4));
  return std::string(name);
}

bool Exists(const std::string& path) {
  struct stat st;
  // Asks about the entry itself, so a symbolic link counts even when its target is gone.
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` that matches `name` case-insensitively: the exact
// spelling when it exists, else the first match in byte order; empty when none.
std::string FindEntry(const std::string& folder, const std::string& name) {
  if (Exists(folder + "/" + name)) return name;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view candidate = entry->d_name;
    // Directory order is not defined, so taking the smallest name makes the result repeatable:
    // "README" wins over "Readme".
    if (plat::detail::EqualsIgnoreCase(candidate, name) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  ::closedir(dir);
  return best;
}

// Reads errno, so it must run before another call can change it.
std::string ErrnoText(const std::string& path) { return path + ": " + std::strerror(errno); }

bool Fail(std::string text) {
  plat::detail::SetLastErrorText(std::move(text));
  return false;
}

bool ReadFileBytes(const std::string& path, std::string* out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Fail(ErrnoText(path));
  out->clear();
  char chunk[65536];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) out->append(chunk, got);
  // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must be
  // asked before the close.
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok || Fail(path + ": read error");
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes: after 4 of 10, the loop goes on with the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

namespace plat {

namespace detail {

void SetLastErrorText(std::string text) { t_lastError = std::move(text); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const BYTE x = static_cast<BYTE>(a[i]);
    const BYTE y = static_cast<BYTE>(b[i]);
    // The second byte of a CP949 character can lie in the range of ASCII letters, so folding it
    // would make different characters equal.
    if (IsCp949LeadByte(x)) {
      // A two-byte character: both bytes as they are.
      if (x != y || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
    } else if (FoldAscii(x) != FoldAscii(y)) {
      return false;
    }
  }
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
  // Made beside the target, so the rename stays within one file system and replaces the old file
  // in one step.
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(ErrnoText(temp));
  struct stat old;
  // mkstemp creates a file only its owner can use, so the old file's permissions are carried over,
  // or 0644 for a new one.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  // Flushed before the rename, so the final name does not come to stand for data still unwritten.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // The close comes first in the expression, so it runs even after a failed step.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  // Taken before the unlink, which could change errno.
  const std::string reason = ErrnoText(path);
  ::unlink(temp.c_str());
  return Fail(reason);
}

}  // namespace detail

std::string GetLastErrorText() { return t_lastError; }

std::string ResolvePath(std::string_view gamePath) {
  const bool absolute = !gamePath.empty() && IsSeparator(gamePath.front());
  const std::vector<std::string_view> parts = SplitComponents(gamePath);
  std::string resolved = absolute ? "" : ".";
  bool matching = true;  // false once a component is missing: the rest stays as written
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Only the last component is a file name to map; a folder ending in ".dll" keeps its name.
    std::string name = (i + 1 == parts.size()) ? MapFileName(parts[i]) : std::string(parts[i]);
    if (matching && name != "..") {
      std::string found = FindEntry(resolved.empty() ? "/" : resolved, name);
      if (found.empty()) {
        // Not an error: a path to a file that is yet to be created must resolve too.
        matching = false;
      } else {
        name = std::move(found);
      }
    }
    resolved += "/" + name;
  }
  // A path of separators alone has no components and means the root.
  if (absolute) return resolved.empty() ? "/" : resolved;
  // Relative results read "Dlls/BlitDll.so", not "./Dlls/BlitDll.so".
  return resolved == "." ? resolved : resolved.substr(2);
}

std::string ResolveUntrustedPath(std::string_view gamePath) {
  auto refuse = [&](const char* why) {
    detail::SetLastErrorText("refused path \"" + std::string(gamePath) + "\": " + why);
    return std::string();
  };
  if (gamePath.empty()) return refuse("empty");
  if (IsSeparator(gamePath.front())) return refuse("absolute");
  // ':' only appears in drive letters and stream names, never in game files.
  if (gamePath.find(':') != std::string_view::npos) return refuse("drive or stream");
  // The system calls take C strings and would stop at the zero byte, opening a different path from
  // the one checked.
  if (gamePath.find('\0') != std::string_view::npos) return refuse("zero byte");
  for (std::string_view part : SplitComponents(gamePath)) {
    // Compares whole components, so "a..b" passes, while "a/../b" is refused although it would
    // stay inside.
    if (part == "..") return refuse("leaves the game folder");
  }
  return ResolvePath(gamePath);
}

std::FILE* OpenFile(std::string_view gamePath, const char* mode) {
  const std::string path = ResolvePath(gamePath);
  std::FILE* file = std::fopen(path.c_str(), mode);
  if (file == nullptr) detail::SetLastErrorText(ErrnoText(path));
  return file;
}

bool ReadWholeFile(std::string_view gamePath, std::vector<BYTE>* out) {
  std::string bytes;
  // Read into a local first, so a failure leaves the caller's vector as it was.
  if (!ReadFileBytes(ResolvePath(gamePath), &bytes)) return false;
  out->assign(bytes.begin(), bytes.end());
  return true;
}

// True for folders as well, since only the entry's presence is asked.
bool FileExists(std::string_view gamePath) { return Exists(ResolvePath(gamePath)); }

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  const std::string target = ResolvePath(to);
  if (failIfExists && Exists(target)) return Fail(target + ": already exists");
  std::string bytes;
  // The source is read completely before the target is touched, so a failed read leaves the target
  // as it was.
  return ReadFileBytes(ResolvePath(from), &bytes) && detail::WriteFileAtomically(target, bytes);
}

bool DeleteFile(std::string_view gamePath) {
  const std::string path = ResolvePath(gamePath);
  return ::unlink(path.c_str()) == 0 || Fail(ErrnoText(path));
}

bool CreateDirectory(std::string_view gamePath) {
  const std::string path = ResolvePath(gamePath);
  // Makes one level only: the parent must exist, and a folder that is already there counts as a
  // failure.
  return ::mkdir(path.c_str(), 0755) == 0 || Fail(ErrnoText(path));
}

}  // namespace plat
