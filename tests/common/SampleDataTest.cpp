// The library's loaders against the data set that the data maker wrote into
// the game folder.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "common/CharacterDataStore.h"
#include "common/CommonUtil.h"
#include "common/EditCodeReader.h"
#include "common/GadgetCatalogue.h"
#include "common/SpriteSet.h"
#include "MapFile.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// Runs the loaders against a real game folder and fails on missing or implausible data. Each test
// runs with the process moved into the folder that TERVALUNE_GAME_DIR names, because the tests'
// paths are relative. Message boxes go to a sink that stores their text in `boxes`, so a loader
// that complains on screen can be caught even when its return values look good. TearDown undoes
// both changes, since the working directory and the sink outlive a single test.
class SampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* game = std::getenv("TERVALUNE_GAME_DIR");
    // GTEST_SKIP returns from SetUp at once, but TearDown still runs. `previous_` is then still
    // empty, which tells TearDown that the directory was never changed.
    if (game == nullptr) GTEST_SKIP() << "TERVALUNE_GAME_DIR is not set";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes.push_back(box.text);
      return IDOK;
    });
  }
  void TearDown() override {
    // The sink captured `this`, so it has to go before the fixture is destroyed, or a later box
    // would write into a dead object.
    plat::test::SetMessageBoxSink(nullptr);
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }
  std::vector<std::string> boxes;

 private:
  std::filesystem::path previous_;
};

}  // namespace

TEST_F(SampleDataTest, CharacterDataFillsEveryTable) {
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  store.LoadDefault();
  for (BYTE part = kPartHead; part <= kPartBag; ++part) {
    // `int{part}` makes a failure print the part as a number; a BYTE would be streamed as a
    // character.
    EXPECT_GT(store.GetCapacity(part), 1) << int{part};
    EXPECT_EQ(store.GetFileCount(part), store.GetCapacity(part)) << int{part};
  }
  // The right weapon table alone sets the range, and the same id then reads the shoulder weapon
  // and bag tables too.
  for (int id = 0; id < store.GetCapacity(kPartRW); ++id) {
    RWPartRecord rw;
    CharImageRecord image;
    store.GetRWData(id, &rw, &image);
    EXPECT_GE(rw.U8(part_field::kFireKind), 1);
    EXPECT_LE(rw.U8(part_field::kFireKind), 5);
    // A record's picture id must equal its own index, so reordering records without renumbering
    // them fails here.
    EXPECT_EQ(rw.I16(part_field::kPictureId), id);
    EXPECT_GT(rw.I32(part_field::kEnergy), 0);
    EXPECT_NE(image.U8(image_field::kFeatureText), 0);
    SWPartRecord sw;
    store.GetSWData(id, &sw, nullptr);
    EXPECT_NE(sw.U8(part_field::kFireKind), kFireOncePerSecond);  // shoulder weapons are no swords
    BagPartRecord bag;
    store.GetBagData(id, &bag, nullptr);
    EXPECT_GT(bag.U32(part_field::kBagCapacity), 0u);
  }
  // The solo missions fit right weapon 5: a sword would not reach the monsters.
  RWPartRecord solo;
  store.GetRWData(5, &solo, nullptr);
  EXPECT_EQ(solo.U8(part_field::kFireKind), kFireBurst);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SampleDataTest, PictureSetsHoldWholePictures) {
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  for (BYTE part : {kPartHead, kPartBag, kPartSpw}) {
    std::string minPath, bitPath;
    store.GetStorageImagePath(&minPath, &bitPath, part);
    for (bool raw : {true, false}) {
      if (raw) store.GetRawImagePath(&minPath, &bitPath, part);
      CSpriteSet set;
      ASSERT_TRUE(set.LoadSprite(minPath, bitPath)) << minPath;
      // Until an animation is selected a set reports -1 frames, so this must come before the count
      // and the loop.
      ASSERT_TRUE(set.SetAnimation(""));
      ASSERT_GT(set.GetFrameCount(), 0);
      for (int i = 0; i < set.GetFrameCount(); ++i) {
        std::unique_ptr<BYTE[]> pixels;
        PictureHeader header;
        // GetFrameData refuses a frame whose pixel bytes do not fill the picture its header
        // describes, so this also checks each frame's size.
        ASSERT_TRUE(set.GetFrameData(i, &pixels, &header)) << minPath << " " << i;
        EXPECT_EQ(header.words[0], 40u);
        EXPECT_EQ(header.BitsPerPixel(), 16);
        EXPECT_GT(header.Width(), 0u);
      }
    }
  }
}

TEST_F(SampleDataTest, CatalogueTablesTextsAndSettings) {
  CGadgetCatalogue catalogue;
  catalogue.CreateEntries();
  catalogue.LoadFile(".\\KitCharacter\\Spw.chr");
  for (int type = 0; type < kGadgetTypeCount; ++type) {
    EXPECT_NE(catalogue.GetEntry(type)->name[0], '\0');
    EXPECT_GT(catalogue.GetEntry(type)->params->U32(gadget_field::kPrice), 0u);
  }

  auto speeds = CCommonUtil::LoadConFloatTable(".\\data\\SpeedAbility.con");
  // ASSERT rather than EXPECT: the lines below dereference the optional, which is undefined when
  // it is empty.
  ASSERT_TRUE(speeds.has_value());
  EXPECT_EQ(speeds->size(), 256u);  // every speed index a byte can carry
  EXPECT_GT((*speeds)[0], 0.0f);
  EXPECT_TRUE(CCommonUtil::LoadConIntTable(".\\Data\\ChaseAbility.con").has_value());

  CEditCodeReader reader;
  for (const char* path : {".\\Data\\OpenExplain.cod", ".\\Data\\MissionExplain.cod",
                           ".\\Data\\SingleMissionList.cod", ".\\Data\\Single1.cod"}) {
    auto text = reader.ReadFile(path);
    ASSERT_NE(text, nullptr) << path;
    EXPECT_NE(text[0], '\0');
  }

  char ip[32];
  plat::GetPrivateProfileString("SelectLine", "IP", "", ip, sizeof ip, ".\\TV.ini");
  EXPECT_STREQ(ip, "127.0.0.1");
  // The fallback 0 differs from every number expected here, so a missing key fails instead of
  // passing by default.
  EXPECT_EQ(plat::GetPrivateProfileInt("SelectLine", "Port", 0, ".\\TV.ini"), 4000u);
  EXPECT_EQ(plat::GetPrivateProfileInt("Server List IP", "Port", 0, ".\\TV.ini"), 4100u);
  // The key is looked up exactly as spelled here; another spelling would ask for a different key.
  EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Sreen Resolution", 0, ".\\TV.ini"), 2u);
  char board[100] = {};
  plat::GetPrivateProfileString("Web", "Board", "", board, sizeof board, ".\\TV.ini");
  EXPECT_STREQ(board, "http://127.0.0.1:4300/board/") << "the game server's web board";
  EXPECT_TRUE(plat::FileExists(".\\Sound\\GunFire.wav"));
  EXPECT_TRUE(plat::FileExists(".\\palette\\game.pal"));
  EXPECT_TRUE(plat::FileExists(".\\palette\\game.ctb"));
  EXPECT_TRUE(boxes.empty());
}

// The maps' floors brake the robot (friction 0.04 px/ms per cell entered);
// the border walls stay solid and bouncing, gates stay gates, and the open
// windows onto the backdrop stay bare, where the robot glides.
TEST_F(SampleDataTest, MapFloorsBrakeAndWallsStay) {
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator("map")) {
    if (entry.path().extension() != ".map") continue;
    SCOPED_TRACE(entry.path().string());
    ++maps;
    std::ifstream file(entry.path(), std::ios::binary);
    // The braces still pick the range constructor, as a stream iterator does not convert to a
    // byte. The `{}` is the end-of-stream iterator, so the whole file is read.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    terrain::MapData map;
    // A map that does not parse ends the whole test, leaving the remaining maps unread.
    ASSERT_EQ(terrain::ParseMapFile(bytes.data(), bytes.size(), &map), terrain::MapParse::kOk);
    const auto [width, height] = map.layerSizes[map.mainLayer];
    const std::vector<std::uint16_t>& ground = map.layers[map.mainLayer].tiles;
    int floors = 0, bare = 0;
    std::vector<std::string> wrong;  // "x,y: what", the first few
    // Failures are gathered and capped at five, so a map that is wrong throughout gives one short
    // message instead of one for each cell.
    auto expect = [&wrong](bool ok, int x, int y, const char* what) {
      if (!ok && wrong.size() < 5) wrong.push_back(std::to_string(x) + "," + std::to_string(y) + ": " + what);
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Cells lie row by row: in a map 100 wide, cell (3, 2) is at 2 * 100 + 3 = 203.
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        const BYTE* b = map.cells[at].bytes;
        // Gates are passed over before the border test, so a gate within the border need not be a
        // wall.
        if (b[0] & kCellGate) continue;
        // The border is two cells deep: with a width of 100, columns 0, 1, 98 and 99.
        if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2) {
          // Comparing with the full mask demands both flags; a plain `&` would accept either one.
          // The top two bits of byte 1 must be 01, so 0x40 to 0x7F pass.
          expect((b[0] & (kCellRule | kCellSolid)) == (kCellRule | kCellSolid) && b[1] >> 6 == 1, x, y,
                 "a wall that bounces");
        } else if (ground[at] == 0) {
          expect(!(b[0] & kCellRule), x, y, "bare");
          ++bare;
        } else if (!(b[0] & kCellSolid)) {
          // The index sits in the upper four bits of byte 2, so 0x30 to 0x3F pass.
          expect((b[0] & (kCellRule | kCellFriction)) == (kCellRule | kCellFriction) && b[2] >> 4 == 3, x, y,
                 "friction index 3");
          ++floors;
        }
      }
    }
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
    // Without this, a map made almost wholly of solid cells or gates would pass unchecked. Border
    // cells count in the total, so a 100 x 100 map needs over 5000 floor cells.
    EXPECT_GT(floors, width * height / 2);
    EXPECT_GT(bare, 0);
  }
  // The field's four zones, the beginner zone, the two solo missions, the match and the multi mission.
  EXPECT_EQ(maps, 9);
}
