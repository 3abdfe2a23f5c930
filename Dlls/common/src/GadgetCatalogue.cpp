/*
 * Keeps one entry per gadget type, fills it from a file image or a network record, and formats its
 * description. CreateEntries has to come first: it builds the linked list that the other methods
 * walk, and without it they find no entry. ReadCatalogue overwrites the entries by position, and
 * SetEntryFromPacket updates a single one. Each entry points to a raw parameter block whose layout
 * depends on the type, so the offsets written from a record and those in the description table
 * have to be changed together.
 */
#include "common/GadgetCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ByteReader.h"

namespace {

// The formats take their arguments in a fixed order: name, price (withPrice only), weight, first
// value, second value. A format must not use a value whose width is 0, and a value must not be
// used without the ones before it.
struct DescriptionFormat {
  const char* withPrice;
  const char* withoutPrice;
  // Offsets and widths (1, 2 or 4 bytes; 0: unused) of the kind's two values.
  std::size_t at[2];
  int width[2];
};

// Types 0 to 3 write the price with the unit "coren", the others the bare number.
constexpr DescriptionFormat kDescriptions[kGadgetTypeCount] = {
    {"[특수무기]\r\n이름 : %s\r\n가격 : %dcoren\r\n무게 : %d\r\n특징 : 데미지를 %d%%만큼 "
     "줄여준다.\r\n지속시간 : %d초",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : 데미지를 %d%%만큼 줄여준다.\r\n지속시간 : %d초",
     {8, 12},
     {4, 4}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %dcoren\r\n무게 : %d\r\n특징 : 다른 사용자에게 보이지 않는다.\r\n    "
     "    움직이면 기능이 상실된다.\r\n지속시간 : %d초",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : 다른 사용자에게 보이지 않는다.\r\n움직이면 기능이 "
     "상실된다.\r\n지속시간 : %d초",
     {12, 0},
     {4, 0}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %dcoren\r\n무게 : %d\r\n특징 : 시한 핵폭탄으로써 자신을 \r\n        "
     "포함한 주위에 큰 폭발을 일으킨\r\n        다.\r\n파괴력 : %d",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : 시한 핵폭탄으로써 자신을 \r\n        포함한 주위에 큰 "
     "폭발을 일으킨\r\n        다.\r\n파괴력 : %d",
     {8, 0},
     {2, 0}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %dcoren\r\n무게 : %d\r\n특징 : %d초 동안 시야를 방해한다.",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : %d초 동안 시야를 방해한다.\r\n범위 ",
     {12, 0},
     {4, 0}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %d\r\n무게 : %d\r\n특징 : %d초 동안 이 범위에 있는 \r\n        "
     "사용자는 이동에 제한을 \r\n        받는다.",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : %d초 동안 이 범위에 있는 \r\n        사용자는 이동에 "
     "제한을 \r\n        받는다.",
     {8, 0},
     {1, 0}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %d\r\n무게 : %d\r\n특징 : %d초 후에 자동 폭발된다.\r\n공격력 : %d",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : %d초 후에 자동 폭발된다.\r\n공격력 : %d",
     {8, 10},
     {1, 2}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %d\r\n무게 : %d\r\n특징 : 기체부위를 %d만큼 수리해 \r\n        준다.",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : 기체부위를 %d만큼 수리해 \r\n        준다.",
     {10, 0},
     {2, 0}},
    {"[특수무기]\r\n이름 : %s\r\n가격 : %d\r\n무게 : %d\r\n특징 : 기체를 게이트웨이로 이동시켜\r\n        "
     "준다.",
     "[특수무기]\r\n이름 : %s\r\n무게 : %d\r\n특징 : 기체를 게이트웨이로 이동시켜\r\n        준다.",
     {0, 0},
     {0, 0}},
};

int BlockValue(const GadgetParameterBlock& block, std::size_t at, int width) {
  switch (width) {
    case 1: return block.U8(at);
    case 2: return block.U16(at);
    case 4: return block.I32(at);
    // Width 0 marks a value the type does not have; the block is not read.
    default: return 0;
  }
}

}  // namespace

void CGadgetCatalogue::CreateEntries() {
  // Frees the old entries, so pointers obtained earlier from GetEntry are no longer valid.
  nodes_.clear();
  formatWord_ = 1;
  // Starting at the sentinel lets the first entry be linked like all the others.
  GadgetEntry* previous = &sentinel_;
  for (int type = 0; type < kGadgetTypeCount; ++type) {
    auto node = std::make_unique<Node>();
    node->entry.type = static_cast<DWORD>(type);
    node->entry.params = &node->block;
    previous->next = &node->entry;
    previous = &node->entry;
    // Moving the pointer leaves the node where it is on the heap, so the links stay valid when the
    // vector grows.
    nodes_.push_back(std::move(node));
  }
  previous->next = nullptr;
}

// Counts links from the first entry, which is position 0, and gives null past the end. A negative
// position skips the loop, so the return line has to refuse it.
GadgetEntry* CGadgetCatalogue::GetEntry(int position) const {
  GadgetEntry* entry = sentinel_.next;
  for (int i = 0; entry != nullptr && i < position; ++i) entry = entry->next;
  return position < 0 ? nullptr : entry;
}

void CGadgetCatalogue::ReadCatalogue(const BYTE* bytes, std::size_t size) {
  common::ByteReader file(bytes, size);
  BYTE word[4];
  if (!file.Read(word, sizeof word)) return;
  // The word is kept without being checked, so that SaveFile can write it back.
  formatWord_ = common::LoadU32(word);
  for (int k = 0; k < kGadgetTypeCount; ++k) {
    GadgetEntry* entry = GetEntry(k);
    // The list ends early only if CreateEntries has not run.
    if (entry == nullptr) return;
    // A short file fills what it holds; the rest keeps its values.
    BYTE type[4];
    // The buffer starts with the present type, so bytes the file does not supply keep their value.
    common::StoreU32(type, entry->type);
    bool ok = file.Read(type, sizeof type);
    entry->type = common::LoadU32(type);
    ok = ok && file.Read(entry->name, GadgetEntry::kNameSize);
    // Done before the result is tested: the name is later printed with %s and needs its zero byte
    // even if the file filled the whole field or ended inside it.
    entry->name[GadgetEntry::kNameSize - 1] = '\0';
    if (!ok || !file.Read(entry->params->bytes, GadgetParameterBlock::kSize)) return;
  }
}

// The type serves as list position, table index and buffer index. The text lies in a buffer of the
// catalogue, one for each type, so it stays valid until the same type is described again.
const char* CGadgetCatalogue::Describe(DWORD type, bool withPrice) {
  if (type >= kGadgetTypeCount) return nullptr;
  const GadgetEntry* entry = GetEntry(static_cast<int>(type));
  if (entry == nullptr) return nullptr;
  const DescriptionFormat& format = kDescriptions[type];
  const GadgetParameterBlock& block = *entry->params;
  int weight = block.I32(gadget_field::kWeight);
  int first = BlockValue(block, format.at[0], format.width[0]);
  int second = BlockValue(block, format.at[1], format.width[1]);
  char* text = descriptions_[type];
  // Arguments a format does not use are ignored.
  if (withPrice) {
    // For type 5 the values are one byte at 8 and two bytes at 10: the seconds and the attack
    // power of its text. Text longer than the buffer is cut and still ends in a zero byte.
    std::snprintf(text, kDescriptionSize, format.withPrice, entry->name, block.I32(gadget_field::kPrice),
                  weight, first, second);
  } else {
    std::snprintf(text, kDescriptionSize, format.withoutPrice, entry->name, weight, first, second);
  }
  return text;
}

int CGadgetCatalogue::SetEntryFromPacket(const BYTE* record, std::size_t length, int what, int p) {
  // The fixed fields below reach up to byte 20 of the record, so kRecordFieldsSize must not drop
  // below 21.
  if (record == nullptr || length < kRecordFieldsSize) return 0;
  DWORD type = common::LoadU16(record + 4);
  GadgetEntry* entry = type < kGadgetTypeCount ? GetEntry(static_cast<int>(type)) : nullptr;
  if (entry == nullptr) return 0;

  GadgetParameterBlock& block = *entry->params;
  DWORD weight = common::LoadU32(record + 6);
  DWORD price = common::LoadU32(record + 10);
  BYTE seconds = record[14];
  WORD value15 = common::LoadU16(record + 15);
  WORD value17 = common::LoadU16(record + 17);
  WORD value19 = common::LoadU16(record + 19);
  entry->type = type;
  block.SetU32(gadget_field::kWeight, weight);
  block.SetU32(gadget_field::kPrice, price);
  // The same record fields land at different offsets and widths for each type: the seconds are
  // four bytes at 12 for a shield but one byte at 8 for a time bomb. Record fields a type does not
  // use are dropped.
  switch (type) {
    case kGadgetShield:
      block.SetU32(12, seconds);
      block.SetU32(8, value19);
      break;
    case kGadgetStealth: block.SetU32(8, seconds); break;
    case kGadgetNuke:
      block.SetU16(8, value15);
      block.SetU16(10, value17);
      break;
    case kGadgetJammer:
      block.SetU32(12, seconds);
      block.SetU16(8, value17);
      break;
    case kGadgetSnare:
      block.SetU8(8, seconds);
      block.SetU16(10, value17);
      break;
    case kGadgetTimeBomb:
      block.SetU8(8, seconds);
      block.SetU16(10, value15);
      block.SetU16(12, value17);
      break;
    case kGadgetRepair: block.SetU16(10, value19); break;
    default: break;
  }

  // The name runs to its zero byte, the end of the record or the field's end.
  std::size_t nameAt = static_cast<std::size_t>(p) + kRecordNameOffset;
  std::size_t nameLength = 0;
  // p moves only the start of the name; the fields above stay at their fixed places. A negative p,
  // or a start past the end, leaves the length 0 and so empties the name.
  if (p >= 0 && nameAt < length) {
    // One byte of the field is held back for the zero byte.
    std::size_t limit = std::min(length - nameAt, GadgetEntry::kNameSize - 1);
    const void* zero = std::memchr(record + nameAt, 0, limit);
    nameLength = zero ? static_cast<std::size_t>(static_cast<const BYTE*>(zero) - (record + nameAt)) : limit;
  }
  if (nameLength != 0) std::memcpy(entry->name, record + nameAt, nameLength);
  entry->name[nameLength] = '\0';

  // The caller chooses which number comes back. A 0 can also mean that the record was refused.
  if (what == kAnswerPrice) return static_cast<int>(price);
  if (what == kAnswerWeight) return static_cast<int>(weight);
  return 0;
}
