/*
 * Keeps nine tables of part entries with their picture records in memory, fills them from a
 * character data file and writes them back. Loading has two stages: the raw picture sets fix the
 * capacity of each table and give it blank entries, then the file is read over them, cut to that
 * capacity. Callers reach the entries through typed Get and Set pairs, generated by a macro over
 * two shared functions. The mode given to Init decides whether paths start at the shipped
 * directory or at one remembered in a text file, so Init comes before loading.
 */
#include "common/CharacterDataStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ByteReader.h"
#include "common/CharacterDataLayout.h"
#include "common/ErrorLog.h"
#include "common/SpriteSet.h"
#include "platform/system.h"

namespace {

constexpr BYTE kBuiltFormatByte = 1;
constexpr std::size_t kDeveloperDirectoryMax = 259;
// The developer directory is remembered in this file of the Windows directory.
constexpr const char* kDeveloperDirectoryFile = "directory.txt";

// Part names of the picture sets, by part number 1 to 11 (empty: no set).
constexpr const char* kRawNames[] = {"Head", "Body",    "Arms", "RW", "LW", "SW",
                                     "Leg",  "Booster", "Bag",  "",   "Spw"};
// The arms are split here into a left set at part 3 and a right set at part 10; the raw names keep
// them as one set and are alone in naming part 11.
constexpr const char* kComposeNames[] = {"Head", "Body",    "LeftArm", "RW",       "LW", "SW",
                                         "Leg",  "Booster", "Bag",     "RightArm", ""};

// The array reference fixes the length at 11, so a name table with a slot too few or too many does
// not compile. Part 0 and parts above 11 give an empty name.
std::string PartName(const char* const (&names)[11], BYTE part) {
  return part >= 1 && part <= 11 ? names[part - 1] : "";
}

void SetPaths(std::string* minPath, std::string* bitPath, const std::string& base) {
  *minPath = base + ".min";
  *bitPath = base + ".bit";
}

// Paths of a part's picture set; a part without a set names the directory.
void SetPartPaths(std::string* minPath, std::string* bitPath, const std::string& directory,
                  const char* prefix, const char* const (&names)[11], BYTE part) {
  // Part 1 with the prefix "RawImage\\Raw" gives the directory followed by RawImage\RawHead.min
  // and the same with .bit. For an empty name the prefix is dropped as well.
  std::string name = PartName(names, part);
  SetPaths(minPath, bitPath, directory + (name.empty() ? "" : prefix + name));
}

// A new entry: zero but for the "none" marks of its picture fields and the
// default fire kind of the weapons.
void FillNewEntry(BYTE part, BYTE* entry, std::size_t size) {
  std::memset(entry, 0, size);
  // 0xFFFF reads as -1 in the signed picture fields, which keeps "none" apart from picture 0. The
  // marks must follow the memset or it would wipe them.
  auto none = [entry](std::size_t at) { common::StoreU16(entry + at, 0xFFFF); };
  none(part_field::kPanelFrame);
  none(part_field::kPictureId);
  if (part == kPartArms) {
    none(part_field::kRightArmFrame);
    none(part_field::kSecondArmsPicture);
  }
  // The left weapon stays at zero because this byte holds its value, not a fire kind.
  if (part == kPartRW || part == kPartSW) entry[part_field::kFireKind] = kFireBurst;
}

std::string DeveloperDirectoryFile() { return plat::GetWindowsDirectory() + "/" + kDeveloperDirectoryFile; }

}  // namespace

CCharacterDataStore* CCharacterDataStore::Init(int mode) {
  // Stored first because SetBaseDirectory branches on it.
  mode_ = mode;
  SetBaseDirectory(mode == kShippedData ? std::string() : ReadDeveloperDirectory());
  for (PartTable& table : tables_) table = PartTable{};
  return this;
}

void CCharacterDataStore::SetBaseDirectory(const std::string& directory) {
  // The argument is ignored in this mode.
  if (mode_ == kShippedData) {
    baseDirectory_ = kShippedDirectory;
    return;
  }
  baseDirectory_ = directory;
  // Written out at once because PictureDirectory reads the directory back from the file and not
  // from baseDirectory_. If the file cannot be opened, only the value in memory changes.
  if (std::FILE* f = plat::OpenFile(DeveloperDirectoryFile(), "wb")) {
    std::fputs(directory.c_str(), f);
    std::fclose(f);
  }
}

std::string CCharacterDataStore::ReadDeveloperDirectory() const {
  std::vector<BYTE> bytes;
  if (!plat::ReadWholeFile(DeveloperDirectoryFile(), &bytes)) return std::string();
  std::string text(bytes.begin(), bytes.end());
  // Only the first run of characters without blanks counts, so a line break after the path does
  // not become part of it. A missing or blank file gives an empty directory.
  std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return std::string();
  std::size_t end = text.find_first_of(" \t\r\n", start);
  // With nothing after the path, end is npos and the difference is huge; min cuts it to 259 and
  // substr stops at the end of the text.
  return text.substr(start, std::min(end - start, kDeveloperDirectoryMax));
}

std::string CCharacterDataStore::PictureDirectory() const {
  // The result must end in a separator, since the path getters append names such as
  // "Weapon\\Weapon_Gun" directly.
  return mode_ == kShippedData ? std::string(kShippedDirectory) : ReadDeveloperDirectory();
}

void CCharacterDataStore::LoadDefault() {
  chrPath_ = baseDirectory_ + kFileName;
  LoadFile(chrPath_);
}

void CCharacterDataStore::LoadFile(const std::string& path) {
  // Must run before the read: it sizes the arrays the file is read into and sets the capacities
  // that limit the file's counts. If the file cannot be read, the blank entries stay.
  BuildFromRawImages();
  std::vector<BYTE> bytes;
  if (plat::ReadWholeFile(path, &bytes)) ReadCharacterData(bytes.data(), bytes.size());
}

void CCharacterDataStore::BuildFromRawImages() {
  // The developer path has no directory dialog here: it builds from the
  // directory it remembers.
  SetBaseDirectory(mode_ == kShippedData ? std::string() : ReadDeveloperDirectory());
  // A header of our own, so that a save without a loaded file still writes one; ReadCharacterData
  // overwrites both fields.
  std::memcpy(headerText_, chr_layout::kHeaderText, chr_layout::kHeaderTextSize);
  headerByte_ = kBuiltFormatByte;
  for (BYTE part = kPartHead; part <= kPartBag; ++part) {
    std::string minPath, bitPath;
    GetRawImagePath(&minPath, &bitPath, part);
    // A fresh set for each part, because SetAnimation refuses while an animation is already
    // selected.
    CSpriteSet set;
    int capacity = 0;  // a part without its picture set has no entries
    if (set.LoadSprite(minPath, bitPath) && set.SetAnimation(RawAnimationName(part)))
      capacity = std::max(0, set.GetFrameCount());

    PartTable& table = tables_[part - 1];
    table = PartTable{};
    // GetEntry and SetEntry step through the table by the size of the record type, so this size
    // must equal it.
    table.entrySize = chr_layout::kEntrySizes[part - 1];
    table.capacity = capacity;
    table.entries.resize(table.entrySize * static_cast<std::size_t>(capacity));
    for (int i = 0; i < capacity; ++i)
      FillNewEntry(part, &table.entries[i * table.entrySize], table.entrySize);
    // Pictures and entries share one index, so both arrays are made for the same capacity.
    table.images.assign(static_cast<std::size_t>(capacity), CharImageRecord{});
  }
}

// Expects the header, nine sections of count, table offset and pictures, then the nine entry
// tables. A short read ends the work at that point, and what earlier steps stored remains.
void CCharacterDataStore::ReadCharacterData(const BYTE* bytes, std::size_t size) {
  common::ByteReader file(bytes, size);
  if (!file.Read(headerText_, chr_layout::kHeaderTextSize) || !file.Read(&headerByte_, 1)) return;
  // Entries a count names beyond the capacity are skipped, so that the
  // following sections and tables are still read from their places.
  std::size_t skipped[kPartTableCount] = {};
  for (int p = 0; p < kPartTableCount; ++p) {
    PartTable& table = tables_[p];
    BYTE section[chr_layout::kSectionHeaderSize];
    if (!file.Read(section, sizeof section)) return;
    // Taken as signed, so a count with the top bit set is negative and ends up as 0 below.
    std::int32_t named = static_cast<std::int32_t>(common::LoadU32(section + chr_layout::kSectionCountAt));
    // Not used to find the table: the second loop reads the tables one after another.
    table.tableOffset = common::LoadU32(section + chr_layout::kSectionTableOffsetAt);
    table.fileCount = std::clamp(named, 0, table.capacity);
    // With a capacity of 10, a count of 12 gives a fileCount of 10 and 2 skipped; a count of -1
    // gives 0 and 0.
    skipped[p] = static_cast<std::size_t>(std::max(named, 0) - table.fileCount);
    for (int i = 0; i < table.fileCount; ++i) {
      if (!file.Read(table.images[i].bytes, chr_layout::kPictureRecordSize)) return;
    }
    if (!file.Skip(skipped[p] * chr_layout::kPictureRecordSize)) return;
  }
  for (int p = 0; p < kPartTableCount; ++p) {
    PartTable& table = tables_[p];
    if (!file.Read(table.entries.data(), table.entrySize * static_cast<std::size_t>(table.fileCount))) return;
    if (!file.Skip(skipped[p] * table.entrySize)) return;
  }
}

void CCharacterDataStore::SaveFile(const std::string& path) {
  std::FILE* f = plat::OpenFile(path, "wb");
  if (f == nullptr) {
    CErrorLog::ShowError("Save file을 생성하는 데 문제가 발생하였습니다.");
    return;
  }
  // The tables follow the sections, so their offsets are known up front.
  std::size_t offset = chr_layout::kHeaderSize;
  for (const PartTable& table : tables_)
    offset += chr_layout::kSectionHeaderSize + table.images.size() * chr_layout::kPictureRecordSize;
  for (PartTable& table : tables_) {
    // Two head entries of 56 bytes, for example, put the body table 112 bytes after the head
    // table.
    table.tableOffset = static_cast<DWORD>(offset);
    offset += table.entries.size();
  }

  std::vector<BYTE> out;
  out.reserve(offset);
  out.insert(out.end(), headerText_, headerText_ + chr_layout::kHeaderTextSize);
  out.push_back(headerByte_);
  for (const PartTable& table : tables_) {
    BYTE section[chr_layout::kSectionHeaderSize];
    // The count written is the capacity, not fileCount, so blank entries are saved too and count
    // as present after the next load.
    common::StoreU32(section + chr_layout::kSectionCountAt, static_cast<DWORD>(table.capacity));
    common::StoreU32(section + chr_layout::kSectionTableOffsetAt, table.tableOffset);
    out.insert(out.end(), section, section + sizeof section);
    for (const CharImageRecord& image : table.images)
      out.insert(out.end(), image.bytes, image.bytes + chr_layout::kPictureRecordSize);
  }
  // Must go in the same part order as the offsets above, which is also the order the reader relies
  // on.
  for (const PartTable& table : tables_) out.insert(out.end(), table.entries.begin(), table.entries.end());
  bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose stands first so that the file is closed even after a failed write. It also flushes
  // buffered bytes, so a failure may show only here.
  if (std::fclose(f) != 0 || !written) CErrorLog::ShowError("Save file을 생성하는 데 문제가 발생하였습니다.");
}

const CCharacterDataStore::PartTable* CCharacterDataStore::Table(BYTE part) const {
  // Parts 10 and 11 have picture sets but no table, so they give null, as does part 0.
  return part >= kPartHead && part <= kPartBag ? &tables_[part - 1] : nullptr;
}

int CCharacterDataStore::GetCapacity(BYTE part) const {
  const PartTable* table = Table(part);
  return table ? table->capacity : 0;
}
int CCharacterDataStore::GetFileCount(BYTE part) const {
  const PartTable* table = Table(part);
  return table ? table->fileCount : 0;
}
DWORD CCharacterDataStore::GetTableOffset(BYTE part) const {
  const PartTable* table = Table(part);
  return table ? table->tableOffset : 0;
}

void CCharacterDataStore::GetEntry(BYTE part, DWORD index, BYTE* entry, std::size_t entrySize,
                                   CharImageRecord* image) const {
  const PartTable& table = tables_[part - 1];
  // An index past the file's count falls back to entry 0: with 3 entries loaded, index 7 reads
  // entry 0. A negative index passed by a caller turns into a large unsigned one and ends there
  // too.
  if (index >= static_cast<DWORD>(table.fileCount)) index = 0;
  if (table.capacity == 0) {
    // No entry 0 to fall back on: answer a new entry.
    if (entry) FillNewEntry(part, entry, entrySize);
    if (image) *image = CharImageRecord{};
    return;
  }
  // The part must be 1 to 9 and entrySize the table's own size; neither is checked here, as the
  // accessors below pass matching pairs.
  if (entry) std::memcpy(entry, &table.entries[index * entrySize], entrySize);
  if (image) *image = table.images[index];
}

void CCharacterDataStore::SetEntry(BYTE part, int index, const BYTE* entry, std::size_t entrySize,
                                   const CharImageRecord* image) {
  PartTable& table = tables_[part - 1];
  // The limit is the capacity, while GetEntry stops at fileCount. An entry set beyond fileCount is
  // saved, but GetEntry answers entry 0 for it until the file is loaded again.
  if (index < 0 || index >= table.capacity) return;
  if (entry) std::memcpy(&table.entries[static_cast<std::size_t>(index) * entrySize], entry, entrySize);
  if (image) table.images[static_cast<std::size_t>(index)] = *image;
}

// Ties each part number to its record type, so that the entry size always fits the part. Either
// pointer may be null to leave out the entry or the picture.
#define PART_ACCESSORS(Name, Part, Record)                                                                  \
  void CCharacterDataStore::Get##Name##Data(DWORD index, Record* entry, CharImageRecord* image) const {     \
    GetEntry(Part, index, entry ? entry->bytes : nullptr, Record::kSize, image);                            \
  }                                                                                                         \
  void CCharacterDataStore::Set##Name##Data(int index, const Record* entry, const CharImageRecord* image) { \
    SetEntry(Part, index, entry ? entry->bytes : nullptr, Record::kSize, image);                            \
  }
PART_ACCESSORS(Head, kPartHead, HeadPartRecord)
PART_ACCESSORS(Body, kPartBody, BodyPartRecord)
PART_ACCESSORS(Arms, kPartArms, ArmsPartRecord)
PART_ACCESSORS(RW, kPartRW, RWPartRecord)
PART_ACCESSORS(LW, kPartLW, LWPartRecord)
PART_ACCESSORS(SW, kPartSW, SWPartRecord)
PART_ACCESSORS(Leg, kPartLeg, LegPartRecord)
PART_ACCESSORS(Booster, kPartBooster, BoosterPartRecord)
PART_ACCESSORS(Bag, kPartBag, BagPartRecord)
#undef PART_ACCESSORS

std::string CCharacterDataStore::RawAnimationName(BYTE part) {
  // The animation has the same name as the set's file without its extension, such as RawHead for
  // part 1.
  return std::string("Raw") + PartName(kRawNames, part);
}

void CCharacterDataStore::GetRawImagePath(std::string* minPath, std::string* bitPath, BYTE part) const {
  SetPartPaths(minPath, bitPath, PictureDirectory(), "RawImage\\Raw", kRawNames, part);
}

void CCharacterDataStore::GetComposeImagePath(std::string* minPath, std::string* bitPath, BYTE part) const {
  SetPartPaths(minPath, bitPath, PictureDirectory(), "Composeimage\\Com", kComposeNames, part);
}

void CCharacterDataStore::GetGameObjectImagePath(std::string* minPath, std::string* bitPath,
                                                 BYTE part) const {
  SetPartPaths(minPath, bitPath, PictureDirectory(), "GameObject\\Game", kComposeNames, part);
}

void CCharacterDataStore::GetStorageImagePath(std::string* minPath, std::string* bitPath, BYTE part) const {
  // Uses the shipped directory in both modes, unlike the other picture paths.
  SetPartPaths(minPath, bitPath, kShippedDirectory, "StorageImage\\Mini", kRawNames, part);
}

void CCharacterDataStore::GetBombImagePath(std::string* minPath, std::string* bitPath) const {
  SetPaths(minPath, bitPath, PictureDirectory() + "Weapon\\Weapon_Bomb");
}

void CCharacterDataStore::GetGunImagePath(std::string* minPath, std::string* bitPath) const {
  SetPaths(minPath, bitPath, PictureDirectory() + "Weapon\\Weapon_Gun");
}
