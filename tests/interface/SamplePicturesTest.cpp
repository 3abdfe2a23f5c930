// The sample data's pictures that carry words: the labelled buttons of the
// lobby, the sign-up form and resident-number check, the web board, the
// casino hall, the bank, the weapon store, the mission room, the storage
// and the chat box's whisper and voice controls, and the field's help page,
// laid side by side and held by a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "GoldenImage.h"
#include "common/SpriteSet.h"

namespace {

namespace fs = std::filesystem;
using golden::RgbImage;

struct Frames {
  const char* set;  // sprite set below the game folder, without extension
  const char* animation;
  std::vector<int> frames;
};

const Frames kWorded[] = {
    {".\\Picdata\\Interface\\Lobby", "LobbyButton", {0, 3, 6, 9, 10}},
    {".\\Picdata\\Interface\\NewUser", "NewUserButton", {0, 3}},
    {".\\Picdata\\Interface\\BBS", "BBS", {1}},
    {".\\Picdata\\Interface", "CasinoBack", {1}},
    {".\\Picdata\\Interface", "CasinoButton", {0, 1, 2, 3, 4, 5, 6, 7}},
    {".\\PicData\\GameData\\Etc\\MessageBox", "Help", {0}},
    {".\\Picdata\\Interface\\StrategyRoom", "StrategyButton", {0, 1, 2, 3, 4, 5, 6}},
    {".\\Picdata\\Interface\\Bank", "BankButton", {0, 1, 2, 3, 6, 9, 11, 13}},
    {".\\Picdata\\Interface\\Bank", "BankBack", {5, 6, 7, 8}},
    {".\\Picdata\\Interface\\WeaponStore", "WS_Control", {0, 2, 4, 10, 12}},
    {".\\Picdata\\Interface\\Mission", "Button", {5}},
    {".\\Picdata\\Interface\\Mission", "Match_New", {1, 2, 7, 8}},
    {".\\Picdata\\Interface\\Mission", "Match_Wait", {3, 5}},
    {".\\Picdata\\Interface\\Warehouse", "WH_Control", {0, 2, 7, 16, 18}},
    {".\\Picdata\\Interface\\Menuscreen3", "ResetButton", {0, 1}},
    {".\\Picdata\\Interface\\Control", "ChattingBoxButton", {4, 5, 6}},
    {".\\Picdata\\Interface\\Control", "Voice_Interface", {0, 1, 2, 3}},
    {".\\Picdata\\Interface\\Control", "Voice_Chat_Message", {1, 4}},
};

constexpr int kSheetWidth = 800, kGap = 4;
constexpr std::uint32_t kGround = 0x404040;

std::uint32_t ToXrgb(std::uint16_t c) {
  const std::uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// The frames in rows, left to right, on grey (transparent pixels stay grey).
RgbImage Sheet() {
  struct Placed {
    int x, y, w, h;
    std::vector<std::uint32_t> pixels;
  };
  std::vector<Placed> placed;
  int x = 0, y = 0, rowHeight = 0;
  for (const Frames& f : kWorded) {
    CSpriteSet set;
    const std::string base = f.set;
    EXPECT_TRUE(set.LoadSprite(base + ".min", base + ".bit")) << base;
    EXPECT_TRUE(set.SetAnimation(f.animation)) << f.animation;
    for (int frame : f.frames) {
      std::unique_ptr<BYTE[]> data;
      PictureHeader header;
      if (!set.GetFrameData(static_cast<DWORD>(frame), &data, &header) || header.BitsPerPixel() != 16) {
        ADD_FAILURE() << f.animation << " frame " << frame;
        continue;
      }
      const int w = static_cast<int>(header.Width()), h = static_cast<int>(header.Height());
      if (x > 0 && x + w > kSheetWidth) {
        x = 0;
        y += rowHeight + kGap;
        rowHeight = 0;
      }
      Placed p{x, y, w, h, {}};
      for (int i = 0; i < w * h; ++i)
        p.pixels.push_back(ToXrgb(static_cast<std::uint16_t>(data[2 * i] | data[2 * i + 1] << 8)));
      placed.push_back(std::move(p));
      x += w + kGap;
      rowHeight = std::max(rowHeight, h);
    }
  }
  RgbImage sheet{kSheetWidth, y + rowHeight, {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height, kGround);
  for (const Placed& p : placed) {
    for (int py = 0; py < p.h; ++py) {
      for (int px = 0; px < p.w && p.x + px < sheet.width; ++px) {
        const std::uint32_t c = p.pixels[static_cast<std::size_t>(py) * p.w + px];
        if (c != 0) sheet.pixels[static_cast<std::size_t>(p.y + py) * sheet.width + p.x + px] = c;
      }
    }
  }
  return sheet;
}

TEST(SamplePicturesTest, WordedPicturesMatchTheGolden) {
  fs::current_path(build_paths::kGameDir);
  golden::ExpectMatchesGolden(Sheet(), build_paths::kGoldenDir, "sample_words.png");
}

}  // namespace
