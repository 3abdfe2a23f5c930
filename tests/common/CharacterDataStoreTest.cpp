/*
 * Tests the store of part tables against real files in a temporary folder. A test writes raw
 * picture sets, whose frame count fixes each table's capacity, and mostly also a character data
 * file, then calls Init and LoadDefault in that order and reads entries back through the typed
 * getters. Capacity and file count are separate limits: a count from the file is clipped to the
 * capacity, and the getters fall back to entry 0 beyond the count. Saving is checked by loading
 * into a second store.
 */
#include "common/CharacterDataStore.h"

#include <algorithm>
#include <cstring>

#include "CommonTestSupport.h"
#include "SpriteSetWriter.h"

namespace {

// Entry sizes in bytes, in part order. Parts are numbered from 1, so part p uses index p - 1. One
// entry of each of the nine tables takes 528 bytes together.
constexpr std::size_t kEntrySizes[kPartTableCount] = {56, 52, 68, 64, 56, 64, 56, 56, 56};

class CharacterDataStoreTest : public CommonTest {
 protected:
  // Raw picture sets with `capacity` frames for every part (or `missing` none).
  void WriteRawSets(int capacity, BYTE missing = 0) {
    // Part numbers start at 1, so the default 0 for the missing part matches none and leaves no
    // set out.
    for (BYTE part = kPartHead; part <= kPartBag; ++part) {
      if (part == missing) continue;
      ASSERT_TRUE(datamaker::WriteRawPartSet(part, std::vector(capacity, datamaker::Picture(1, 1))));
    }
  }

  // A character data file with `count` entries for every part; entry i of a
  // table has the byte i + 1 at offset 0 and its picture record i + 1 at 40.
  static std::vector<BYTE> ChrFile(std::int32_t count) {
    // The layout is a 16-byte header, then for each part an 8-byte section head with its picture
    // records of 140 bytes, and only after the last of these the nine entry tables. Reading a
    // table therefore depends on having stepped over each section by its full length.
    std::vector<BYTE> file(16, 0);
    std::memcpy(file.data(), "Other header!!", 15);
    // The text and its zero byte fill bytes 0 to 14, which leaves byte 15 for the value
    // GetHeaderByte returns.
    file[15] = 7;
    // A negative count is still written into the section heads as it stands, but no records follow
    // it.
    int n = std::max(count, 0);
    for (int p = 0; p < kPartTableCount; ++p) {
      BYTE section[8] = {};
      common::StoreU32(section, static_cast<DWORD>(count));
      file.insert(file.end(), section, section + 8);
      for (int i = 0; i < n; ++i) {
        std::vector<BYTE> image(140, 0);
        image[40] = static_cast<BYTE>(i + 1);
        file.insert(file.end(), image.begin(), image.end());
      }
    }
    for (int p = 0; p < kPartTableCount; ++p)
      for (int i = 0; i < n; ++i) {
        std::vector<BYTE> entry(kEntrySizes[p], 0);
        entry[0] = static_cast<BYTE>(i + 1);
        // The part number marks the table, so an entry read from the wrong table is noticed even
        // where its index byte agrees.
        entry[1] = static_cast<BYTE>(p + 1);
        file.insert(file.end(), entry.begin(), entry.end());
      }
    return file;
  }

  CCharacterDataStore store;
};

}  // namespace

TEST_F(CharacterDataStoreTest, BuiltTablesHaveTheCreationValues) {
  WriteRawSets(3);
  store.Init(CCharacterDataStore::kShippedData);
  store.LoadDefault();  // no character data file: the built tables stay
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(store.GetCapacity(kPartArms), 3);
  EXPECT_EQ(store.GetFileCount(kPartArms), 0);

  ArmsPartRecord arms;
  // Either output pointer of a getter may be null when the caller wants only the other record.
  store.GetArmsData(2, &arms, nullptr);
  EXPECT_EQ(arms.U16(10), 0xFFFF);
  EXPECT_EQ(arms.I16(12), -1);
  EXPECT_EQ(arms.U16(52), 0xFFFF);
  EXPECT_EQ(arms.I16(64), -1);
  RWPartRecord rw;
  store.GetRWData(0, &rw, nullptr);
  EXPECT_EQ(rw.U8(54), 2);
  EXPECT_EQ(rw.U32(32), 0u);
}

TEST_F(CharacterDataStoreTest, GettersFallBackToEntryZero) {
  WriteRawSets(4);
  WriteFile("KitCharacter/Tervalune.Chr", ChrFile(3));
  store.Init(CCharacterDataStore::kShippedData);
  store.LoadDefault();
  EXPECT_EQ(store.GetHeaderByte(), 7);  // any header is accepted
  EXPECT_EQ(store.GetFileCount(kPartBag), 3);

  // Index 3 is within the capacity of 4 but not within the file's 3 entries, so the fallback is
  // decided by the file count.
  BodyPartRecord body;
  CharImageRecord image;
  store.GetBodyData(2, &body, &image);  // count - 1: the last entry read
  EXPECT_EQ(body.U8(0), 3);
  EXPECT_EQ(body.U8(1), kPartBody);
  EXPECT_EQ(image.U8(40), 3);
  store.GetBodyData(3, &body, nullptr);  // the count: entry 0
  EXPECT_EQ(body.U8(0), 1);
  store.GetBodyData(0xFFFF, nullptr, &image);  // only the picture record
  EXPECT_EQ(image.U8(40), 1);
}

TEST_F(CharacterDataStoreTest, CountsOutsideTheTablesAreClipped) {
  struct Case {
    std::int32_t count;
    int expectedCount;
  } cases[] = {{0, 0}, {-5, 0}, {9, 4}};  // capacity 4
  for (const Case& c : cases) {
    WriteRawSets(4);
    WriteFile("KitCharacter/Tervalune.Chr", ChrFile(c.count));
    store.Init(CCharacterDataStore::kShippedData);
    store.LoadDefault();
    for (BYTE part = kPartHead; part <= kPartBag; ++part)
      EXPECT_EQ(store.GetFileCount(part), c.expectedCount) << c.count;
    // The later tables are still read from their places.
    BagPartRecord bag;
    // With a count of 9, the five surplus records of each section and table must be skipped, not
    // just left unread, or this bag entry would come from a wrong place. With 0 or -5 the built
    // entry remains, whose byte 0 is 0.
    store.GetBagData(3, &bag, nullptr);
    EXPECT_EQ(bag.U8(0), c.expectedCount == 4 ? 4 : 0) << c.count;
  }
}

TEST_F(CharacterDataStoreTest, ShortFileAndMissingPictureSet) {
  WriteRawSets(4, kPartLW);  // the left weapons have no picture set
  std::vector<BYTE> file = ChrFile(4);
  // A bag entry has 56 bytes, so 26 bytes of entry 3 remain; entry 2 before it is whole and must
  // still load.
  file.erase(file.end() - 30, file.end());  // the last bag entry is cut
  WriteFile("KitCharacter/Tervalune.Chr", file);
  store.Init(CCharacterDataStore::kShippedData);
  store.LoadDefault();
  ASSERT_EQ(boxes.size(), 1u);  // the read failure of the missing set
  EXPECT_EQ(store.GetCapacity(kPartLW), 0);
  LWPartRecord lw;
  store.GetLWData(0, &lw, nullptr);  // no entries: a new entry
  EXPECT_EQ(lw.I16(12), -1);
  BagPartRecord bag;
  store.GetBagData(2, &bag, nullptr);
  EXPECT_EQ(bag.U8(0), 3);
  store.SetLWData(0, &lw, nullptr);  // ignored: no such entry
}

TEST_F(CharacterDataStoreTest, SaveThenLoadGivesTheSameTables) {
  WriteRawSets(5);
  store.Init(CCharacterDataStore::kShippedData);
  store.LoadDefault();
  // The file count is still 0 here, yet the setters accept indexes up to the capacity, and saving
  // writes the whole capacity. The head values fall while the others rise, so mixed-up tables or
  // indexes would show: index 1 holds 101, 1 and 8.
  for (int i = 0; i < 5; ++i) {
    SWPartRecord sw;
    sw.SetU32(56, 100 + i);
    CharImageRecord image;
    image.SetU8(139, static_cast<BYTE>(i));
    store.SetSWData(i, &sw, &image);
    HeadPartRecord head;
    head.SetU8(53, static_cast<BYTE>(9 - i));
    store.SetHeadData(i, &head, nullptr);
  }
  store.SetSWData(5, nullptr, nullptr);  // past the table: ignored
  store.SaveDefault();

  CCharacterDataStore loaded;
  loaded.Init(CCharacterDataStore::kShippedData);
  loaded.LoadDefault();
  std::size_t offset = 16;
  for (BYTE part = kPartHead; part <= kPartBag; ++part) {
    EXPECT_EQ(loaded.GetFileCount(part), 5);
    // Five picture records make each section 708 bytes, so the first table starts at 16 + 9 * 708
    // = 6388.
    offset += 8 + 5 * 140;
  }
  for (BYTE part = kPartHead; part <= kPartBag; ++part) {
    EXPECT_EQ(loaded.GetTableOffset(part), offset);  // each table's place in the file
    // The head table takes 5 * 56 = 280 bytes, which puts the body table at 6668. The sum ends at
    // 6388 + 5 * 528 = 9028, the size of the whole file.
    offset += 5 * kEntrySizes[part - 1];
  }
  EXPECT_EQ(std::filesystem::file_size("KitCharacter/Tervalune.Chr"), offset);
  for (int i = 0; i < 5; ++i) {
    SWPartRecord sw;
    CharImageRecord image;
    loaded.GetSWData(i, &sw, &image);
    EXPECT_EQ(sw.U32(56), 100u + i);
    EXPECT_EQ(image.U8(139), i);
    HeadPartRecord head;
    loaded.GetHeadData(i, &head, nullptr);
    EXPECT_EQ(head.U8(53), 9 - i);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CharacterDataStoreTest, PicturePaths) {
  store.Init(CCharacterDataStore::kShippedData);
  store.SetBaseDirectory("/somewhere/else/");  // ignored for the shipped data
  EXPECT_EQ(store.GetBaseDirectory(), ".\\KitCharacter\\");
  std::string minPath, bitPath;
  store.GetRawImagePath(&minPath, &bitPath, kPartHead);
  EXPECT_EQ(minPath, ".\\KitCharacter\\RawImage\\RawHead.min");
  EXPECT_EQ(bitPath, ".\\KitCharacter\\RawImage\\RawHead.bit");
  store.GetComposeImagePath(&minPath, &bitPath, kPartRightArm);
  EXPECT_EQ(minPath, ".\\KitCharacter\\Composeimage\\ComRightArm.min");
  store.GetGameObjectImagePath(&minPath, &bitPath, kPartArms);
  // File names do not simply follow the part names: the arms use the left arm's picture here.
  EXPECT_EQ(minPath, ".\\KitCharacter\\GameObject\\GameLeftArm.min");
  store.GetStorageImagePath(&minPath, &bitPath, kPartSpw);
  EXPECT_EQ(minPath, ".\\KitCharacter\\StorageImage\\MiniSpw.min");
  // A part without a name in this group, or an unknown part number, still yields a path, made of
  // the folder and the extension alone.
  store.GetRawImagePath(&minPath, &bitPath, kPartRightArm);  // no raw set
  EXPECT_EQ(minPath, ".\\KitCharacter\\.min");
  store.GetRawImagePath(&minPath, &bitPath, 200);
  EXPECT_EQ(bitPath, ".\\KitCharacter\\.bit");
  store.GetBombImagePath(&minPath, &bitPath);
  EXPECT_EQ(minPath, ".\\KitCharacter\\Weapon\\Weapon_Bomb.min");
}
