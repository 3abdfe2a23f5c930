// The server's reader of the game's part data: the sample data as the data
// maker writes it, and files that are not what they should be.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "economy/Catalogue.h"
#include "economy/Rules.h"

namespace servertest {
namespace {

namespace category = protocol::category;
using server::economy::Catalogue;

// Checks how the server's catalogue takes the game's data files, both sound and damaged. Load is
// tried on the real sample folder and its values compared with known ones. For damage the tests
// work on bytes in memory: this helper fetches the real part files, which are then cut or altered
// and given to Read, while speed tables are built from nothing and given to ReadSpeeds. A file
// that cannot be opened comes back from the helper as an empty vector.
std::vector<std::uint8_t> ReadGameFile(const std::string& name) {
  std::ifstream file(std::string(std::getenv("TERVALUNE_GAME_DIR")) + "/KitCharacter/" + name,
                     std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(CatalogueTest, TheSampleDataHasEightOfEveryKindWithTheirValuesAndTheKit) {
  std::string error;
  auto catalogue = Catalogue::Load(std::getenv("TERVALUNE_GAME_DIR"), &error);
  ASSERT_TRUE(catalogue) << error;
  for (std::uint8_t c = category::kFirst; c <= category::kLast; ++c)
    EXPECT_EQ(catalogue->Count(c), 8u) << int(c);
  const auto* gun = catalogue->Part(category::kRightWeapon, 5);
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->name, "RW-5");
  EXPECT_EQ(gun->values.price, 6000);
  EXPECT_EQ(gun->values.magazine, 160);
  EXPECT_EQ(gun->values.fireKind, 2);
  EXPECT_EQ(catalogue->Part(category::kBag, 2)->values.bagCapacity, 3000);
  EXPECT_EQ(catalogue->Part(category::kLegs, 1)->values.weight, 3500);
  EXPECT_EQ(catalogue->Gadget(2)->values.price, 9000u);
  EXPECT_EQ(catalogue->Gadget(2)->values.value15, 500) << "the nuclear bomb's power";
  EXPECT_EQ(catalogue->Price(category::kSpecialWeapon, 6), 1500);
  // With eight heads the valid indexes are 0 to 7, so 8 is the first without a price.
  EXPECT_FALSE(catalogue->Price(category::kHead, 8));
  EXPECT_EQ(server::economy::MissingFromKit(*catalogue), "");
  // The speed table the clients read (data/SpeedAbility.con) and the repair's amount.
  EXPECT_NEAR(*catalogue->Speed(0), 0.1, 1e-6);
  // The table stores 32-bit floats, which cannot hold 0.22 exactly, hence the tolerance. The next
  // test uses 0.5 and 0.25, which are exact, and can compare for equality.
  EXPECT_NEAR(*catalogue->Speed(70), 0.22, 1e-6);
  EXPECT_EQ(catalogue->RepairAmount(), 200);
}

TEST(CatalogueTest, TheSpeedTableHoldsWhatItsFileHoldsAndNoDamagedSpeed) {
  // A header of 24 bytes with the count at byte 16, then the floats.
  auto table = [](std::uint32_t count, std::vector<float> speeds) {
    std::vector<std::uint8_t> bytes(24, 0);
    // Writes the count with its lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<std::uint8_t>(count >> (8 * i));
    for (float speed : speeds) {
      std::uint8_t raw[4];
      std::memcpy(raw, &speed, 4);
      bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
  };
  Catalogue catalogue;
  std::string error;
  // Counting more than it holds: the entries it holds, as the client reads it.
  ASSERT_TRUE(catalogue.ReadSpeeds(table(1000, {0.5f, -1.0f, std::nanf(""), INFINITY, 0.25f}), &error));
  // Unusable speeds are not squeezed out: entries 1 to 3 give nothing, and 0.25 is still found at
  // index 4.
  EXPECT_EQ(catalogue.Speed(0), 0.5);
  EXPECT_FALSE(catalogue.Speed(1)) << "a negative speed";
  EXPECT_FALSE(catalogue.Speed(2)) << "not a number";
  EXPECT_FALSE(catalogue.Speed(3)) << "infinite";
  EXPECT_EQ(catalogue.Speed(4), 0.25);
  EXPECT_FALSE(catalogue.Speed(5)) << "past the table";
  // Reading again replaces the earlier table. Here the count is the smaller limit, so the second
  // float is present but not reachable.
  ASSERT_TRUE(catalogue.ReadSpeeds(table(1, {0.5f, 0.25f}), &error));
  EXPECT_FALSE(catalogue.Speed(1)) << "past its count";
  // At 23 bytes the header itself is one byte short, so the table is refused as a whole.
  EXPECT_FALSE(catalogue.ReadSpeeds(std::vector<std::uint8_t>(23, 0), &error));
}

TEST(CatalogueTest, FilesCutShortOrCountingMoreThanTheyHoldAreRefused) {
  const auto parts = ReadGameFile("Tervalune.Chr");
  const auto gadgets = ReadGameFile("Spw.chr");
  ASSERT_GT(parts.size(), 1000u);
  std::string error;
  // The untouched files must be accepted first; only then do the refusals below show the effect of
  // the damage.
  ASSERT_TRUE(Catalogue::Read(parts, gadgets, &error)) << error;
  // The cuts run from an empty file to one lacking just its last byte, so data missing at the very
  // end is noticed too.
  for (std::size_t size : {std::size_t{0}, std::size_t{16}, std::size_t{20}, std::size_t{24 + 140 * 8 - 1},
                           parts.size() / 2, parts.size() - 1}) {
    EXPECT_FALSE(Catalogue::Read(std::span(parts).first(size), gadgets, &error)) << size;
  }
  auto lying = parts;
  // This is the highest byte of a count stored lowest byte first, so 8 becomes 0x7F000008, or
  // 2130706440. The reader has to measure the count against the bytes present before relying on
  // it.
  lying[16 + 3] = 0x7F;  // the first table's count: two billion heads
  EXPECT_FALSE(Catalogue::Read(lying, gadgets, &error));
  EXPECT_FALSE(Catalogue::Read(parts, std::span(gadgets).first(963), &error));
  // The same string receives the message of each failed call, so this checks the one from the cut
  // Spw.chr just above.
  EXPECT_EQ(error, "Spw.chr is shorter than its eight special weapons");
  EXPECT_FALSE(Catalogue::Load("/nonexistent", &error));
}

}  // namespace
}  // namespace servertest
