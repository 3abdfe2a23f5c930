// The library's loaders against the data set that the data maker wrote into
// the game folder.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/CharacterDataStore.h"
#include "common/CommonUtil.h"
#include "common/EditCodeReader.h"
#include "common/GadgetCatalogue.h"
#include "common/SpriteSet.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

class SampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* game = std::getenv("TERVALUNE_GAME_DIR");
    if (game == nullptr) GTEST_SKIP() << "TERVALUNE_GAME_DIR is not set";
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(game);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes.push_back(box.text);
      return IDOK;
    });
  }
  void TearDown() override {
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
    EXPECT_GT(store.GetCapacity(part), 1) << int{part};
    EXPECT_EQ(store.GetFileCount(part), store.GetCapacity(part)) << int{part};
  }
  for (int id = 0; id < store.GetCapacity(kPartRW); ++id) {
    RWPartRecord rw;
    CharImageRecord image;
    store.GetRWData(id, &rw, &image);
    EXPECT_GE(rw.U8(part_field::kFireKind), 1);
    EXPECT_LE(rw.U8(part_field::kFireKind), 5);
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
      ASSERT_TRUE(set.SetAnimation(""));
      ASSERT_GT(set.GetFrameCount(), 0);
      for (int i = 0; i < set.GetFrameCount(); ++i) {
        std::unique_ptr<BYTE[]> pixels;
        PictureHeader header;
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
  EXPECT_EQ(plat::GetPrivateProfileInt("SelectLine", "Port", 0, ".\\TV.ini"), 4000u);
  EXPECT_EQ(plat::GetPrivateProfileInt("Server List IP", "Port", 0, ".\\TV.ini"), 4100u);
  EXPECT_EQ(plat::GetPrivateProfileInt("Config", "Sreen Resolution", 0, ".\\TV.ini"), 2u);
  EXPECT_TRUE(plat::FileExists(".\\Sound\\GunFire.wav"));
  EXPECT_TRUE(plat::FileExists(".\\palette\\game.pal"));
  EXPECT_TRUE(plat::FileExists(".\\palette\\game.ctb"));
  EXPECT_TRUE(boxes.empty());
}
