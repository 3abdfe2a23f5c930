/*
 * Reads a pack of named patterns in two stages. Load parses the header and the entry table into
 * memory, and LoadPattern later reopens the same path to fetch one entry's bytes. The two share
 * dataOffset_ and path_, so a lookup needs an earlier Load and a file that has not changed since.
 * Point lists are stored as differences and become running positions unless the caller asks for
 * raw bytes.
 */
#include "gamehost/PatternPack.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/system.h"

namespace {

constexpr char kPatternTag[8] = "NuroPAT";
constexpr WORD kPatternVersion = 0x0101;
constexpr std::size_t kTextSize = 40;

// A 40-byte text up to its zero byte (all 40 bytes when there is none).
bool ReadText(common::ByteReader& file, std::string* out) {
  char text[kTextSize];
  if (!file.Read(text, sizeof text)) return false;
  out->assign(text, strnlen(text, sizeof text));
  return true;
}

bool ReadI32(common::ByteReader& file, std::int32_t* out) {
  DWORD v = 0;
  if (!file.ReadU32(&v)) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

bool CPatternPack::Load(const std::string& path) {
  std::vector<BYTE> bytes;
  bool ok = plat::ReadWholeFile(path, &bytes);
  if (ok) {
    common::ByteReader file(bytes);
    ok = Read(file);
  } else {
    Clear();
  }
  path_ = path;
  return ok;
}

bool CPatternPack::Read(common::ByteReader& file) {
  Clear();
  char tag[sizeof kPatternTag];
  WORD version = 0;
  DWORD count = 0;
  // The compare covers all eight bytes, closing zero included, so a longer word that starts with
  // the tag is refused.
  if (!file.Read(tag, sizeof tag) || std::strncmp(tag, kPatternTag, sizeof tag) != 0) return false;
  if (!file.ReadU16(&version) || version != kPatternVersion) return false;
  if (!ReadI32(file, &dataOffset_) || !file.ReadU32(&count)) return false;
  for (DWORD i = 0; i < count; ++i) {
    auto entry = std::make_unique<PatternEntry>();
    if (!ReadText(file, &entry->parentName) || !ReadI32(file, &entry->index) ||
        !ReadText(file, &entry->name) || !ReadText(file, &entry->label) || !ReadI32(file, &entry->kind) ||
        !ReadI32(file, &entry->offset) || !ReadI32(file, &entry->size))
      return false;  // the entries read so far stay
    // A repeated name does not fail the load: AddEntry keeps the first entry and drops the later
    // one.
    AddEntry(std::move(entry));
  }
  return true;
}

bool CPatternPack::Release() {
  entries_.clear();
  return true;
}

bool CPatternPack::Reset() {
  dataOffset_ = 0;
  return true;
}

const PatternEntry* CPatternPack::FindEntry(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.get();
}

bool CPatternPack::AddEntry(std::unique_ptr<PatternEntry> entry) {
  const std::string key = entry->name;
  return entries_.emplace(key, std::move(entry)).second;
}

bool CPatternPack::LoadPattern(const std::string& name, PatternData* out, bool raw) const {
  const PatternEntry* entry = FindEntry(name);
  if (!entry) return false;
  // Offsets and sizes come from the file: they are checked against it before
  // anything is allocated.
  const long long start = static_cast<long long>(dataOffset_) + entry->offset;
  if (entry->size < 0 || dataOffset_ < 0 || entry->offset < 0) return false;
  std::FILE* file = plat::OpenFile(path_, "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long long fileSize = ok ? std::ftell(file) : -1;
  // With a data offset of 100, an entry offset of 20 and a size of 30, the file must hold at least
  // 150 bytes; the 64-bit sum cannot wrap.
  ok = ok && start + entry->size <= fileSize && std::fseek(file, static_cast<long>(start), SEEK_SET) == 0;
  std::unique_ptr<BYTE[]> data;
  if (ok) {
    // The extra byte stays zero, so text data is terminated and an empty entry still gets a
    // buffer.
    data = std::make_unique<BYTE[]>(static_cast<std::size_t>(entry->size) + 1);
    ok = std::fread(data.get(), 1, static_cast<std::size_t>(entry->size), file) ==
         static_cast<std::size_t>(entry->size);
  }
  std::fclose(file);
  if (!ok) return false;

  if (!raw && entry->kind == kPointList) {
    // Unsigned sums: the 32-bit wrap of a hostile file does no harm.
    DWORD x = 0, y = 0;
    // The differences (5, 5), (2, -1) become the points (5, 5), (7, 4); a remainder shorter than
    // one point stays as read.
    for (std::size_t at = 0; at + kPointSize <= static_cast<std::size_t>(entry->size); at += kPointSize) {
      x += common::LoadU32(&data[at]);
      y += common::LoadU32(&data[at + 4]);
      common::StoreU32(&data[at], x);
      common::StoreU32(&data[at + 4], y);
    }
  }
  // `out` is written only once everything has succeeded, so a failed call leaves the caller's old
  // pattern intact.
  out->kind = entry->kind;
  out->size = entry->size;
  out->data = std::move(data);
  return true;
}
