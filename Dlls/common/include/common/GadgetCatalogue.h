// The catalogue of the eight special-weapon kinds: one entry per kind with
// its name, price, weight and the kind's own values, the catalogue file
// "Spw.chr", updates from the server's special-weapon records and the
// description texts of the screens.
//
// "Spw.chr" (964 bytes, little-endian): the format word u32, then per entry
// k = 0..7: type u32, name (100 bytes), parameter block (16 bytes).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "common/ByteOrder.h"

// Price u32 at 0, weight u32 at 4, then the kind's own values (see
// gadget_field).
using GadgetParameterBlock = ByteRecord<16>;

namespace gadget_field {
inline constexpr std::size_t kPrice = 0;
inline constexpr std::size_t kWeight = 4;
inline constexpr std::size_t kValue8 = 8;
inline constexpr std::size_t kValue10 = 10;
inline constexpr std::size_t kValue12 = 12;
}  // namespace gadget_field

enum GadgetType : DWORD {
  kGadgetShield = 0,    // damage reduction for a time
  kGadgetStealth = 1,   // invisible to other users until moving
  kGadgetNuke = 2,      // timed nuclear bomb around the user
  kGadgetJammer = 3,    // vision jamming
  kGadgetSnare = 4,     // slowing field
  kGadgetTimeBomb = 5,  // time bomb
  kGadgetRepair = 6,    // repair of a robot part
  kGadgetGateway = 7,   // return to the gateway
};
inline constexpr int kGadgetTypeCount = 8;

struct GadgetEntry {
  static constexpr std::size_t kNameSize = 100;
  DWORD type = 0;
  char name[kNameSize] = {};
  GadgetParameterBlock* params = nullptr;
  GadgetEntry* next = nullptr;
};

class CGadgetCatalogue {
 public:
  static constexpr std::size_t kFileSize = 964;
  static constexpr std::size_t kDescriptionSize = 400;
  // The server's special-weapon record: type u16 at 4, weight u32 at 6,
  // price u32 at 10, byte at 14, u16 at 15, 17 and 19; the name at p + 25.
  static constexpr std::size_t kRecordFieldsSize = 21;
  static constexpr std::size_t kRecordNameOffset = 25;
  enum Answer { kAnswerPrice = 1, kAnswerWeight = 2 };

  CGadgetCatalogue() = default;
  CGadgetCatalogue(const CGadgetCatalogue&) = delete;
  CGadgetCatalogue& operator=(const CGadgetCatalogue&) = delete;

  // Frees the entries and builds eight zeroed ones of types 0 to 7.
  void CreateEntries();
  // Reads a catalogue file into the eight entries; a missing file shows
  // "화일을 열수가 없습니다." and changes nothing.
  void LoadFile(const std::string& path);
  // Reads a catalogue file held in memory; fields past its end keep their values.
  void ReadCatalogue(const BYTE* bytes, std::size_t size);
  void SaveFile(const std::string& path) const;

  GadgetEntry* GetEntry(int position) const;
  DWORD GetFormatWord() const { return formatWord_; }

  // Description texts in the type's own buffer, valid until the next
  // description of that type; null for a type above 7.
  const char* GetDescriptionWithPrice(DWORD type) { return Describe(type, true); }
  const char* GetDescription(DWORD type) { return Describe(type, false); }

  // Updates the entry of the record's type from a server record of `length`
  // bytes (the record and what follows it in the frame). Answers the new
  // price (what 1) or weight (what 2), otherwise 0; a record too short for
  // its fields or of a type above 7 changes nothing and answers 0. The name
  // at byte p + 25 is cut to the entry's field and to the record.
  int SetEntryFromPacket(const BYTE* record, std::size_t length, int what, int p);

 private:
  struct Node {
    GadgetEntry entry;
    GadgetParameterBlock block;
  };

  const char* Describe(DWORD type, bool withPrice);

  DWORD formatWord_ = 1;
  GadgetEntry sentinel_;
  std::vector<std::unique_ptr<Node>> nodes_;
  char descriptions_[kGadgetTypeCount][kDescriptionSize] = {};
};
