/*
 * Turns the storage, store, account, refill and repair records into frames and back. Records of
 * fixed fields go through one template that lists their members once, so that both directions
 * share one order. Items vary by their category byte: a special weapon has a layout of its own,
 * and a part has common values followed by a tail that depends on the category. The decoders
 * mostly read straight through and judge the length at the end, so a record counts only once the
 * final check has passed.
 */
#include "protocol/Economy.h"

namespace protocol {
namespace {

// Bytes a stored special weapon leaves unused before its in-bag byte, and a
// store's special weapon before its name.
constexpr std::size_t kStoredGadgetGap = 5;
constexpr std::size_t kStoreGadgetGap = 4;
// The longest name a part's frame carries (the screens keep 139 bytes).
constexpr std::size_t kMaxPartName = 139;

// The special weapon lies within the category range but is left out, because its bytes follow the
// gadget layout and would be misread as part values.
bool IsPartCategory(std::uint8_t c) {
  return c >= category::kFirst && c <= category::kLast && c != category::kSpecialWeapon;
}

// The dropped bytes are not looked at, so a gap holding something other than zeros still decodes.
void Skip(PayloadReader& reader, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) reader.U8();
}

FrameWriter& Zeros(FrameWriter& writer, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) writer.U8(0);
  return writer;
}

// Keeps the 32 bits as they are: 0xFFFFFFFF becomes -1.
std::int32_t I32(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// One field at its type's width; a signed value travels as its 32 bits.
void WriteField(FrameWriter& w, std::uint8_t value) { w.U8(value); }
void WriteField(FrameWriter& w, std::uint16_t value) { w.U16(value); }
void WriteField(FrameWriter& w, std::uint32_t value) { w.U32(value); }
void WriteField(FrameWriter& w, std::int32_t value) { w.U32(static_cast<std::uint32_t>(value)); }
// The member's type picks the overload, so changing a type in a record's struct also changes that
// field's width in the frame. The value comes back through a reference because a return type could
// not select an overload.
void ReadField(PayloadReader& r, std::uint8_t& value) { value = r.U8(); }
void ReadField(PayloadReader& r, std::uint16_t& value) { value = r.U16(); }
void ReadField(PayloadReader& r, std::uint32_t& value) { value = r.U32(); }
void ReadField(PayloadReader& r, std::int32_t& value) { value = I32(r.U32()); }

// The layout of a record that travels as fixed fields: its members, in the
// order the frame carries them.
template <typename T, auto... kMembers>
struct Fields {
  // The fold over the comma operator runs left to right, so the order of the template arguments is
  // the byte order of the frame. Reordering them breaks the exchange with the other side even
  // though both functions here would still agree.
  static void Write(FrameWriter& writer, const T& value) { (WriteField(writer, value.*kMembers), ...); }
  static void Read(PayloadReader& reader, T* value) { (ReadField(reader, value->*kMembers), ...); }
  static Bytes Encode(std::uint8_t frameId, const T& value) {
    FrameWriter writer(frameId);
    Write(writer, value);
    return writer.Finish();
  }
  // The record, when the payload is the fields and nothing more.
  static std::optional<T> Decode(const FrameView& frame) {
    PayloadReader reader(frame.payload);
    T value;
    Read(reader, &value);
    // The fields are read without a check in between; a payload that is too short or too long is
    // refused here.
    if (!reader.Done()) return std::nullopt;
    return value;
  }
  // The same, only from a frame of the id `frameId`.
  static std::optional<T> Decode(std::uint8_t frameId, const FrameView& frame) {
    if (frame.id != frameId) return std::nullopt;
    return Decode(frame);
  }
};

using GadgetFields =
    Fields<GadgetValues, &GadgetValues::type, &GadgetValues::weight, &GadgetValues::price,
           &GadgetValues::seconds, &GadgetValues::value15, &GadgetValues::value17, &GadgetValues::value19>;
using LayoutFields = Fields<LayoutEntry, &LayoutEntry::category, &LayoutEntry::itemId, &LayoutEntry::mounted,
                            &LayoutEntry::inBag, &LayoutEntry::serial>;
using ListFields = Fields<ListRequest, &ListRequest::list, &ListRequest::category>;
using KindFields = Fields<ItemKind, &ItemKind::category, &ItemKind::itemId>;
using SellFields = Fields<SellRequest, &SellRequest::category, &SellRequest::itemId, &SellRequest::serial>;
using AccountFields =
    Fields<AccountStatus, &AccountStatus::balance, &AccountStatus::money, &AccountStatus::ore>;
using RefillFields = Fields<RefillRequest, &RefillRequest::category, &RefillRequest::itemId,
                            &RefillRequest::serial, &RefillRequest::amount>;
using RepairFields = Fields<RepairRequest, &RepairRequest::category, &RepairRequest::itemId,
                            &RepairRequest::serial, &RepairRequest::maxDurability, &RepairRequest::price>;

}  // namespace

// The category byte is written here because the gadget's field list does not contain it.
void WriteGadgetValues(FrameWriter& writer, const GadgetValues& g) {
  GadgetFields::Write(writer.U8(category::kSpecialWeapon), g);
}

// Unlike its writing counterpart this does not handle the category byte: the caller must have read
// it already, or each field is taken one byte too early.
void ReadGadgetValues(PayloadReader& reader, GadgetValues* g) { GadgetFields::Read(reader, g); }

// The common part takes 23 bytes: 1 for the category, 2 for the item id, four values of 4, and 2
// each for attack and defence. The tail follows unmarked, so a head comes to 25 bytes, a bag to 27
// and a right weapon to 32. The reader must be given the same `shield` choice, as nothing in the
// frame tells whether that byte is there.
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
    // Other categories end after the common part. A special weapon is not refused here, so callers
    // have to branch on it beforehand.
    default: break;
  }
}

// Fills `v` as it goes, so after a false result it may be partly overwritten. Members that the
// category's tail does not carry keep the values they had before the call.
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
  // Asks only whether a read failed, not whether the payload is used up, since the callers go on
  // to read the name and other fields.
  return !reader.Failed();
}

void WriteOwnedItem(FrameWriter& writer, const PartValues& values, const GadgetValues& gadget,
                    std::uint8_t mounted, std::uint8_t inBag, std::uint32_t serial, ShieldByte shield) {
  // The two layouts differ after the values: a special weapon has five zero bytes and then the
  // in-bag byte, with `mounted` not sent at all, while a part has both flags side by side. The
  // serial follows in either case.
  if (values.category == category::kSpecialWeapon) {
    WriteGadgetValues(writer, gadget);
    Zeros(writer, kStoredGadgetGap).U8(inBag);
  } else {
    WritePartValues(writer, values, shield);
    writer.U8(mounted).U8(inBag);
  }
  writer.U32(serial);
}

Bytes EncodeStoredPart(const StoredPart& part) {
  FrameWriter writer(id::kStoredPart);
  // The place travels as two flags, mounted then in-bag: 1,0 for mounted, 0,1 for the bag and 0,0
  // for storage.
  WriteOwnedItem(writer, part.values, part.gadget, part.place == StoredPlace::kMounted ? 1 : 0,
                 part.place == StoredPlace::kBag ? 1 : 0, part.serial);
  return writer.Text(part.name).Finish();
}

std::optional<StoredPart> DecodeStoredPart(const FrameView& frame) {
  if (frame.id != id::kStoredPart || frame.payload.empty()) return std::nullopt;
  PayloadReader reader(frame.payload);
  StoredPart part;
  // Looks at the category without consuming it, since ReadPartValues reads that byte itself. The
  // test for an empty payload above keeps this index in range.
  if (frame.payload[0] == category::kSpecialWeapon) {
    part.values.category = reader.U8();
    ReadGadgetValues(reader, &part.gadget);
    // A special weapon has no separate item id in the frame; its type is copied so that `values`
    // identifies the item in both branches.
    part.values.itemId = part.gadget.type;
    Skip(reader, kStoredGadgetGap);
    // With no mounted flag in this layout, only the bag or storage can come out.
    part.place = reader.U8() ? StoredPlace::kBag : StoredPlace::kStorage;
  } else {
    if (!ReadPartValues(reader, &part.values)) return std::nullopt;
    const std::uint8_t mounted = reader.U8(), inBag = reader.U8();
    // Mounted wins over the bag when both flags are set, but only the exact value 1 counts: flags
    // 2,1 give the bag, and 2,0 give storage.
    part.place = mounted == 1 ? StoredPlace::kMounted : inBag ? StoredPlace::kBag : StoredPlace::kStorage;
  }
  part.serial = reader.U32();
  part.name = reader.Text(kMaxPartName);
  if (!reader.Done()) return std::nullopt;
  return part;
}

Bytes EncodeLayoutEntry(const LayoutEntry& e) { return LayoutFields::Encode(id::kStorageLayout, e); }

std::optional<LayoutEntry> DecodeLayoutEntry(const FrameView& frame) {
  return LayoutFields::Decode(id::kStorageLayout, frame);
}

Bytes EncodeListRequest(const ListRequest& request) { return ListFields::Encode(id::kStoreList, request); }

std::optional<ListRequest> DecodeListRequest(const FrameView& frame) {
  return ListFields::Decode(id::kStoreList, frame);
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
  // The serial is optional and has no flag: when present it adds six bytes after the name, two
  // zeros and the number. Otherwise the frame ends with the name.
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
  // Bytes left after the name must be exactly the two skipped ones and the serial; any other
  // remainder refuses the whole entry.
  if (!reader.Done()) {
    Skip(reader, 2);
    entry.serial = reader.U32();
    if (!reader.Done()) return std::nullopt;
  }
  return entry;
}

Bytes EncodeItemKind(std::uint8_t frameId, const ItemKind& kind) { return KindFields::Encode(frameId, kind); }

// The frame's id is not checked, because the encoder takes it from its caller and several ids may
// fit. The caller must have chosen by id before.
std::optional<ItemKind> DecodeItemKind(const FrameView& frame) { return KindFields::Decode(frame); }

// A negative result travels as its 16 bits, so -1 is sent as 0xFFFF.
Bytes EncodeBuyResult(std::int16_t result, std::uint32_t moneyOrReason) {
  return FrameWriter(id::kStoreBuy).U16(static_cast<std::uint16_t>(result)).U32(moneyOrReason).Finish();
}

Bytes EncodeSellRequest(const SellRequest& request) { return SellFields::Encode(id::kStoreSell, request); }

std::optional<SellRequest> DecodeSellRequest(const FrameView& frame) {
  return SellFields::Decode(id::kStoreSell, frame);
}

// The answer uses the request's id but starts with the item id, without the category byte that the
// request has in front.
Bytes EncodeSellResult(std::uint16_t itemId, std::uint32_t money) {
  return FrameWriter(id::kStoreSell).U16(itemId).U32(money).Finish();
}

Bytes EncodeAccountStatus(const AccountStatus& s) { return AccountFields::Encode(id::kAccountStatus, s); }

std::optional<AccountStatus> DecodeAccountStatus(const FrameView& frame) {
  return AccountFields::Decode(id::kAccountStatus, frame);
}

Bytes EncodeAmount(std::uint8_t frameId, std::int32_t amount) {
  return FrameWriter(frameId).U32(static_cast<std::uint32_t>(amount)).Finish();
}

// Takes four bytes under whatever id the frame has, so telling one amount from another is up to
// the caller.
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

Bytes EncodeRefillRequest(const RefillRequest& r) { return RefillFields::Encode(id::kRefill, r); }

std::optional<RefillRequest> DecodeRefillRequest(const FrameView& frame) {
  return RefillFields::Decode(id::kRefill, frame);
}

// Repeats the request's category, item id and serial in the same order under the same id, with the
// money in place of the amount.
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
  // The exact size keeps the index below valid and also turns away the nine-byte price answer,
  // which shares this id. The category's value itself is not checked.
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

Bytes EncodeRepairRequest(const RepairRequest& r) { return RepairFields::Encode(id::kRepair, r); }

std::optional<RepairRequest> DecodeRepairRequest(const FrameView& frame) {
  return RepairFields::Decode(id::kRepair, frame);
}

// The payload is 12 bytes: category 1, item id 2, serial 4, result 1 and money 4. The result byte
// is passed on as given.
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
