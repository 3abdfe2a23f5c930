// The nine robot part tables with a picture record beside each entry, read
// from the character data file "Tervalune.Chr". A table holds as many
// entries as the part's raw picture set has frames, because an item id is at
// once the index of its entry and the frame number of its pictures.
// The file's layout is in common/CharacterDataLayout.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/CharacterDataLayout.h"
#include "common/PartRecords.h"

class CCharacterDataStore {
 public:
  enum Mode { kDeveloperDirectory = 0, kShippedData = 1 };
  static constexpr const char* kShippedDirectory = ".\\KitCharacter\\";
  static constexpr const char* kFileName = "Tervalune.Chr";
  static constexpr std::size_t kHeaderTextSize = chr_layout::kHeaderTextSize;

  CCharacterDataStore* Init(int mode);
  // Shipped data: always ".\KitCharacter\". Developer directory: `directory`,
  // which is also remembered in the developer directory file.
  void SetBaseDirectory(const std::string& directory);
  // Reads baseDirectory + "Tervalune.Chr".
  void LoadDefault();
  // Builds empty tables from the raw picture sets, then reads the file over
  // them when it opens.
  void LoadFile(const std::string& path);
  // Reads a character data file held in memory over the built tables. A
  // count above a table's capacity reads its first `capacity` entries; a
  // negative count reads none.
  void ReadCharacterData(const BYTE* bytes, std::size_t size);
  void SaveDefault() { SaveFile(chrPath_); }
  void SaveFile(const std::string& path);
  void BuildFromRawImages();

  // An index at or beyond the part's count reads entry 0; a part without
  // entries reads a new entry. Null buffers are skipped.
  void GetHeadData(DWORD index, HeadPartRecord* entry, CharImageRecord* image) const;
  void GetBodyData(DWORD index, BodyPartRecord* entry, CharImageRecord* image) const;
  void GetArmsData(DWORD index, ArmsPartRecord* entry, CharImageRecord* image) const;
  void GetRWData(DWORD index, RWPartRecord* entry, CharImageRecord* image) const;
  void GetLWData(DWORD index, LWPartRecord* entry, CharImageRecord* image) const;
  void GetSWData(DWORD index, SWPartRecord* entry, CharImageRecord* image) const;
  void GetLegData(DWORD index, LegPartRecord* entry, CharImageRecord* image) const;
  void GetBoosterData(DWORD index, BoosterPartRecord* entry, CharImageRecord* image) const;
  void GetBagData(DWORD index, BagPartRecord* entry, CharImageRecord* image) const;

  // An index outside the table is ignored. Null records are skipped.
  void SetHeadData(int index, const HeadPartRecord* entry, const CharImageRecord* image);
  void SetBodyData(int index, const BodyPartRecord* entry, const CharImageRecord* image);
  void SetArmsData(int index, const ArmsPartRecord* entry, const CharImageRecord* image);
  void SetRWData(int index, const RWPartRecord* entry, const CharImageRecord* image);
  void SetLWData(int index, const LWPartRecord* entry, const CharImageRecord* image);
  void SetSWData(int index, const SWPartRecord* entry, const CharImageRecord* image);
  void SetLegData(int index, const LegPartRecord* entry, const CharImageRecord* image);
  void SetBoosterData(int index, const BoosterPartRecord* entry, const CharImageRecord* image);
  void SetBagData(int index, const BagPartRecord* entry, const CharImageRecord* image);

  static void CopyImageRecord(CharImageRecord* destination, const CharImageRecord* source) {
    *destination = *source;
  }

  // Picture set paths: ".min" and ".bit" of a part's picture set. A part
  // number outside the set's list gives the directory itself.
  void GetRawImagePath(std::string* minPath, std::string* bitPath, BYTE part) const;
  void GetComposeImagePath(std::string* minPath, std::string* bitPath, BYTE part) const;
  void GetGameObjectImagePath(std::string* minPath, std::string* bitPath, BYTE part) const;
  void GetStorageImagePath(std::string* minPath, std::string* bitPath, BYTE part) const;
  void GetBombImagePath(std::string* minPath, std::string* bitPath) const;
  void GetGunImagePath(std::string* minPath, std::string* bitPath) const;
  // Name of the raw picture set's animation of a part ("RawHead", ...).
  static std::string RawAnimationName(BYTE part);

  int GetMode() const { return mode_; }
  const std::string& GetBaseDirectory() const { return baseDirectory_; }
  int GetCapacity(BYTE part) const;
  int GetFileCount(BYTE part) const;
  DWORD GetTableOffset(BYTE part) const;
  BYTE GetHeaderByte() const { return headerByte_; }

 private:
  struct PartTable {
    std::size_t entrySize = 0;
    std::vector<BYTE> entries;  // capacity * entrySize bytes
    std::vector<CharImageRecord> images;
    int capacity = 0;
    int fileCount = 0;
    DWORD tableOffset = 0;
  };

  const PartTable* Table(BYTE part) const;
  void GetEntry(BYTE part, DWORD index, BYTE* entry, std::size_t entrySize, CharImageRecord* image) const;
  void SetEntry(BYTE part, int index, const BYTE* entry, std::size_t entrySize, const CharImageRecord* image);
  // Directory the picture paths start from.
  std::string PictureDirectory() const;
  std::string ReadDeveloperDirectory() const;

  int mode_ = kShippedData;
  PartTable tables_[kPartTableCount];
  std::string baseDirectory_;
  std::string chrPath_;
  char headerText_[kHeaderTextSize] = {};
  BYTE headerByte_ = 0;
};
