// The bomb sprite bank through its real entries, over the sample game
// picture set (bomb kinds 0, 1, 2 of 4, 6 and 5 pictures).
#include <filesystem>

#include "BombSpritesDll/BombSpriteEntries.h"
#include "WorldFixture.h"

namespace world_test {
namespace {

class BombSpritesTest : public WorldTest {
 protected:
  void Start() {
    bank_ = plat::LoadLibrary(".\\Dlls\\GamePlugins\\BombSpritesDll.dll");
    ASSERT_NE(bank_, nullptr);
    BIND_EXPORT(bank_, SGDllInitialize)(blit_, 0);
    load_ = BIND_EXPORT(bank_, SGDllLoadCharacter2Type);
    ClearLog();
  }
  void TearDown() override {
    if (bank_) plat::FreeLibrary(bank_);
    WorldTest::TearDown();
  }

  HMODULE bank_ = nullptr;
  SGDllLoadCharacter2TypeFn load_ = nullptr;
};

TEST_F(BombSpritesTest, KindsReportTheirPictureCountsAndFirstIds) {
  Start();
  auto count = BIND_EXPORT(bank_, SGDllGetBombPicNum);
  auto first = BIND_EXPORT(bank_, SGDllGetBombStartPicIDNum);
  EXPECT_EQ(count(0), 4);
  EXPECT_EQ(count(1), 6);
  EXPECT_EQ(count(2), 5);
  // The group's own record has no frames: the kinds' frames follow each other.
  EXPECT_EQ(first(0), 0);
  EXPECT_EQ(first(1), 4);
  EXPECT_EQ(first(2), 10);
  EXPECT_EQ(count(3), -1);                                  // no such kind
  EXPECT_TRUE(Calls("BlitDllBitToSurfaceGxBmp2").empty());  // nothing is read before use
}

TEST_F(BombSpritesTest, RecordsOfOnePictureShareOneSurface) {
  Start();
  Character2Request request{1, 1, 1, 5};
  SpriteRecord a, b;
  EXPECT_EQ(load_(&request, &a), &a);
  EXPECT_EQ(load_(&request, &b), &b);
  EXPECT_EQ(Calls("BlitDllBitToSurfaceGxBmp2").size(), 1u);
  EXPECT_NE(a.GetSurface(), 0);
  EXPECT_EQ(a.GetSurface(), b.GetSurface());
  EXPECT_EQ(a.GetWidth(), 24);
  EXPECT_EQ(a.GetHeight(), 24);
}

TEST_F(BombSpritesTest, RequestsNotMarkedOrOutsideTheCountsAreNotServed) {
  Start();
  SpriteRecord record;
  for (Character2Request request :
       {Character2Request{0, 1, 0, 0}, Character2Request{1, 2, 0, 0}, Character2Request{1, 1, 3, 0},
        Character2Request{1, 1, 0, 4}, Character2Request{1, 1, -1, 0}}) {
    EXPECT_EQ(load_(&request, &record), &request);
  }
  EXPECT_EQ(record.GetSurface(), 0);
  EXPECT_TRUE(Calls("BlitDllBitToSurfaceGxBmp2").empty());
}

TEST_F(BombSpritesTest, WithoutThePictureSetTheBankHasNoKinds) {
  std::filesystem::remove(root_ / "Picdata");
  std::filesystem::create_directory(root_ / "Picdata");
  Start();
  EXPECT_EQ(BIND_EXPORT(bank_, SGDllGetBombPicNum)(0), -1);
  Character2Request request{1, 1, 0, 0};
  SpriteRecord record;
  EXPECT_EQ(load_(&request, &record), &request);
  EXPECT_EQ(boxes_.size(), 1u);  // the sprite set's own read failure
}

}  // namespace
}  // namespace world_test
