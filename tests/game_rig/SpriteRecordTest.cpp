// The picture record's accessors.
#include <gtest/gtest.h>

#include "gamehost/SpriteRecord.h"

namespace {

// Checks that a sprite record takes its width and height from the picture header, builds its
// rectangle from position and size, and on Reset drops surface and position but keeps the size,
// header and pixel pointer.
TEST(SpriteRecordTest, InitTakesTheSizeFromTheHeaderAndResetKeepsIt) {
  DWORD header[10] = {40, 96, 48, 1, 16};
  BYTE pixels[4] = {};
  SpriteRecord record;
  EXPECT_EQ(record.GetSurface(), 0);
  record.Init("ignored", header, pixels);
  record.SetSurface(7);
  record.SetPosition(10, 20);
  RECT rect;
  record.GetRect(&rect);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  // Position plus size: 10+96=106 across, 20+48=68 down.
  EXPECT_EQ(rect.right, 106);
  EXPECT_EQ(rect.bottom, 68);
  EXPECT_TRUE(record.name.empty());
  record.Reset();
  EXPECT_EQ(record.GetSurface(), 0);
  EXPECT_EQ(record.x, 0);
  EXPECT_EQ(record.GetWidth(), 96);
  EXPECT_EQ(record.GetHeight(), 48);
  EXPECT_EQ(record.pixels, pixels);
  EXPECT_EQ(record.pictureHeader[4], 16u);
}

}  // namespace
