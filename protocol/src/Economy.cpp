#include "protocol/Economy.h"

namespace protocol {
namespace {

// Bytes a stored special weapon leaves unused before its in-bag byte, and a
// store's special weapon before its name.
constexpr std::size_t kStoredGadgetGap = 5;
constexpr std::size_t kStoreGadgetGap = 4;
// The longest name a part's frame carries (the screens keep 139 bytes).
constexpr std::size_t kMaxPartName = 139;

bool IsPartCategory(std::uint8_t c) {
  return c >= category::kFirst && c <= category::kLast && c != category::kSpecialWeapon;
}

void Skip(PayloadReader& reader, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) reader.U8();
}

FrameWriter& Zeros(FrameWriter& writer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) writer.U8(0);
  return writer;
}

std::int32_t I32(std::uint32_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

void WriteGadgetValues(FrameWriter& writer, const GadgetValues& g) {
  writer.U8(category::kSpecialWeapon).U16(g.type).U32(g.weight).U32(g.price).U8(g.seconds);
  writer.U16(g.value15).U16(g.value17).U16(g.value19);
}

void ReadGadgetValues(PayloadReader& reader, GadgetValues* g) {
  g->type = reader.U16();
  g->weight = reader.U32();
  g->price = reader.U32();
  g->seconds = reader.U8();
  g->value15 = reader.U16();
  g->value17 = reader.U16();
  g->value19 = reader.U16();
}

void WritePartValues(FrameWriter& writer, const PartValues& v, ShieldByte shield) {
  writer.U8(v.category).U16(v.itemId);
  writer.U32(static_cast<std::uint32_t>(v.weight)).U32(static_cast<std::uint32_t>(v.price));
  writer.U32(static_cast<std::uint32_t>(v.output)).U32(static_cast<std::uint32_t>(v.durability));
  writer.U16(v.attack).U16(v.defence);
  switch (v.category) {
    case category::kHead: writer.U8(v.first).U8(v.second); break;
    case category::kLeftWeapon:
      if (shield == ShieldByte::kWritten) writer.U8(v.first);
      break;
    case category::kLegs:
    case category::kBooster: writer.U8(v.first); break;
    case category::kRightWeapon:
    case category::kShoulderWeapon:
      writer.U8(v.fireInterval).U8(v.bulletSpeed).U8(v.duration).U8(v.fireKind);
      writer.U32(static_cast<std::uint32_t>(v.magazine)).U8(v.burst);
      break;
    case category::kBag: writer.U32(static_cast<std::uint32_t>(v.bagCapacity)); break;
    default: break;
  }
}

bool ReadPartValues(PayloadReader& reader, PartValues* v, ShieldByte shield) {
  v->category = reader.U8();
  if (!IsPartCategory(v->category)) return false;
  v->itemId = reader.U16();
  v->weight = I32(reader.U32());
  v->price = I32(reader.U32());
  v->output = I32(reader.U32());
  v->durability = I32(reader.U32());
  v->attack = reader.U16();
  v->defence = reader.U16();
  switch (v->category) {
    case category::kHead:
      v->first = reader.U8();
      v->second = reader.U8();
      break;
    case category::kLeftWeapon:
      if (shield == ShieldByte::kWritten) v->first = reader.U8();
      break;
    case category::kLegs:
    case category::kBooster: v->first = reader.U8(); break;
    case category::kRightWeapon:
    case category::kShoulderWeapon:
      v->fireInterval = reader.U8();
      v->bulletSpeed = reader.U8();
      v->duration = reader.U8();
      v->fireKind = reader.U8();
      v->magazine = I32(reader.U32());
      v->burst = reader.U8();
      break;
    case category::kBag: v->bagCapacity = I32(reader.U32()); break;
    default: break;
  }
  return !reader.Failed();
}

Bytes EncodeStoredPart(const StoredPart& part) {
  FrameWriter writer(id::kStoredPart);
  const bool inBag = part.place == StoredPlace::kBag;
  if (part.values.category == category::kSpecialWeapon) {
    WriteGadgetValues(writer, part.gadget);
    Zeros(writer, kStoredGadgetGap).U8(inBag ? 1 : 0);
  } else {
    WritePartValues(writer, part.values);
    writer.U8(part.place == StoredPlace::kMounted ? 1 : 0).U8(inBag ? 1 : 0);
  }
  return writer.U32(part.serial).Text(part.name).Finish();
}

std::optional<StoredPart> DecodeStoredPart(const FrameView& frame) {
  if (frame.id != id::kStoredPart || frame.payload.empty()) return std::nullopt;
  PayloadReader reader(frame.payload);
  StoredPart part;
  if (frame.payload[0] == category::kSpecialWeapon) {
    part.values.category = reader.U8();
    ReadGadgetValues(reader, &part.gadget);
    part.values.itemId = part.gadget.type;
    Skip(reader, kStoredGadgetGap);
    part.place = reader.U8() ? StoredPlace::kBag : StoredPlace::kStorage;
  } else {
    if (!ReadPartValues(reader, &part.values)) return std::nullopt;
    const std::uint8_t mounted = reader.U8(), inBag = reader.U8();
    part.place = mounted == 1 ? StoredPlace::kMounted : inBag ? StoredPlace::kBag : StoredPlace::kStorage;
  }
  part.serial = reader.U32();
  part.name = reader.Text(kMaxPartName);
  if (!reader.Done()) return std::nullopt;
  return part;
}

Bytes EncodeLayoutEntry(const LayoutEntry& e) {
  return FrameWriter(id::kStorageLayout)
      .U8(e.category)
      .U16(e.itemId)
      .U8(e.mounted)
      .U8(e.inBag)
      .U32(e.serial)
      .Finish();
}

std::optional<LayoutEntry> DecodeLayoutEntry(const FrameView& frame) {
  if (frame.id != id::kStorageLayout) return std::nullopt;
  PayloadReader reader(frame.payload);
  LayoutEntry e;
  e.category = reader.U8();
  e.itemId = reader.U16();
  e.mounted = reader.U8();
  e.inBag = reader.U8();
  e.serial = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return e;
}

Bytes EncodeListRequest(const ListRequest& request) {
  return FrameWriter(id::kStoreList).U8(request.list).U8(request.category).Finish();
}

std::optional<ListRequest> DecodeListRequest(const FrameView& frame) {
  if (frame.id != id::kStoreList || frame.payload.size() != 2) return std::nullopt;
  return ListRequest{frame.payload[0], frame.payload[1]};
}

Bytes EncodeStoreEntry(const StoreEntry& entry) {
  FrameWriter writer(id::kStoreList);
  if (entry.values.category == category::kSpecialWeapon) {
    WriteGadgetValues(writer, entry.gadget);
    Zeros(writer, kStoreGadgetGap);
  } else {
    WritePartValues(writer, entry.values);
  }
  writer.Text(entry.name);
  if (entry.serial) Zeros(writer, 2).U32(*entry.serial);
  return writer.Finish();
}

std::optional<StoreEntry> DecodeStoreEntry(const FrameView& frame) {
  if (frame.id != id::kStoreList || frame.payload.empty()) return std::nullopt;
  PayloadReader reader(frame.payload);
  StoreEntry entry;
  if (frame.payload[0] == category::kSpecialWeapon) {
    entry.values.category = reader.U8();
    ReadGadgetValues(reader, &entry.gadget);
    entry.values.itemId = entry.gadget.type;
    Skip(reader, kStoreGadgetGap);
  } else if (!ReadPartValues(reader, &entry.values)) {
    return std::nullopt;
  }
  entry.name = reader.Text(kMaxPartName);
  if (!reader.Done()) {
    Skip(reader, 2);
    entry.serial = reader.U32();
    if (!reader.Done()) return std::nullopt;
  }
  return entry;
}

Bytes EncodeItemKind(std::uint8_t frameId, const ItemKind& kind) {
  return FrameWriter(frameId).U8(kind.category).U16(kind.itemId).Finish();
}

std::optional<ItemKind> DecodeItemKind(const FrameView& frame) {
  PayloadReader reader(frame.payload);
  ItemKind kind;
  kind.category = reader.U8();
  kind.itemId = reader.U16();
  if (!reader.Done()) return std::nullopt;
  return kind;
}

Bytes EncodeBuyResult(std::int16_t result, std::uint32_t moneyOrReason) {
  return FrameWriter(id::kStoreBuy).U16(static_cast<std::uint16_t>(result)).U32(moneyOrReason).Finish();
}

Bytes EncodeSellRequest(const SellRequest& request) {
  return FrameWriter(id::kStoreSell).U8(request.category).U16(request.itemId).U32(request.serial).Finish();
}

std::optional<SellRequest> DecodeSellRequest(const FrameView& frame) {
  if (frame.id != id::kStoreSell) return std::nullopt;
  PayloadReader reader(frame.payload);
  SellRequest request;
  request.category = reader.U8();
  request.itemId = reader.U16();
  request.serial = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return request;
}

Bytes EncodeSellResult(std::uint16_t itemId, std::uint32_t money) {
  return FrameWriter(id::kStoreSell).U16(itemId).U32(money).Finish();
}

Bytes EncodeAccountStatus(const AccountStatus& s) {
  return FrameWriter(id::kAccountStatus)
      .U32(static_cast<std::uint32_t>(s.balance))
      .U32(static_cast<std::uint32_t>(s.money))
      .U32(static_cast<std::uint32_t>(s.ore))
      .Finish();
}

std::optional<AccountStatus> DecodeAccountStatus(const FrameView& frame) {
  if (frame.id != id::kAccountStatus) return std::nullopt;
  PayloadReader reader(frame.payload);
  AccountStatus s;
  s.balance = I32(reader.U32());
  s.money = I32(reader.U32());
  s.ore = I32(reader.U32());
  if (!reader.Done()) return std::nullopt;
  return s;
}

Bytes EncodeAmount(std::uint8_t frameId, std::int32_t amount) {
  return FrameWriter(frameId).U32(static_cast<std::uint32_t>(amount)).Finish();
}

std::optional<std::int32_t> DecodeAmount(const FrameView& frame) {
  PayloadReader reader(frame.payload);
  const std::int32_t amount = I32(reader.U32());
  if (!reader.Done()) return std::nullopt;
  return amount;
}

Bytes EncodeRefillPrice(std::uint8_t categoryByte, std::uint16_t itemId, std::int32_t unitPrice) {
  return FrameWriter(id::kRefillPrice)
      .U8(categoryByte)
      .U16(itemId)
      .U32(static_cast<std::uint32_t>(unitPrice))
      .Finish();
}

Bytes EncodeRefillRequest(const RefillRequest& r) {
  return FrameWriter(id::kRefill)
      .U8(r.category)
      .U16(r.itemId)
      .U32(r.serial)
      .U32(static_cast<std::uint32_t>(r.amount))
      .Finish();
}

std::optional<RefillRequest> DecodeRefillRequest(const FrameView& frame) {
  if (frame.id != id::kRefill) return std::nullopt;
  PayloadReader reader(frame.payload);
  RefillRequest r;
  r.category = reader.U8();
  r.itemId = reader.U16();
  r.serial = reader.U32();
  r.amount = I32(reader.U32());
  if (!reader.Done()) return std::nullopt;
  return r;
}

Bytes EncodeRefillResult(std::uint8_t categoryByte, std::uint16_t itemId, std::uint32_t serial,
                         std::int32_t money) {
  return FrameWriter(id::kRefill)
      .U8(categoryByte)
      .U16(itemId)
      .U32(serial)
      .U32(static_cast<std::uint32_t>(money))
      .Finish();
}

Bytes EncodeRepairPriceRequest(std::uint8_t categoryByte) {
  return FrameWriter(id::kRepairPrice).U8(categoryByte).Finish();
}

std::optional<std::uint8_t> DecodeRepairPriceRequest(const FrameView& frame) {
  if (frame.id != id::kRepairPrice || frame.payload.size() != 1) return std::nullopt;
  return frame.payload[0];
}

Bytes EncodeRepairPrice(std::uint8_t categoryByte, std::int32_t unit, std::int32_t pricePerUnit) {
  return FrameWriter(id::kRepairPrice)
      .U8(categoryByte)
      .U32(static_cast<std::uint32_t>(unit))
      .U32(static_cast<std::uint32_t>(pricePerUnit))
      .Finish();
}

Bytes EncodeRepairRequest(const RepairRequest& r) {
  return FrameWriter(id::kRepair)
      .U8(r.category)
      .U16(r.itemId)
      .U32(r.serial)
      .U32(static_cast<std::uint32_t>(r.maxDurability))
      .U32(static_cast<std::uint32_t>(r.price))
      .Finish();
}

std::optional<RepairRequest> DecodeRepairRequest(const FrameView& frame) {
  if (frame.id != id::kRepair) return std::nullopt;
  PayloadReader reader(frame.payload);
  RepairRequest r;
  r.category = reader.U8();
  r.itemId = reader.U16();
  r.serial = reader.U32();
  r.maxDurability = I32(reader.U32());
  r.price = I32(reader.U32());
  if (!reader.Done()) return std::nullopt;
  return r;
}

Bytes EncodeRepairResult(std::uint8_t categoryByte, std::uint16_t itemId, std::uint32_t serial,
                         std::uint8_t result, std::int32_t money) {
  return FrameWriter(id::kRepair)
      .U8(categoryByte)
      .U16(itemId)
      .U32(serial)
      .U8(result)
      .U32(static_cast<std::uint32_t>(money))
      .Finish();
}

}  // namespace protocol
