// The server and the client agree on the game's data: the server's reader
// and the client's own store read the same sample files to the same values,
// and a special weapon's record as the server sends it gives the client's
// catalogue back the values of its file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/CharacterDataStore.h"
#include "common/GadgetCatalogue.h"
#include "economy/Catalogue.h"
#include "protocol/Economy.h"

namespace servertest {
namespace {

namespace category = protocol::category;
namespace f = part_field;

// Reads the same sample files with the client's classes and the server's catalogue and compares
// the results value by value. The fixture loads both sides from the game folder before each test.
// Ordinary parts are compared directly, by fetching the client's raw record and reading its fields
// by offset. Special weapons take a longer way: the server's values are encoded into frames, the
// client's catalogue reads those frames, and its entry is compared with one loaded from the file
// alone.
class AgreementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both sides open their files by relative path, so the working directory has to be set before
    // either loads. It applies to the whole process and is not set back.
    std::filesystem::current_path(std::getenv("TERVALUNE_GAME_DIR"));
    store_.Init(CCharacterDataStore::kShippedData);
    store_.LoadDefault();
    std::string error;
    catalogue_ = server::economy::Catalogue::Load(".", &error);
    // A failure here skips the test body, which is why the tests use catalogue_ without checking
    // it again.
    ASSERT_TRUE(catalogue_) << error;
  }

  CCharacterDataStore store_;
  std::optional<server::economy::Catalogue> catalogue_;
};

// The client's record of a part, by the screens' category.
ByteRecord<68> ClientRecord(const CCharacterDataStore& store, std::uint8_t c, DWORD i,
                            CharImageRecord* image) {
  // One 68-byte buffer serves all nine kinds: each getter fills it through a pointer to its own
  // record type, and the caller reads it by offset. This relies on no record type being longer
  // than the buffer.
  ByteRecord<68> r;
  switch (c) {
    case category::kHead: store.GetHeadData(i, reinterpret_cast<HeadPartRecord*>(&r), image); break;
    case category::kBody: store.GetBodyData(i, reinterpret_cast<BodyPartRecord*>(&r), image); break;
    case category::kArms: store.GetArmsData(i, reinterpret_cast<ArmsPartRecord*>(&r), image); break;
    case category::kLegs: store.GetLegData(i, reinterpret_cast<LegPartRecord*>(&r), image); break;
    case category::kRightWeapon: store.GetRWData(i, reinterpret_cast<RWPartRecord*>(&r), image); break;
    case category::kLeftWeapon: store.GetLWData(i, reinterpret_cast<LWPartRecord*>(&r), image); break;
    case category::kShoulderWeapon: store.GetSWData(i, reinterpret_cast<SWPartRecord*>(&r), image); break;
    case category::kBooster: store.GetBoosterData(i, reinterpret_cast<BoosterPartRecord*>(&r), image); break;
    case category::kBag: store.GetBagData(i, reinterpret_cast<BagPartRecord*>(&r), image); break;
    // The caller's table names only the nine categories handled above, so this branch is not
    // taken.
    default: break;
  }
  return r;
}

TEST_F(AgreementTest, EveryPartHasTheClientsValuesAndName) {
  // Pairs the category used by the server with the part constant used by the client, since each
  // side is asked by its own number. Special weapons are left to the next test.
  const std::pair<std::uint8_t, BYTE> kinds[] = {{category::kHead, kPartHead},
                                                 {category::kBody, kPartBody},
                                                 {category::kArms, kPartArms},
                                                 {category::kLegs, kPartLeg},
                                                 {category::kRightWeapon, kPartRW},
                                                 {category::kLeftWeapon, kPartLW},
                                                 {category::kShoulderWeapon, kPartSW},
                                                 {category::kBooster, kPartBooster},
                                                 {category::kBag, kPartBag}};
  for (auto [c, part] : kinds) {
    // Equal counts are required before the loop, because its bound comes from the server and the
    // same index is then used on the client's store.
    ASSERT_EQ(catalogue_->Count(c), static_cast<std::size_t>(store_.GetFileCount(part))) << int(c);
    for (std::uint16_t i = 0; i < catalogue_->Count(c); ++i) {
      SCOPED_TRACE(std::to_string(c) + "-" + std::to_string(i));
      CharImageRecord image;
      const ByteRecord<68> r = ClientRecord(store_, c, i, &image);
      const protocol::PartValues& v = catalogue_->Part(c, i)->values;
      // These six values are read at the same offsets whatever the kind, so they are compared for
      // all parts. The checks further down depend on the category.
      EXPECT_EQ(v.weight, r.I32(f::kWeight));
      EXPECT_EQ(v.price, r.I32(f::kSecondValue));
      EXPECT_EQ(v.output, r.I32(f::kBoosterValue));
      EXPECT_EQ(v.durability, r.I32(f::kEnergy));
      EXPECT_EQ(v.attack, r.U16(f::kAttack));
      EXPECT_EQ(v.defence, r.U16(f::kDefence));
      // The slots first and second change meaning with the category: range and level for a head,
      // speed class for legs, acceleration for a booster. Comparing them outside their category
      // would set unrelated fields side by side.
      if (c == category::kHead) {
        EXPECT_EQ(v.first, r.U8(f::kHeadRange));
        EXPECT_EQ(v.second, r.U8(f::kHeadLevel));
      }
      if (c == category::kLegs) {
        EXPECT_EQ(v.first, r.U8(f::kSpeedClass));
      }
      if (c == category::kBooster) {
        EXPECT_EQ(v.first, r.U8(f::kAcceleration));
      }
      if (c == category::kLeftWeapon) {
        // A left weapon's fire kind is kept in first, while right and shoulder weapons have it in
        // fireKind, though the client reads both from one offset.
        EXPECT_EQ(v.first, r.U8(f::kFireKind));
      }
      if (c == category::kBag) {
        EXPECT_EQ(v.bagCapacity, r.I32(f::kBagCapacity));
      }
      if (c == category::kRightWeapon || c == category::kShoulderWeapon) {
        EXPECT_EQ(v.fireKind, r.U8(f::kFireKind));
        EXPECT_EQ(v.magazine, r.I32(f::kAmmunition));
        EXPECT_EQ(v.duration, r.U8(f::kRange));
        EXPECT_EQ(v.burst, r.U8(f::kBurstSize));
        EXPECT_EQ(v.fireInterval, r.U8(f::kFireInterval));
        EXPECT_EQ(v.bulletSpeed, r.U8(f::kSpeedIndex));
      }
      // The client keeps the name in the image record, not in the part record; the string built
      // from it ends at the first zero byte.
      EXPECT_EQ(catalogue_->Part(c, i)->name,
                std::string(reinterpret_cast<const char*>(image.bytes + image_field::kName)));
    }
  }
}

TEST_F(AgreementTest, ASpecialWeaponsRecordGivesTheClientItsFilesValuesInTheStorageAndTheStore) {
  // This catalogue never sees a packet, so it remains the measure for the entries that do.
  CGadgetCatalogue file;
  file.CreateEntries();
  file.LoadFile(".\\KitCharacter\\Spw.chr");
  for (std::uint16_t type = 0; type < 8; ++type) {
    SCOPED_TRACE(type);
    const server::economy::GadgetEntry& gadget = *catalogue_->Gadget(type);
    protocol::StoredPart stored;
    stored.values.category = category::kSpecialWeapon;
    stored.gadget = gadget.values;
    stored.name = gadget.name;
    // Both frames are built from the same gadget values and name, so a difference between them can
    // come only from the encoding or from the offset p.
    protocol::StoreEntry entry{stored.values, gadget.values, gadget.name, std::nullopt};
    // The storage reads the record from the frame with p = 6, the store with p = 0.
    for (auto [frame, p] :
         {std::pair{protocol::EncodeStoredPart(stored), 6}, {protocol::EncodeStoreEntry(entry), 0}}) {
      // Each frame gets a new client catalogue; with a shared one, values left by the storage
      // frame could hide a fault in reading the store frame.
      CGadgetCatalogue client;
      client.CreateEntries();
      client.LoadFile(".\\KitCharacter\\Spw.chr");
      // The call is made for its returned price as well as for its effect on the entry. The cast
      // brings the unsigned price to the returned int.
      EXPECT_EQ(client.SetEntryFromPacket(frame.data(), frame.size(), CGadgetCatalogue::kAnswerPrice, p),
                static_cast<int>(gadget.values.price));
      // Dereferencing compares the parameters themselves; the two pointers belong to separate
      // catalogues. EXPECT_STREQ does the same for the names, comparing text and not addresses.
      EXPECT_EQ(*client.GetEntry(type)->params, *file.GetEntry(type)->params);
      EXPECT_STREQ(client.GetEntry(type)->name, file.GetEntry(type)->name);
    }
  }
}

}  // namespace
}  // namespace servertest
