// Profile files ("[Section]" and "key=value" lines, CP949 bytes) and the
// Windows directory where bare profile names live.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "internal.h"

namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A profile file as its lines (without line ends), and the line end it uses.
struct ProfileText {
  std::vector<std::string> lines;
  std::string eol = "\r\n";
};

ProfileText ParseLines(std::string_view bytes) {
  ProfileText text;
  if (bytes.find('\n') != std::string_view::npos && bytes.find("\r\n") == std::string_view::npos) {
    text.eol = "\n";
  }
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.lines.emplace_back(line);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  return text;
}

// The name of a "[Section]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  return Trim(line.substr(0, line.find(']')));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line; comments (";") have none.
std::optional<KeyLine> KeyOf(std::string_view line) {
  line = Trim(line);
  const std::size_t equals = line.find('=');
  if (line.empty() || line.front() == ';' || equals == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Index range [first, end) of the first section called `section`: `first` is
// its "[...]" line. Nothing when the section is missing.
std::optional<std::pair<std::size_t, std::size_t>> FindSection(const ProfileText& text,
                                                               std::string_view section) {
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    auto name = SectionOf(text.lines[i]);
    if (!name || !plat::detail::EqualsIgnoreCase(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < text.lines.size() && !SectionOf(text.lines[end])) ++end;
    return std::make_pair(i, end);
  }
  return std::nullopt;
}

// Index of the line of `key` in the section range, or `range.second`.
std::size_t FindKey(const ProfileText& text, std::pair<std::size_t, std::size_t> range,
                    std::string_view key) {
  for (std::size_t i = range.first + 1; i < range.second; ++i) {
    auto line = KeyOf(text.lines[i]);
    if (line && plat::detail::EqualsIgnoreCase(line->key, key)) return i;
  }
  return range.second;
}

std::string ProfilePath(const char* fileName) {
  const std::string_view name = fileName;
  const bool bare = name.find_first_of("\\/") == std::string_view::npos;
  return plat::ResolvePath(bare ? plat::GetWindowsDirectory() + "/" + std::string(name) : name);
}

std::optional<ProfileText> LoadProfile(const std::string& path) {
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return std::nullopt;
  return ParseLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The value of `key` in `section` as written in the file (a value in quotes
// without them); nothing when the file, section or key is missing.
std::optional<std::string> ReadValue(const char* section, const char* key, const char* fileName) {
  if (section == nullptr || key == nullptr || fileName == nullptr) return std::nullopt;
  const auto text = LoadProfile(ProfilePath(fileName));
  if (!text) return std::nullopt;
  const auto range = FindSection(*text, section);
  if (!range) return std::nullopt;
  const std::size_t at = FindKey(*text, *range, key);
  if (at == range->second) return std::nullopt;
  std::string_view value = KeyOf(text->lines[at])->value;
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// A profile that cannot be written loses every setting written to it, and
// callers do not look at the answer: say so on the standard error, once for
// each file, as the platform's other reports.
void ReportUnwritable(const std::string& path) {
  static std::set<std::string> reported;
  if (!reported.insert(path).second) return;
  std::fprintf(stderr, "platform: cannot write the settings file %s (%s); settings will not be kept\n",
               path.c_str(), plat::GetLastErrorText().c_str());
  std::fflush(stderr);
}

// Line breaks in a name or value would add lines of their own to the file.
bool BreaksLines(const char* s) { return s != nullptr && std::strpbrk(s, "\r\n") != nullptr; }

}  // namespace

namespace plat {

std::string GetWindowsDirectory() {
  std::string folder;
  if (const char* own = std::getenv("TERVALUNE_WINDOWS_DIR"); own != nullptr && *own != '\0') {
    folder = own;
  } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
    folder = std::string(config) + "/tervalune";
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : ".") + "/.config/tervalune";
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) detail::SetLastErrorText(folder + ": " + error.message());
  return folder;
}

DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                              DWORD size, const char* fileName) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string value =
      ReadValue(section, key, fileName).value_or(defaultValue != nullptr ? defaultValue : "");
  // Cut to fit, but never through a two-byte character.
  const std::size_t length = detail::Cp949FitLength(value, size - 1);
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName) {
  const auto value = ReadValue(section, key, fileName);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  // A leading decimal number with an optional sign; 0 when there is none.
  // A number beyond the range of int gives the default, never a wrapped value.
  std::string_view digits = *value;
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  constexpr std::int64_t kLimit = std::int64_t{INT_MAX} + 1;
  std::int64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    if (number > kLimit) return static_cast<UINT>(defaultValue);
  }
  if (!negative && number == kLimit) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(negative ? -number : number);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
  if (section == nullptr || fileName == nullptr) return false;
  if (BreaksLines(section) || std::strchr(section, ']') != nullptr || BreaksLines(key) ||
      (key != nullptr && std::strchr(key, '=') != nullptr) || BreaksLines(value)) {
    detail::SetLastErrorText("profile entry with a line break, ']' or '='");
    return false;
  }
  const std::string path = ProfilePath(fileName);
  ProfileText text = LoadProfile(path).value_or(ProfileText{});
  const auto range = FindSection(text, section);
  auto& lines = text.lines;
  if (key == nullptr) {
    // No key: the whole section goes.
    if (!range) return true;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->first),
                lines.begin() + static_cast<std::ptrdiff_t>(range->second));
  } else if (!range) {
    if (value == nullptr) return true;
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::string(key) + "=" + value);
  } else {
    const std::size_t at = FindKey(text, *range, key);
    if (at < range->second) {
      if (value == nullptr) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        // Keeps the key as the file spells it.
        lines[at] = std::string(KeyOf(lines[at])->key) + "=" + value;
      }
    } else if (value != nullptr) {
      // New keys go after the section's last non-blank line.
      std::size_t insertAt = range->second;
      while (insertAt > range->first + 1 && Trim(lines[insertAt - 1]).empty()) --insertAt;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::string(key) + "=" + value);
    }
  }
  std::string bytes;
  for (const std::string& line : lines) bytes += line + text.eol;
  if (detail::WriteFileAtomically(path, bytes)) return true;
  ReportUnwritable(path);
  return false;
}

}  // namespace plat
