// The trading screens' frames: lengths and offsets as the screens read them,
// and what does not read.
#include <gtest/gtest.h>

#include <utility>

#include "protocol/Economy.h"

namespace {

using protocol::Bytes;
namespace category = protocol::category;

// A failed check here marks the test but still returns a view, so decoding goes on. Callers often
// pass a temporary frame, which lives only to the end of the full expression, so decode within it.
protocol::FrameView View(const Bytes& frame) {
  protocol::FrameView view;
  EXPECT_TRUE(protocol::ViewFrame(frame, &view));
  return view;
}

// Low byte first: 04 03 02 01 reads as 0x01020304. There is no range check, so the frame must hold
// at least at + 4 bytes.
std::uint32_t U32At(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

// Fills the same fields whatever the category, so differences in frame length come from the
// encoder. The checks look for 777, 99 and 3500, each used once here.
protocol::PartValues Part(std::uint8_t c) {
  protocol::PartValues v;
  v.category = c;
  v.itemId = 3;
  v.weight = 160;
  v.price = 4000;
  v.output = 25;
  v.durability = 777;
  v.attack = 25;
  v.defence = 19;
  v.first = 8;
  v.second = 2;
  v.bagCapacity = 3500;
  v.fireInterval = 2;
  v.bulletSpeed = 7;
  v.duration = 10;
  v.fireKind = 4;
  v.magazine = 99;
  v.burst = 1;
  return v;
}

// Each category's frame of the storage: its length with a name of n bytes,
// and the place byte p after which come the bag byte and the serial.
TEST(StoredPartTest, EachCategoryHasTheLengthAndPlaceByteTheStorageReads) {
  // The two numbers of each row differ by 8: place byte, bag byte, four serial bytes, the name's
  // zero byte and the end byte. For the head that is 28 + 8 = 36, and the name's own bytes come on
  // top.
  struct Case {
    std::uint8_t category;
    std::size_t lengthWithoutName;
    std::size_t placeByte;
  } cases[] = {
      {category::kHead, 36, 28},           {category::kBody, 34, 26},        {category::kArms, 34, 26},
      {category::kLegs, 35, 27},           {category::kRightWeapon, 43, 35}, {category::kLeftWeapon, 35, 27},
      {category::kShoulderWeapon, 43, 35}, {category::kBooster, 35, 27},     {category::kBag, 38, 30}};
  for (const Case& c : cases) {
    // The serial has four different bytes, so a wrong byte order would show.
    protocol::StoredPart part{Part(c.category), {}, protocol::StoredPlace::kMounted, 0x01020304, "Name"};
    const Bytes frame = protocol::EncodeStoredPart(part);
    ASSERT_EQ(frame.size(), c.lengthWithoutName + 4) << int(c.category);
    EXPECT_EQ(frame[c.placeByte], 1);
    EXPECT_EQ(frame[c.placeByte + 1], 0);
    EXPECT_EQ(U32At(frame, c.placeByte + 2), 0x01020304u);
    EXPECT_EQ(frame[c.placeByte + 6], 'N');
    EXPECT_EQ(U32At(frame, 18), 777u) << "the durability";
    // The byte checks above cover a mounted part; this round trip covers one in the bag, so both
    // places are tried for each category.
    part.place = protocol::StoredPlace::kBag;
    auto back = protocol::DecodeStoredPart(View(protocol::EncodeStoredPart(part)));
    ASSERT_TRUE(back) << int(c.category);
    EXPECT_EQ(back->place, protocol::StoredPlace::kBag);
    EXPECT_EQ(back->values.durability, 777);
    EXPECT_EQ(back->name, "Name");
  }
  // A weapon's magazine sits at bytes 30 to 33, a bag's capacity at 26 to 29.
  EXPECT_EQ(U32At(protocol::EncodeStoredPart({Part(category::kRightWeapon), {}, {}, 1, ""}), 30), 99u);
  EXPECT_EQ(U32At(protocol::EncodeStoredPart({Part(category::kBag), {}, {}, 1, ""}), 26), 3500u);
}

// After the bag byte at 26 come the serial at 27 to 30 and the name from 31. The name's zero byte
// and the end byte make that 33 plus the name, so Kit gives 36.
TEST(StoredPartTest, ASpecialWeaponIsItsRecordWithTheBagByteAt26) {
  protocol::StoredPart part;
  part.values.category = category::kSpecialWeapon;
  part.gadget = {6, 20, 1500, 0, 0, 0, 200};
  part.place = protocol::StoredPlace::kBag;
  part.serial = 42;
  part.name = "Kit";
  const Bytes frame = protocol::EncodeStoredPart(part);
  ASSERT_EQ(frame.size(), 33u + 3);
  EXPECT_EQ(frame[3], category::kSpecialWeapon);
  EXPECT_EQ(frame[4], 6);
  EXPECT_EQ(U32At(frame, 6), 20u);
  EXPECT_EQ(U32At(frame, 10), 1500u);
  EXPECT_EQ(frame[19], 200);
  EXPECT_EQ(frame[26], 1);
  EXPECT_EQ(U32At(frame, 27), 42u);
  EXPECT_EQ(frame[31], 'K');
  auto back = protocol::DecodeStoredPart(View(frame));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->gadget.value19, 200);
  EXPECT_EQ(back->place, protocol::StoredPlace::kBag);
}

// Both forms agree up to the name's zero byte. After it a shop item has just the end byte, while
// an own item has two bytes, a four-byte serial and the end byte. Whether the entry's serial is
// set decides which form is written.
TEST(StoreEntryTest, OwnItemsCarryTheirSerialAfterTwoBytesShopItemsNothing) {
  protocol::StoreEntry shop{Part(category::kRightWeapon), {}, "RW-3", std::nullopt};
  const Bytes shopFrame = protocol::EncodeStoreEntry(shop);
  // The name starts at 35 for weapons, and the frame ends right after it.
  EXPECT_EQ(shopFrame[35], 'R');
  // 35 bytes before the name, 5 for RW-3 with its zero byte, and 1 end byte: 41.
  EXPECT_EQ(shopFrame.size(), 35u + 5 + 1);
  protocol::StoreEntry own = shop;
  own.serial = 9001;
  const Bytes ownFrame = protocol::EncodeStoreEntry(own);
  const std::size_t n = 39;  // the name's zero byte
  EXPECT_EQ(ownFrame[n], 0);
  // With n at 39, the test compares 41 with the frame length: an own item has 47 bytes and passes,
  // a shop item has 41 and does not.
  EXPECT_LT(n + 2, ownFrame.size()) << "the store tells an own item by its length";
  EXPECT_EQ(U32At(ownFrame, n + 3), 9001u);
  EXPECT_EQ(ownFrame.size(), n + 8);
  EXPECT_FALSE(protocol::DecodeStoreEntry(View(shopFrame))->serial);
  EXPECT_EQ(protocol::DecodeStoreEntry(View(ownFrame))->serial, 9001u);

  // A special weapon's name starts at 25.
  protocol::StoreEntry gadget;
  gadget.values.category = category::kSpecialWeapon;
  gadget.gadget = {2, 120, 9000, 0, 500, 5, 0};
  gadget.name = "Nuke";
  const Bytes gadgetFrame = protocol::EncodeStoreEntry(gadget);
  EXPECT_EQ(gadgetFrame[25], 'N');
  EXPECT_EQ(U32At(gadgetFrame, 10), 9000u);
}

TEST(EconomyRequestTest, RequestsReadOnlyAtTheirExactLength) {
  EXPECT_EQ(protocol::DecodeListRequest(View(protocol::EncodeListRequest({2, 5})))->category, 5);
  EXPECT_EQ(protocol::DecodeItemKind(View(protocol::EncodeItemKind(protocol::id::kStoreBuy, {5, 3})))->itemId,
            3);
  EXPECT_EQ(protocol::DecodeSellRequest(View(protocol::EncodeSellRequest({5, 3, 77})))->serial, 77u);
  EXPECT_EQ(protocol::DecodeLayoutEntry(View(protocol::EncodeLayoutEntry({4, 1, 1, 0, 12})))->serial, 12u);
  EXPECT_EQ(protocol::DecodeRepairRequest(View(protocol::EncodeRepairRequest({1, 0, 5, 500, 9})))->serial,
            5u);
  EXPECT_EQ(protocol::DecodeRefillRequest(View(protocol::EncodeRefillRequest({5, 5, 6, 10})))->amount, 10);
  // Framing takes 4 bytes: start, length, id and end. The repair fields add 1 + 2 + 4 + 4 + 4,
  // which makes 19; the refill fields add 1 + 2 + 4 + 4, which makes 15.
  EXPECT_EQ(protocol::EncodeRepairRequest({}).size(), 19u);
  EXPECT_EQ(protocol::EncodeRefillRequest({}).size(), 15u);
  EXPECT_EQ(protocol::EncodeLayoutEntry({}).size(), 13u);
  // A byte short or long does not read.
  const Bytes wrong[] = {
      protocol::FrameWriter(protocol::id::kStoreBuy).U8(5).Finish(),
      protocol::FrameWriter(protocol::id::kStoreSell).U8(5).U16(3).U32(7).U8(0).Finish(),
      protocol::FrameWriter(protocol::id::kStorageLayout).U8(4).U16(1).U8(1).U8(0).U16(12).Finish(),
      protocol::FrameWriter(protocol::id::kStoreList).U8(1).Finish(),
  };
  // View expects these frames to be well formed, so the refusal has to come from the decoder. This
  // one has 5 bytes where an item kind takes 7.
  EXPECT_FALSE(protocol::DecodeItemKind(View(wrong[0])));
  // One byte too long: 12 instead of 11.
  EXPECT_FALSE(protocol::DecodeSellRequest(View(wrong[1])));
  // The serial is written as two bytes instead of four, giving 11 bytes instead of 13.
  EXPECT_FALSE(protocol::DecodeLayoutEntry(View(wrong[2])));
  EXPECT_FALSE(protocol::DecodeListRequest(View(wrong[3])));
  EXPECT_FALSE(protocol::DecodeAmount(View(protocol::FrameWriter(22).U16(1).Finish())));
  EXPECT_EQ(protocol::DecodeAmount(View(protocol::EncodeAmount(22, -5))), -5);
}

// Every field of a request in its place: distinct values in each field show
// one out of order, which a frame read back by the same code would not.
TEST(EconomyRequestTest, FieldsLieWhereTheScreensPutThem) {
  protocol::StoredPart gadget;
  gadget.values.category = category::kSpecialWeapon;
  gadget.gadget = {3, 0x10, 0x20, 4, 0x15, 0x17, 0x19};
  gadget.place = protocol::StoredPlace::kBag;
  gadget.serial = 0x99;
  gadget.name = "g";
  // Numbers go low byte first and negatives as two's complement: 0x1234 becomes 34 12, 900 becomes
  // 84 03 00 00 and -7 becomes F9 FF FF FF. The second byte is the length of the whole frame, so
  // adding a field changes it too.
  const std::pair<Bytes, Bytes> cases[] = {
      {protocol::EncodeLayoutEntry({4, 0x1234, 1, 2, 0xA1B2C3D4}),
       {0xF1, 13, 2, 4, 0x34, 0x12, 1, 2, 0xD4, 0xC3, 0xB2, 0xA1, 0xF2}},
      {protocol::EncodeListRequest({2, 7}), {0xF1, 6, 3, 2, 7, 0xF2}},
      {protocol::EncodeItemKind(protocol::id::kRefillPrice, {5, 0xBEEF}), {0xF1, 7, 33, 5, 0xEF, 0xBE, 0xF2}},
      {protocol::EncodeSellRequest({5, 0x0102, 0x03040506}), {0xF1, 11, 5, 5, 2, 1, 6, 5, 4, 3, 0xF2}},
      {protocol::EncodeAccountStatus({-5, 0x7FFFFFFF, 123456}),
       {0xF1, 16, 21, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x40, 0xE2, 1, 0, 0xF2}},
      {protocol::EncodeRefillRequest({5, 0x0203, 0x11223344, -7}),
       {0xF1, 15, 34, 5, 3, 2, 0x44, 0x33, 0x22, 0x11, 0xF9, 0xFF, 0xFF, 0xFF, 0xF2}},
      {protocol::EncodeRepairRequest({1, 0x0405, 0x55667788, 900, -9}),
       {0xF1, 19, 36, 1, 5, 4, 0x88, 0x77, 0x66, 0x55, 0x84, 3, 0, 0, 0xF7, 0xFF, 0xFF, 0xFF, 0xF2}},
      {protocol::EncodeStoredPart(gadget),
       {0xF1, 34, 1,    8, 3, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0, 4,   0x15, 0,
        0x17, 0,  0x19, 0, 0, 0, 0,    0, 0, 1, 0x99, 0, 0, 0, 'g', 0,    0xF2}},
  };
  // The third byte, the id, differs in each case, so the printed bytes tell which one failed.
  for (const auto& [frame, bytes] : cases) EXPECT_EQ(frame, bytes);
}

// The lengths include the 4 framing bytes: an account status is 4 plus three 4-byte amounts, 16.
// The buy result is compared byte for byte, which also pins the values of its two codes.
TEST(EconomyAnswerTest, AnswersHaveTheLengthsTheScreensRead) {
  EXPECT_EQ(protocol::EncodeAccountStatus({1, 2, 3}).size(), 16u);
  EXPECT_EQ(protocol::EncodeBuyResult(protocol::kBuyRefused, protocol::kBuyNoMoney),
            (Bytes{0xF1, 10, 4, 0xFF, 0xFF, 0, 0, 0, 0, 0xF2}));
  EXPECT_EQ(protocol::EncodeSellResult(3, 500).size(), 10u);
  EXPECT_EQ(protocol::EncodeAmount(protocol::id::kStoreMoney, 7).size(), 8u);
  EXPECT_EQ(protocol::EncodeRefillPrice(5, 3, 4).size(), 11u);
  EXPECT_EQ(protocol::EncodeRefillResult(5, 3, 9, 100).size(), 15u);
  EXPECT_EQ(protocol::EncodeRepairPrice(1, 10, 1).size(), 13u);
  EXPECT_EQ(protocol::EncodeRepairResult(1, 0, 9, 1, 100).size(), 16u);
}

}  // namespace
