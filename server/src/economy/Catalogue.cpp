#include "economy/Catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace server::economy {
namespace {

namespace category = protocol::category;

// Tervalune.Chr: a 16-byte header; for each of the nine tables (in the file's
// order) its entry count, the offset of its table (not trusted: the tables
// follow the sections one after the other) and a 140-byte picture record per
// entry, whose first 40 bytes hold the part's name; then the nine tables.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kPictureRecordSize = 140;
constexpr std::size_t kNameSize = 40;
struct FileTable {
  std::uint8_t category;
  std::size_t entrySize;
};
constexpr FileTable kFileTables[] = {
    {category::kHead, 56},        {category::kBody, 52},       {category::kArms, 68},
    {category::kRightWeapon, 64}, {category::kLeftWeapon, 56}, {category::kShoulderWeapon, 64},
    {category::kLegs, 56},        {category::kBooster, 56},    {category::kBag, 56},
};
// An item id is 16 bits on the wire.
constexpr std::size_t kMaxEntries = 65536;

// Where the part records keep their values.
constexpr std::size_t kWeightAt = 32, kPriceAt = 36, kOutputAt = 40, kEnergyAt = 44, kAttackAt = 48,
                      kDefenceAt = 50, kFirstAt = 52, kSecondAt = 53, kBagCapacityAt = 52, kShieldAt = 54,
                      kFireKindAt = 54, kMagazineAt = 56, kDurationAt = 60, kBurstAt = 61, kIntervalAt = 62,
                      kSpeedAt = 63;

// Spw.chr: a format word, then eight entries of a type, a 100-byte name and
// a 16-byte parameter block (price, weight, then the type's own values).
constexpr std::size_t kGadgetCount = 8;
constexpr std::size_t kGadgetEntrySize = 4 + 100 + 16;
constexpr std::size_t kGadgetFileSize = 4 + kGadgetCount * kGadgetEntrySize;
constexpr std::size_t kGadgetNameSize = 100;

// SpeedAbility.con: a 24-byte header whose count is at byte 16, then that
// many 4-byte floats.
constexpr std::size_t kConHeaderSize = 24;
constexpr std::size_t kConCountAt = 16;

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t U8(std::size_t at) const { return bytes_[at]; }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::uint32_t U32(std::size_t at) const {
    return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  // The text at `at` up to its zero byte or `size` bytes.
  std::string Text(std::size_t at, std::size_t size) const {
    auto begin = bytes_.begin() + static_cast<long>(at);
    return std::string(begin, std::find(begin, begin + static_cast<long>(size), std::uint8_t{0}));
  }
  std::size_t size() const { return bytes_.size(); }
  Bytes At(std::size_t at) const { return Bytes(bytes_.subspan(at)); }

 private:
  std::span<const std::uint8_t> bytes_;
};

protocol::PartValues ReadPart(std::uint8_t c, std::uint16_t itemId, const Bytes& r) {
  protocol::PartValues v;
  v.category = c;
  v.itemId = itemId;
  v.weight = r.I32(kWeightAt);
  v.price = r.I32(kPriceAt);
  v.output = r.I32(kOutputAt);
  v.durability = r.I32(kEnergyAt);
  v.attack = r.U16(kAttackAt);
  v.defence = r.U16(kDefenceAt);
  switch (c) {
    case category::kHead:
      v.first = r.U8(kFirstAt);
      v.second = r.U8(kSecondAt);
      break;
    case category::kLegs:
    case category::kBooster: v.first = r.U8(kFirstAt); break;
    case category::kLeftWeapon: v.first = r.U8(kShieldAt); break;
    case category::kBag: v.bagCapacity = r.I32(kBagCapacityAt); break;
    case category::kRightWeapon:
    case category::kShoulderWeapon:
      v.fireKind = r.U8(kFireKindAt);
      v.magazine = r.I32(kMagazineAt);
      v.duration = r.U8(kDurationAt);
      v.burst = r.U8(kBurstAt);
      v.fireInterval = r.U8(kIntervalAt);
      v.bulletSpeed = r.U8(kSpeedAt);
      break;
    default: break;
  }
  return v;
}

std::uint8_t Seconds(std::uint32_t value) {
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255));
}

// The record of a special weapon: the parameter block's values where the
// client's catalogue takes them from a record, type by type.
protocol::GadgetValues ReadGadget(std::uint16_t type, const Bytes& block) {
  protocol::GadgetValues g;
  g.type = type;
  g.price = block.U32(0);
  g.weight = block.U32(4);
  switch (type) {
    case 0:  // damage reduction: its seconds and percent
      g.seconds = Seconds(block.U32(12));
      g.value19 = static_cast<std::uint16_t>(block.U32(8));
      break;
    case 1: g.seconds = Seconds(block.U32(8)); break;  // stealth
    case 2:                                            // nuclear bomb: power, area
      g.value15 = block.U16(8);
      g.value17 = block.U16(10);
      break;
    case 3:  // vision jamming: seconds, second value
      g.seconds = Seconds(block.U32(12));
      g.value17 = block.U16(8);
      break;
    case 4:  // slowing field: seconds, second value
      g.seconds = block.U8(8);
      g.value17 = block.U16(10);
      break;
    case 5:  // time bomb: delay, attack power, area
      g.seconds = block.U8(8);
      g.value15 = block.U16(10);
      g.value17 = block.U16(12);
      break;
    case 6: g.value19 = block.U16(10); break;  // repair amount
    default: break;                            // 7: the return to the gateway
  }
  return g;
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot read " + path;
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

std::optional<Catalogue> Catalogue::Load(const std::string& gameFolder, std::string* error) {
  std::vector<std::uint8_t> characterData, gadgets, speeds;
  const std::string kit = gameFolder + "/KitCharacter/";
  const std::string speedFile = gameFolder + "/data/SpeedAbility.con";
  if (!ReadFile(kit + "Tervalune.Chr", &characterData, error) ||
      !ReadFile(kit + "Spw.chr", &gadgets, error) || !ReadFile(speedFile, &speeds, error))
    return std::nullopt;
  std::optional<Catalogue> catalogue = Read(characterData, gadgets, error);
  if (!catalogue) {
    *error = kit + ": " + *error;
    return std::nullopt;
  }
  if (!catalogue->ReadSpeeds(speeds, error)) {
    *error = speedFile + ": " + *error;
    return std::nullopt;
  }
  return catalogue;
}

std::optional<Catalogue> Catalogue::Read(std::span<const std::uint8_t> characterData,
                                         std::span<const std::uint8_t> gadgets, std::string* error) {
  Catalogue catalogue;
  const Bytes file(characterData);
  std::size_t at = kHeaderSize;
  std::vector<std::size_t> counts;
  std::vector<std::vector<std::string>> names;
  for (std::size_t section = 0; section < std::size(kFileTables); ++section) {
    if (file.size() < at + 8) {
      *error = "Tervalune.Chr ends inside a table's section";
      return std::nullopt;
    }
    const std::uint32_t count = file.U32(at);
    if (count > kMaxEntries || file.size() - at - 8 < count * kPictureRecordSize) {
      *error = "Tervalune.Chr names more parts than it holds";
      return std::nullopt;
    }
    at += 8;
    names.emplace_back();
    for (std::uint32_t i = 0; i < count; ++i, at += kPictureRecordSize)
      names.back().push_back(file.Text(at, kNameSize));
    counts.push_back(count);
  }
  for (std::size_t t = 0; t < std::size(kFileTables); ++t) {
    const FileTable& table = kFileTables[t];
    if ((file.size() - at) / table.entrySize < counts[t]) {
      *error = "Tervalune.Chr ends inside a table";
      return std::nullopt;
    }
    for (std::size_t i = 0; i < counts[t]; ++i, at += table.entrySize)
      catalogue.Add(
          PartEntry{ReadPart(table.category, static_cast<std::uint16_t>(i), file.At(at)), names[t][i]});
  }
  if (gadgets.size() < kGadgetFileSize) {
    *error = "Spw.chr is shorter than its eight special weapons";
    return std::nullopt;
  }
  const Bytes gadgetFile(gadgets);
  for (std::size_t k = 0; k < kGadgetCount; ++k) {
    const std::size_t entry = 4 + k * kGadgetEntrySize;
    // The client addresses the entries by position, whatever type the file writes.
    catalogue.Add(
        GadgetEntry{ReadGadget(static_cast<std::uint16_t>(k), gadgetFile.At(entry + 4 + kGadgetNameSize)),
                    gadgetFile.Text(entry + 4, kGadgetNameSize)});
  }
  return catalogue;
}

const PartEntry* Catalogue::Part(std::uint8_t c, std::uint16_t itemId) const {
  if (c >= parts_.size() || itemId >= parts_[c].size()) return nullptr;
  return &parts_[c][itemId];
}

const GadgetEntry* Catalogue::Gadget(std::uint16_t type) const {
  return type < gadgets_.size() ? &gadgets_[type] : nullptr;
}

std::size_t Catalogue::Count(std::uint8_t c) const {
  if (c == category::kSpecialWeapon) return gadgets_.size();
  return c < parts_.size() ? parts_[c].size() : 0;
}

int Catalogue::RepairAmount() const {
  const GadgetEntry* repair = Gadget(gadget::kRepair);
  return repair ? repair->values.value19 : 0;
}

std::optional<double> Catalogue::Speed(std::uint8_t index) const {
  if (index >= speeds_.size()) return std::nullopt;
  const float speed = speeds_[index];
  if (!std::isfinite(speed) || speed < 0) return std::nullopt;
  return speed;
}

bool Catalogue::ReadSpeeds(std::span<const std::uint8_t> table, std::string* error) {
  if (table.size() < kConHeaderSize) {
    *error = "the speed table is shorter than its header";
    return false;
  }
  const Bytes file(table);
  // A speed index is a byte: entries past 255 are never read.
  const std::size_t count = std::min<std::size_t>(
      {file.U32(kConCountAt), (table.size() - kConHeaderSize) / sizeof(float), std::size_t{256}});
  speeds_.assign(count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t bits = file.U32(kConHeaderSize + i * sizeof(float));
    std::memcpy(&speeds_[i], &bits, sizeof(float));
  }
  return true;
}

std::optional<std::int32_t> Catalogue::Price(std::uint8_t c, std::uint16_t itemId) const {
  std::int64_t price = 0;
  if (c == category::kSpecialWeapon) {
    if (const GadgetEntry* gadget = Gadget(itemId)) price = gadget->values.price;
  } else if (const PartEntry* part = Part(c, itemId)) {
    price = part->values.price;
  }
  // An item without a price is not for sale.
  if (price <= 0 || price > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(price);
}

void Catalogue::Add(PartEntry part) {
  const std::uint8_t c = part.values.category;
  if (c < category::kFirst || c > category::kLast || c == category::kSpecialWeapon) return;
  std::vector<PartEntry>& table = parts_[c];
  part.values.itemId = static_cast<std::uint16_t>(table.size());
  table.push_back(std::move(part));
}

void Catalogue::Add(GadgetEntry gadget) {
  gadget.values.type = static_cast<std::uint16_t>(gadgets_.size());
  gadgets_.push_back(std::move(gadget));
}

}  // namespace server::economy
