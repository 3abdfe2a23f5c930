// The graphics library driven through its real exports: the golden scene,
// presents, palette and fades, surfaces, text, outlines and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "BlitApi.h"
#include "BlitDll/Palette.h"
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "platform/display.h"

namespace outside_test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr RECT kView{0, 0, kWidth, kHeight};

// Index i is (i, 255 - i, 3i mod 256); index 0 is never drawn.
blitdll::Palette TestPalette() {
  blitdll::Palette p;
  for (int i = 0; i < 256; ++i)
    p.entries[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>((3 * i) & 0xFF)};
  return p;
}
std::uint32_t PaletteRgb(int i) { return (i << 16) | ((255 - i) << 8) | ((3 * i) & 0xFF); }

class BlitDllTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HMODULE module = LoadPlugin("BlitDll");
    ASSERT_NE(module, nullptr) << plat::GetLastErrorText();
    api.BindAll(module);
    api.BlitDllDestoryDirectX();
    ASSERT_TRUE(api.BlitDllInitDirectDraw(nullptr, 1, nullptr));
    ASSERT_TRUE(api.BlitDllInitBaseDirect2D(kWidth, kHeight, kView));
    WriteFile("palette/game.pal", blitdll::WritePalette(TestPalette()));
    ASSERT_TRUE(api.BlitDllLoadPalette(blitdll::kGamePalettePath));
    api.BlitDllSetPalette();
    api.BlitDllClearCurrentAll();
  }

  std::uint32_t Pixel(int x, int y) { return LastFrame(api)[static_cast<std::size_t>(y) * kWidth + x]; }

  // Drawing still works: a new square of `index` shows at the origin.
  void ExpectDrawingWorks(BYTE index) {
    TestPicture square = Square(2, index);
    ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&square.record, 1));
    api.BlitDllPreviousPrintSprite(&square.record, 0);
    api.BlitDllCurrentPrintAll();
    EXPECT_EQ(Pixel(0, 0), PaletteRgb(index));
  }

  // Where `draw` puts ink on a cleared frame: the bounds of the pixels that
  // are not black and the bands of inked rows (lines of text).
  struct Ink {
    int left = kWidth, top = kHeight, right = -1, bottom = -1;  // inclusive
    int lines = 0;
  };
  template <class DrawFn>
  Ink InkOf(DrawFn&& draw) {
    api.BlitDllClearPreviousAll();
    draw();
    api.BlitDllCurrentPrintAll();
    const auto frame = LastFrame(api);
    Ink ink;
    bool lastRowInked = false;
    for (int y = 0; y < kHeight; ++y) {
      bool inked = false;
      for (int x = 0; x < kWidth; ++x)
        if (frame[static_cast<std::size_t>(y) * kWidth + x] != 0) {
          ink.left = std::min(ink.left, x);
          ink.right = std::max(ink.right, x);
          inked = true;
        }
      if (inked) ink.top = std::min(ink.top, y), ink.bottom = y;
      ink.lines += inked && !lastRowInked;
      lastRowInked = inked;
    }
    return ink;
  }
  Ink TextInk(RECT box, const char* text, int size, int align) {
    return InkOf([&] { api.BlitDllDrawTextEx(box, text, RGB(255, 255, 255), size, align, 0); });
  }

  // A filled 8-bit square of `size` in palette index `index`.
  static TestPicture Square(int size, BYTE index) {
    TestPicture p(size, size, 8);
    std::fill(p.pixels.begin(), p.pixels.end(), index);
    return p;
  }

  // Plays the frames of `play` (keep: whether frames may start from a kept
  // ground picture) both ways: the same pictures, and at least `keptUses`
  // frames that started from a kept picture.
  template <class PlayFn>
  void ExpectKeptGroundChangesNothing(PlayFn&& play, int keptUses) {
    const std::vector<std::vector<std::uint32_t>> drawn = play(false);
    EXPECT_EQ(api.BlitDllTestKeepGround(true), 0);
    const std::vector<std::vector<std::uint32_t>> kept = play(true);
    EXPECT_GE(api.BlitDllTestKeepGround(true), keptUses) << "frames that started from a kept picture";
    ASSERT_EQ(kept.size(), drawn.size());
    for (std::size_t f = 0; f < drawn.size(); ++f) {
      const auto at =
          std::mismatch(drawn[f].begin(), drawn[f].end(), kept[f].begin()).first - drawn[f].begin();
      EXPECT_EQ(kept[f], drawn[f]) << "frame " << f << " differs first at (" << at % kWidth << ", "
                                   << at / kWidth << ")";
    }
  }

  BlitApi api;
};

// A disc of index `index` on transparent ground.
TestPicture Disc(int size, BYTE index) {
  TestPicture p(size, size, 8);
  const int r = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if ((x - r) * (x - r) + (y - r) * (y - r) < r * r) p.Set8(x, y, index);
  return p;
}

// Keyed sprites (8 and 16 bits, clipped at the edges) over a tiled
// background, a stretched copy, Korean text in the three alignments with a
// line break, and a present that leaves a rectangle as it was.
TEST_F(BlitDllTest, SceneMatchesGolden) {
  // What the screen shows before: a plain frame, later kept in the excluded rectangle.
  TestPicture backdrop = Square(kWidth, 250);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&backdrop.record, 1));
  api.BlitDllPreviousPrintNotColorKeySprite(&backdrop.record, 0);
  api.BlitDllCurrentPrintAll();

  TestPicture tile(32, 32, 8);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) tile.Set8(x, y, ((x / 8 + y / 8) % 2) ? 40 : 60);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&tile.record, 2));
  TestPicture disc = Disc(24, 200);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&disc.record, 1));
  TestPicture diamond(16, 16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (std::abs(x - 8) + std::abs(y - 8) < 7) diamond.Set16(x, y, 0xF81F);  // magenta
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&diamond.record, 1));

  api.BlitDllClearPreviousAll();
  for (int y = 0; y < kHeight; y += 32)
    for (int x = 0; x < kWidth; x += 32) {
      tile.record.SetPosition(x, y);
      api.BlitDllPreviousPrintSprite(&tile.record, 0);
    }
  for (const POINT p : {POINT{-8, -8}, POINT{20, 30}, POINT{306, 226}, POINT{60, 30}}) {
    disc.record.SetPosition(p.x, p.y);
    api.BlitDllPreviousPrintSprite(&disc.record, 0);
  }
  diamond.record.SetPosition(100, 30);
  api.BlitDllPreviousPrintSprite(&diamond.record, 0);
  api.BlitDllSpriteToSpriteCopy(nullptr, &disc.record, {200, 10, 296, 58}, {0, 0, 24, 24}, 0,
                                kBlitWait | kBlitKeySource);
  api.BlitDllDrawTextEx({10, 70, 310, 110}, "왼쪽 정렬\n둘째 줄", RGB(255, 255, 255), 1, 0, 0);
  api.BlitDllDrawTextEx({10, 110, 310, 140}, "가운데 정렬", RGB(255, 255, 0), 3, 1, 0);
  api.BlitDllDrawTextEx({10, 140, 310, 170}, "오른쪽 정렬", RGB(0, 255, 255), 2, 2, 0);
  const RECT except{40, 180, 200, 220};
  api.BlitDllCurrentPrintExceptRect(&except);

  int w = 0, h = 0;
  const std::vector<std::uint32_t> frame = LastFrame(api, &w, &h);
  golden::ExpectMatchesGolden(golden::RgbImage{w, h, frame}, build_paths::kGoldenDir, "scene.png");
  // The excluded rectangle still shows the earlier frame.
  EXPECT_EQ(frame[190 * kWidth + 50], PaletteRgb(250));
  EXPECT_NE(frame[170 * kWidth + 50], PaletteRgb(250));
  // The platform keeps the same picture.
  const plat::display::Image kept = plat::display::LastFrame();
  ASSERT_EQ(kept.width, kWidth);
  EXPECT_EQ(kept.pixels, frame);
}

// The three present forms: everything, all but a rectangle (left edge 0
// excludes nothing), only a list of rectangles.
TEST_F(BlitDllTest, PresentsCopyOnlyTheirRectangles) {
  TestPicture red = Square(kWidth, 10), blue = Square(kWidth, 20);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&red.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&blue.record, 1));
  auto drawFrame = [&](TestPicture& p) { api.BlitDllPreviousPrintNotColorKeySprite(&p.record, 0); };

  drawFrame(red);
  api.BlitDllCurrentPrintAll();
  drawFrame(blue);
  const RECT zeroLeft{0, 10, 50, 50};
  api.BlitDllCurrentPrintExceptRect(&zeroLeft);
  EXPECT_EQ(Pixel(20, 20), PaletteRgb(20)) << "a left edge of 0 excludes nothing";

  drawFrame(red);
  api.BlitDllCurrentPrintExceptRect(nullptr);
  EXPECT_EQ(Pixel(20, 20), PaletteRgb(10));

  drawFrame(blue);
  const RECT only[2] = {{0, 0, 10, 10}, {300, 200, 320, 240}};
  api.BlitDllCurrentPrintExceptRects(2, only);
  EXPECT_EQ(Pixel(5, 5), PaletteRgb(20));
  EXPECT_EQ(Pixel(310, 230), PaletteRgb(20));
  EXPECT_EQ(Pixel(100, 100), PaletteRgb(10));
}

// A present that leaves a rectangle out shows the screen's old pixels there,
// black after a clear, while the frame keeps its own pixels there for what is
// drawn and presented next.
TEST_F(BlitDllTest, RectangleLeftOutOfAPresentStaysOnScreenButNotInTheFrame) {
  TestPicture red = Square(kWidth, 10), blue = Square(kWidth, 20), dot = Square(2, 30);
  for (TestPicture* p : {&red, &blue, &dot}) ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&p->record, 1));
  const RECT except{10, 20, 50, 60};
  api.BlitDllPreviousPrintNotColorKeySprite(&red.record, 0);
  api.BlitDllCurrentPrintAll();
  api.BlitDllPreviousPrintNotColorKeySprite(&blue.record, 0);
  for (int twice = 0; twice < 2; ++twice) {
    api.BlitDllCurrentPrintExceptRect(&except);
    EXPECT_EQ(Pixel(10, 20), PaletteRgb(10));
    EXPECT_EQ(Pixel(49, 59), PaletteRgb(10));
    EXPECT_EQ(Pixel(9, 20), PaletteRgb(20));
    EXPECT_EQ(Pixel(50, 59), PaletteRgb(20));
  }
  dot.record.SetPosition(0, 0);
  api.BlitDllPreviousPrintSprite(&dot.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(1, 1), PaletteRgb(30));
  EXPECT_EQ(Pixel(30, 40), PaletteRgb(20)) << "the frame's own pixels came back";

  api.BlitDllClearCurrentAll();
  api.BlitDllPreviousPrintNotColorKeySprite(&blue.record, 0);
  api.BlitDllCurrentPrintExceptRect(&except);
  EXPECT_EQ(Pixel(30, 40), 0u) << "the cleared screen stays black in the rectangle";
  EXPECT_EQ(Pixel(60, 40), PaletteRgb(20));
}

// The frame being built keeps what was drawn into it across presents.
TEST_F(BlitDllTest, DrawingGoesOnFromThePresentedFrame) {
  TestPicture green = Square(kWidth, 30), red = Square(kWidth, 10), blue = Square(4, 20);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&green.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&red.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&blue.record, 1));
  for (TestPicture* whole : {&green, &red}) {
    api.BlitDllPreviousPrintNotColorKeySprite(&whole->record, 0);
    api.BlitDllCurrentPrintAll();
  }
  api.BlitDllPreviousPrintSprite(&blue.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(1, 1), PaletteRgb(20));
  EXPECT_EQ(Pixel(100, 100), PaletteRgb(10));
  api.BlitDllCurrentPrintAll();  // nothing new drawn
  api.BlitDllCurrentPrintShake(0, 0);
  EXPECT_EQ(Pixel(1, 1), PaletteRgb(20));
  EXPECT_EQ(Pixel(100, 100), PaletteRgb(10));
  api.BlitDllSpriteFillRect(nullptr, {0, 0, 2, 2}, RGB(1, 2, 3));
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), 0x010203u);
  EXPECT_EQ(Pixel(100, 100), PaletteRgb(10));
  api.BlitDllSpriteFillRect(nullptr, {-5, -5, kWidth + 5, kHeight + 5}, RGB(4, 5, 6));
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(100, 100), 0x040506u);
  api.BlitDllClearPreviousAll();
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(100, 100), 0u);
}

// What the screen shows across a clear, partial presents, a fade and a shake.
TEST_F(BlitDllTest, ScreenKeepsClearsAndFadesAcrossPartialPresents) {
  TestPicture red = Square(kWidth, 10), blue = Square(kWidth, 20);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&red.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&blue.record, 1));
  auto drawFrame = [&](TestPicture& p) { api.BlitDllPreviousPrintNotColorKeySprite(&p.record, 0); };
  auto half = [](std::uint32_t c) { return (c >> 1) & 0x7F7F7Fu; };
  const RECT topLeft{0, 0, 10, 10}, bottomRight{300, 200, 320, 240};

  drawFrame(red);
  api.BlitDllCurrentPrintAll();
  api.BlitDllClearCurrentAll();
  EXPECT_EQ(Pixel(100, 100), 0u) << "cleared before any present";
  drawFrame(blue);
  api.BlitDllCurrentPrintExceptRects(1, &topLeft);
  EXPECT_EQ(Pixel(5, 5), PaletteRgb(20));
  EXPECT_EQ(Pixel(100, 100), 0u) << "outside the rectangle the cleared screen stays";

  api.BlitDllFadeInOut(50, 50, 50);
  EXPECT_EQ(Pixel(5, 5), half(PaletteRgb(20)));
  drawFrame(red);
  api.BlitDllCurrentPrintExceptRects(1, &bottomRight);
  EXPECT_EQ(Pixel(310, 230), half(PaletteRgb(10)));
  EXPECT_EQ(Pixel(5, 5), half(PaletteRgb(20)));
  EXPECT_EQ(Pixel(100, 100), 0u);

  api.BlitDllSetPalette();  // the fade ends on what was presented
  EXPECT_EQ(Pixel(310, 230), PaletteRgb(10));
  EXPECT_EQ(Pixel(5, 5), PaletteRgb(20));

  api.BlitDllFadeInOut(50, 50, 50);
  api.BlitDllCurrentPrintShake(1, 0);
  EXPECT_EQ(Pixel(0, 5), 0u);
  EXPECT_EQ(Pixel(5, 5), half(PaletteRgb(10)));
  api.BlitDllFadeInOut(100, 100, 100);
  EXPECT_EQ(Pixel(0, 5), 0u);
  EXPECT_EQ(Pixel(5, 5), PaletteRgb(10));
}

TEST_F(BlitDllTest, ShakeMovesTheFrameOverBlack) {
  TestPicture dot = Square(2, 30);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&dot.record, 1));
  dot.record.SetPosition(0, 0);
  api.BlitDllPreviousPrintSprite(&dot.record, 0);
  api.BlitDllCurrentPrintShake(3, 2);
  EXPECT_EQ(Pixel(3, 2), PaletteRgb(30));
  EXPECT_EQ(Pixel(0, 0), 0u);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), PaletteRgb(30));
  // Shaken the other way over a frame that fills the screen, after frames
  // were presented in every buffer: black again where the frame left.
  TestPicture back = Square(kWidth, 40);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&back.record, 1));
  for (int f = 0; f < 3; ++f) {
    api.BlitDllPreviousPrintNotColorKeySprite(&back.record, 0);
    if (f == 1) api.BlitDllCurrentPrintShake(1, 1);
    else api.BlitDllCurrentPrintAll();
  }
  api.BlitDllCurrentPrintShake(-2, -1);
  EXPECT_EQ(Pixel(0, 0), PaletteRgb(40));
  EXPECT_EQ(Pixel(kWidth - 3, kHeight - 2), PaletteRgb(40));
  EXPECT_EQ(Pixel(kWidth - 2, 5), 0u);
  EXPECT_EQ(Pixel(5, kHeight - 1), 0u);
}

// Fades scale each channel of what is on screen at once, saturate above 100
// per cent, and end with SetPalette.
TEST_F(BlitDllTest, FadesScaleTheScreenUntilThePaletteIsSetAgain) {
  TestPicture grey(1, 1, 16);
  grey.Set16(0, 0, (16 << 11) | (32 << 5) | 16);  // about (132, 130, 132)
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&grey.record, 1));
  api.BlitDllPreviousPrintSprite(&grey.record, 0);
  api.BlitDllCurrentPrintAll();
  const std::uint32_t normal = Pixel(0, 0);

  api.BlitDllFadeInOut(50, 0, 1000000);
  const std::uint32_t faded = Pixel(0, 0);
  EXPECT_EQ((faded >> 16) & 0xFF, ((normal >> 16) & 0xFF) / 2);
  EXPECT_EQ((faded >> 8) & 0xFF, 0u);
  EXPECT_EQ(faded & 0xFF, 255u);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), faded) << "presents keep the fade";
  api.BlitDllSetPalette();
  EXPECT_EQ(Pixel(0, 0), normal);
}

// Every channel value comes out as min(255, value * level / 100), whole
// rows at a time as on the screen, for levels from black to far above 100;
// in the first row and in one far below it.
TEST_F(BlitDllTest, FadesGiveEachChannelItsShareExactly) {
  TestPicture ramp(255, 1, 8);
  for (int x = 0; x < 255; ++x) ramp.Set8(x, 0, static_cast<BYTE>(x + 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&ramp.record, 1));
  constexpr int kRows[] = {0, 200};
  for (int y : kRows) {
    ramp.record.SetPosition(0, y);
    api.BlitDllPreviousPrintSprite(&ramp.record, 0);
  }
  api.BlitDllCurrentPrintAll();
  const struct {
    int red, green, blue;
  } kLevels[] = {{0, 1, 7}, {33, 50, 99}, {101, 150, 199}, {255, 1000, 25600}, {3, 97, 100}};
  for (const auto& l : kLevels) {
    api.BlitDllFadeInOut(l.red, l.green, l.blue);
    const std::vector<std::uint32_t> frame = LastFrame(api);
    for (int at = 0; at < 2 * 255; ++at) {
      const int x = at % 255, y = kRows[at / 255];
      const std::uint32_t normal = PaletteRgb(x + 1), shown = frame[static_cast<std::size_t>(y) * kWidth + x];
      auto expected = [&](int shift, int level) {
        return std::min(255u, ((normal >> shift) & 0xFF) * level / 100);
      };
      ASSERT_EQ((shown >> 16) & 0xFF, expected(16, l.red))
          << "red level " << l.red << " at " << x << "," << y;
      ASSERT_EQ((shown >> 8) & 0xFF, expected(8, l.green))
          << "green level " << l.green << " at " << x << "," << y;
      ASSERT_EQ(shown & 0xFF, expected(0, l.blue)) << "blue level " << l.blue << " at " << x << "," << y;
    }
  }
}

// A game host fades out before it unloads; the surfaces built again for the
// interface start unfaded, as a new display does, and the screens after it
// are seen without a palette call of their own.
TEST_F(BlitDllTest, SurfacesBuiltAgainStartUnfaded) {
  TestPicture grey(1, 1, 16);
  grey.Set16(0, 0, (16 << 11) | (32 << 5) | 16);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&grey.record, 1));
  api.BlitDllPreviousPrintSprite(&grey.record, 0);
  api.BlitDllCurrentPrintAll();
  const std::uint32_t normal = Pixel(0, 0);

  api.BlitDllFadeInOut(0, 0, 0);
  api.BlitDllDestroyBaseDx();
  ASSERT_TRUE(api.BlitDllReInitBaseDx(kWidth, kHeight, kView));
  api.BlitDllPreviousPrintSprite(&grey.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), normal);
}

TEST_F(BlitDllTest, PaletteEffectsBlendWithWhatIsBeneath) {
  TestPicture base = Square(4, 100), glow = Square(4, 20);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&base.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&glow.record, 1));
  api.BlitDllPreviousPrintSprite(&base.record, 0);
  api.BlitDllPreviousPrintPalettEffect(&glow.record, 0, 0);  // effect 0: additive
  api.BlitDllCurrentPrintAll();
  auto add = [](unsigned a, unsigned b) { return std::min(255u, a + b); };
  const std::uint32_t a = PaletteRgb(100), b = PaletteRgb(20);
  EXPECT_EQ(Pixel(1, 1), (add(a >> 16, b >> 16) << 16) | (add((a >> 8) & 0xFF, (b >> 8) & 0xFF) << 8) |
                             add(a & 0xFF, b & 0xFF));

  // A colour table of our own: effect 1 draws the source only.
  WriteFile("palette/game.ctb", blitdll::WriteColourTable({{{255, 255}, {255, 0}}}));
  ASSERT_TRUE(api.BlitDllLoadColortable());
  api.BlitDllSpriteToSpriteCopy_PaletteEffect(nullptr, &glow.record, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, 1);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(1, 1), PaletteRgb(20));
}

// A palette set after upload recolours 8-bit pictures; 16-bit ones keep theirs.
TEST_F(BlitDllTest, NewPaletteRecoloursUploadedPictures) {
  TestPicture square = Square(2, 7);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&square.record, 1));
  blitdll::Palette other = TestPalette();
  other.entries[7] = {1, 2, 3};
  WriteFile("palette/other.pal", blitdll::WritePalette(other));
  ASSERT_TRUE(api.BlitDllLoadPalette(".\\palette\\other.pal"));
  api.BlitDllSetPalette();
  api.BlitDllPreviousPrintSprite(&square.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), 0x010203u);
}

TEST_F(BlitDllTest, CopiesStretchIntoRecordsAndKeyOnlyWhenAsked) {
  TestPicture target = Square(8, 50);
  TestPicture disc = Disc(4, 90);  // corners transparent
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&target.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&disc.record, 1));
  api.BlitDllSpriteToSpriteCopy(&target.record, &disc.record, {0, 0, 8, 8}, {0, 0, 4, 4}, 0,
                                kBlitWait | kBlitKeySource);
  target.record.SetPosition(0, 0);
  api.BlitDllPreviousPrintSprite(&target.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), PaletteRgb(50)) << "keyed: transparent corner left the record alone";
  EXPECT_EQ(Pixel(4, 4), PaletteRgb(90)) << "stretched twice";

  api.BlitDllSpriteToSpriteCopy(&target.record, &disc.record, {0, 0, 8, 8}, {0, 0, 4, 4}, 0, kBlitWait);
  api.BlitDllClearPreviousAll();
  api.BlitDllPreviousPrintNotColorKeySprite(&target.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), 0u) << "unkeyed: the transparent corner was copied";

  api.BlitDllClearSurface_Parent(&target.record);
  api.BlitDllPreviousPrintNotColorKeySprite(&target.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), PaletteRgb(50)) << "restored to the uploaded picture";
}

// A 20x20 ring (holes in its middle rows, nothing in its top and bottom
// rows) whose index changes along every row, so a shifted copy shows.
TestPicture Ring() {
  TestPicture p(20, 20, 8);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const int d = (x - 10) * (x - 10) + (y - 10) * (y - 10);
      if (d < 100 && d > 30) p.Set8(x, y, static_cast<BYTE>(30 + (x + 2 * y) % 7));
    }
  return p;
}

// Keyed draws, unscaled keyed copies of a part and additive effects against
// a pixel-by-pixel model, at every edge and corner of the frame.
TEST_F(BlitDllTest, KeyedDrawsMatchThePixelModelAtEveryEdge) {
  TestPicture back = Square(kWidth, 200), ring = Ring();
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&back.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&ring.record, 1));
  const RECT part{3, 2, 17, 19};  // what the copies take
  enum Mode { kSprite, kCopy, kEffect };
  auto add = [](std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8)
      out |= std::min(255u, ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) << shift;
    return out;
  };
  const POINT places[] = {
      {-7, -5},          {kWidth - 13, 100}, {100, -9},   {150, kHeight - 6}, {-15, kHeight - 4},
      {kWidth - 3, -18}, {-20, 0},           {kWidth, 0}, {0, kHeight},       {40, 40}};
  for (const POINT at : places)
    for (Mode mode : {kSprite, kCopy, kEffect}) {
      SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y << " mode " << mode);
      api.BlitDllPreviousPrintNotColorKeySprite(&back.record, 0);
      ring.record.SetPosition(at.x, at.y);
      if (mode == kSprite) api.BlitDllPreviousPrintSprite(&ring.record, 0);
      if (mode == kEffect) api.BlitDllPreviousPrintPalettEffect(&ring.record, 0, 0);
      if (mode == kCopy)
        api.BlitDllSpriteToSpriteCopy(
            nullptr, &ring.record, {at.x + part.left, at.y + part.top, at.x + part.right, at.y + part.bottom},
            part, 0, kBlitKeySource);
      api.BlitDllCurrentPrintAll();

      std::vector<std::uint32_t> model(static_cast<std::size_t>(kWidth) * kHeight, PaletteRgb(200));
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
          const BYTE index = ring.pixels[static_cast<std::size_t>(y) * 20 + x];
          const int fx = at.x + x, fy = at.y + y;
          const bool inPart = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
          if (index == 0 || fx < 0 || fy < 0 || fx >= kWidth || fy >= kHeight || (mode == kCopy && !inPart))
            continue;
          std::uint32_t& pixel = model[static_cast<std::size_t>(fy) * kWidth + fx];
          pixel = mode == kEffect ? add(pixel, PaletteRgb(index)) : PaletteRgb(index);
        }
      EXPECT_EQ(LastFrame(api), model);
    }
}

// Drawing into a surface changes which of its pixels a keyed draw copies.
TEST_F(BlitDllTest, KeyedDrawsFollowWhatWasDrawnIntoTheSurface) {
  TestPicture ring = Ring(), hole = Square(2, 0);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&ring.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&hole.record, 1));
  api.BlitDllPreviousPrintSprite(&ring.record, 0);
  api.BlitDllSpriteFillRect(&ring.record, {0, 0, 3, 3}, RGB(1, 2, 3));  // a transparent corner filled
  api.BlitDllSpriteToSpriteCopy(&ring.record, &hole.record, {10, 1, 12, 3}, {0, 0, 2, 2}, 0,
                                0);  // opaque cut out
  api.BlitDllClearPreviousAll();
  api.BlitDllPreviousPrintSprite(&ring.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(1, 1), 0x010203u);
  EXPECT_EQ(Pixel(11, 2), 0u);
  EXPECT_EQ(Pixel(12, 2), PaletteRgb(30 + (12 + 4) % 7));

  api.BlitDllClearSurface_Parent(&ring.record);  // back to the uploaded picture
  api.BlitDllClearPreviousAll();
  api.BlitDllPreviousPrintSprite(&ring.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(1, 1), 0u);
  EXPECT_EQ(Pixel(11, 2), PaletteRgb(30 + (11 + 4) % 7));
}

// A 16-bit picture is held once: in its uploaded form until first drawn,
// then as the drawn pixels alone, from which its bytes come back exactly when
// something is drawn into it and it is restored.
TEST_F(BlitDllTest, SixteenBitPicturesAreHeldOnceAndRestoredExactly) {
  constexpr int kW = 64, kH = 32;
  TestPicture picture(kW, kH, 16);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)  // every bit of the 16 in use; a transparent column
      picture.Set16(x, y, x == 5 ? 0 : static_cast<WORD>((y * kW + x) * 2654435761u >> 16 | 1));
  picture.Set16(6, 0, 0xFFFF);
  auto region = [&](int left) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < kH; ++y)
      for (int x = left; x < left + kW; ++x) out.push_back(Pixel(x, y));
    return out;
  };
  const long long before = api.BlitDllTestSurfaceBytes();
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&picture.record, 1));
  EXPECT_EQ(api.BlitDllTestSurfaceBytes() - before, 2 * kW * kH);
  api.BlitDllPreviousPrintSprite(&picture.record, 0);
  api.BlitDllCurrentPrintAll();
  const std::vector<std::uint32_t> drawn = region(0);
  EXPECT_EQ(drawn[6], 0xFFFFFFu);
  EXPECT_EQ(drawn[5], 0u);
  EXPECT_LT(api.BlitDllTestSurfaceBytes() - before, 5 * kW * kH) << "the uploaded bytes were kept as well";

  // Drawn into and restored: the loaded picture again, every pixel.
  api.BlitDllSpriteFillRect(&picture.record, {10, 10, 20, 20}, RGB(1, 2, 3));
  api.BlitDllDrawPointSurface(0, 0, RGB(9, 9, 9), &picture.record);
  api.BlitDllClearPreviousAll();
  api.BlitDllPreviousPrintSprite(&picture.record, 0);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(12, 12), 0x010203u);
  api.BlitDllClearSurface_Parent(&picture.record);
  api.BlitDllClearPreviousAll();
  api.BlitDllPreviousPrintSprite(&picture.record, 0);
  // A keyed copy of a small part, beside it.
  api.BlitDllSpriteToSpriteCopy(nullptr, &picture.record, {100, 0, 108, 8}, {2, 0, 10, 8}, 0, kBlitKeySource);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(region(0), drawn);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(100 + x, y), drawn[y * kW + x + 2]) << x << "," << y;
}

TEST_F(BlitDllTest, ShapesDrawOnTheFrameAndOnRecords) {
  TestPicture board = Square(20, 5);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&board.record, 1));
  api.BlitDllSpriteFillRect(&board.record, {0, 0, 20, 20}, RGB(0, 0, 31));
  api.BlitDllDrawRectSurface({2, 2, 4, 4}, RGB(255, 0, 0), &board.record);
  api.BlitDllDrawPointSurface(10, 10, RGB(0, 255, 0), &board.record);
  api.BlitDllDrawPointSurface(99, 99, RGB(0, 255, 0), &board.record);  // outside: ignored
  board.record.SetPosition(100, 100);
  api.BlitDllPreviousPrintSprite(&board.record, 0);
  api.BlitDllDrawRect({10, 10, 20, 20}, RGB(255, 255, 255), 0);
  api.BlitDllDrawLine(0, 50, 9, 50, RGB(0, 0, 255));
  api.BlitDllSpriteFillRect(nullptr, {300, 0, 400, 5}, RGB(1, 2, 3));  // clipped to the frame
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(100, 100), 0x00001Fu);
  EXPECT_EQ(Pixel(103, 103), 0xFF0000u);
  EXPECT_EQ(Pixel(104, 104), 0x00001Fu);
  EXPECT_EQ(Pixel(110, 110), 0x00FF00u);
  EXPECT_EQ(Pixel(10, 15), 0xFFFFFFu);
  EXPECT_EQ(Pixel(15, 15), 0u) << "DrawRect is an outline";
  EXPECT_EQ(Pixel(19, 19), 0xFFFFFFu);
  EXPECT_EQ(Pixel(9, 50), 0x0000FFu);
  EXPECT_EQ(Pixel(319, 4), 0x010203u);
}

TEST_F(BlitDllTest, TextIsClippedToItsRectangle) {
  const RECT box{50, 50, 110, 66};
  api.BlitDllDrawTextEx(box, "한글 글자가 아주 길게 이어지는 문장입니다 ABCDEFGHIJ", RGB(255, 255, 255), 4, 0,
                        0);
  api.BlitDllCurrentPrintAll();
  const auto frame = LastFrame(api);
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      (in ? inside : outside) += frame[static_cast<std::size_t>(y) * kWidth + x] != 0;
    }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

// Each size keeps its ink within the height the screens give its lines and
// boxes: a taller size would lose its lower half or run into the next line.
TEST_F(BlitDllTest, TextOfEachSizeFitsTheHeightTheScreensGiveIt) {
  struct Row {
    int size;
    int digits;  // the height of a box of figures
    int line;    // the height of a line of any text
  };
  // Figures of size 0 in 11-pixel boxes and lines of 12; 1 and 2 in steps of
  // 13; figures of 3 in 14-pixel boxes; 4 in boxes of 25 and steps of 26.
  const Row rows[] = {{0, 11, 12}, {1, 13, 13}, {2, 13, 13}, {3, 14, 14}, {4, 25, 26}};
  constexpr int kTop = 40;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    const Ink digits = TextInk({10, kTop, kWidth - 10, kHeight}, "0123456789", row.size, 0);
    EXPECT_GE(digits.top, kTop);
    EXPECT_LT(digits.bottom, kTop + row.digits);
    const Ink line =
        TextInk({10, kTop, kWidth - 10, kHeight}, "[무게] 출력소비율 : 75/1000 Coren gjy", row.size, 0);
    EXPECT_GE(line.top, kTop);
    EXPECT_LT(line.bottom, kTop + row.line);
  }
}

// Lines break after spaces and between Korean syllables, never inside a
// number; a box one line high holds one line. A number wider than its box
// shows whole, reaching out of it sideways, rather than broken or cut.
TEST_F(BlitDllTest, TextKeepsNumbersWholeAndOneLineBoxesToOneLine) {
  // The item box's bag load: right-aligned in a 51 x 12 box.
  const RECT box{200, 87, 251, 99};
  const char* load = "1250/3000";
  const Ink free = TextInk({0, 87, 251, 99}, load, 0, 2);
  const Ink boxed = TextInk(box, load, 0, 2);
  EXPECT_EQ(boxed.lines, 1);
  EXPECT_EQ(boxed.left, free.left) << "cut at the box's left edge";
  EXPECT_EQ(boxed.right, free.right);
  EXPECT_GE(boxed.top, box.top);
  EXPECT_LT(boxed.bottom, box.bottom);
  // Room for three lines: the number still is not broken.
  EXPECT_EQ(TextInk({200, 87, 251, 135}, load, 0, 2).lines, 1);
  // A sentence in a box one line high is not wrapped away after its first word.
  const Ink notInstalled = TextInk(box, "Not Install", 0, 2);
  EXPECT_EQ(notInstalled.lines, 1);
  EXPECT_GT(notInstalled.right - notInstalled.left, 40);
  EXPECT_GE(notInstalled.left, box.left) << "a line that can be broken stays in its box";
  // Korean without spaces breaks between syllables where it has room to.
  EXPECT_GE(TextInk({10, 10, 60, 100}, "가나다라마바사아자차", 1, 0).lines, 2);
  // Boxes spanning the whole range of ints: no overflow in their widths.
  TextInk({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, "1250/3000 가나", 1, 2);
  TextInk({INT32_MAX - 5, 0, INT32_MIN, 20}, load, 1, 1);
}

// Laid-out text is kept and reused: it must still follow the box it is drawn in.
TEST_F(BlitDllTest, TextRedrawnFollowsItsBox) {
  const char* text = "가운데 정렬";
  auto boxed = [&](int width, int align) {
    return InkOf([&] {
             api.BlitDllDrawTextEx({0, 0, width, 40}, text, RGB(255, 255, 255), 1, align, 0);
           })
        .left;
  };
  for (int pass = 0; pass < 2; ++pass) {  // the second pass draws from what was kept
    SCOPED_TRACE(pass);
    EXPECT_EQ(boxed(200, 1) - boxed(100, 1), 50);
    EXPECT_EQ(boxed(200, 2) - boxed(100, 2), 100);
    EXPECT_EQ(boxed(200, 0), boxed(100, 0));
    auto at = [&](int x) {
      return InkOf([&] { api.BlitDllDrawText(x, 0, text, RGB(255, 255, 255), 1, 0); }).left;
    };
    EXPECT_EQ(at(30) - at(10), 20);
    auto lines = [&](int width) {
      return InkOf([&] {
               api.BlitDllDrawTextEx({0, 0, width, 100}, text, RGB(255, 255, 255), 1, 0, 0);
             })
          .lines;
    };
    EXPECT_EQ(lines(300), 1);
    EXPECT_EQ(lines(50), 2) << "wrapped at the space";
  }
}

TEST_F(BlitDllTest, SpriteTextDrawsIntoTheRecordOnly) {
  TestPicture board = Square(60, 1);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&board.record, 1));
  api.BlitDllSpriteDrawText(&board.record, {0, 0, 60, 20}, "가나", RGB(255, 255, 255), 1, 1, 0);
  api.BlitDllSpriteDrawText(nullptr, {0, 0, 60, 20}, "가나", RGB(255, 255, 255), 1, 1, 0);
  api.BlitDllCurrentPrintAll();
  const auto before = LastFrame(api);
  EXPECT_EQ(std::count(before.begin(), before.end(), 0u), kWidth * kHeight);
  board.record.SetPosition(0, 0);
  api.BlitDllPreviousPrintSprite(&board.record, 0);
  api.BlitDllCurrentPrintAll();
  const auto frame = LastFrame(api);
  EXPECT_GT(std::count(frame.begin(), frame.end(), 0xFFFFFFu), 0);
}

TEST_F(BlitDllTest, OutlineRingsTheComposedLayers) {
  TestPicture body(6, 6, 8), arm(6, 6, 8);
  body.Set8(1, 1, 70);
  arm.Set8(4, 4, 80);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&body.record, 1));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&arm.record, 1));
  ASSERT_TRUE(api.BlitDllInitOutLine(6, 6));
  api.BlitDllGetOutLineObjects(&body.record);
  api.BlitDllGetOutLineObjects(&arm.record);
  const POINT at{10, 10};
  api.BlitDllDrawOutLineObjects(&at, 40);
  api.BlitDllReleaseOutLine();
  api.BlitDllDrawOutLineObjects(&at, 41);  // released: nothing
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(11, 11), PaletteRgb(70));
  EXPECT_EQ(Pixel(14, 14), PaletteRgb(80));
  for (const POINT p : {POINT{10, 11}, POINT{12, 11}, POINT{11, 10}, POINT{11, 12}, POINT{15, 14}})
    EXPECT_EQ(Pixel(p.x, p.y), PaletteRgb(40)) << p.x << "," << p.y;
  EXPECT_EQ(Pixel(10, 10), 0u) << "diagonal neighbours stay clear";
}

TEST_F(BlitDllTest, LostSurfacesAreReportedUntilUploadedAgain) {
  TestPicture tile = Square(4, 9), icon = Square(4, 9);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&tile.record, kUploadVideoMemory));
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&icon.record, kUploadSystemMemory));
  EXPECT_FALSE(api.BlitDllIsLostSurface(&tile.record));
  api.BlitDllTestLoseSurfaces();
  EXPECT_TRUE(api.BlitDllIsLostSurface(&tile.record));
  EXPECT_FALSE(api.BlitDllIsLostSurface(&icon.record));
  api.BlitDllPreviousPrintSprite(&tile.record, 0);  // draws nothing
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(0, 0), 0u);

  api.BlitDllReleaseSprite(&tile.record);
  EXPECT_EQ(tile.record.surface, 0);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&tile.record, kUploadVideoMemory));
  EXPECT_FALSE(api.BlitDllIsLostSurface(&tile.record));
}

TEST_F(BlitDllTest, SharedSpritesUseTheSecondInterface) {
  TestPicture source = Square(3, 77);
  Sprite2Picture shared;
  std::copy(std::begin(source.record.pictureHeader), std::end(source.record.pictureHeader),
            shared.pictureHeader);
  shared.pixels = source.pixels.data();
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp2(&shared, 1));
  EXPECT_NE(shared.surface, 0);
  api.BlitDllPreviousPrintSprite2(&shared, 5, 6);
  api.BlitDllCurrentPrintAll();
  EXPECT_EQ(Pixel(6, 7), PaletteRgb(77));
  api.BlitDllReleaseSprite2(&shared);
  EXPECT_EQ(shared.surface, 0);
}

TEST_F(BlitDllTest, RecordingLogsEveryCall) {
  api.BlitDllTestSetRecording(1);
  api.BlitDllTestClearCallLog();
  TestPicture dot = Square(1, 3);
  api.BlitDllBitToSurfaceGxBmp(&dot.record, 1);
  dot.record.SetPosition(7, 8);
  api.BlitDllPreviousPrintSprite(&dot.record, 0);
  api.BlitDllCurrentPrintAll();
  api.BlitDllTestSetRecording(0);
  api.BlitDllCurrentPrintAll();
  std::string log(static_cast<std::size_t>(api.BlitDllTestCallLog(nullptr, 0)), '\0');
  api.BlitDllTestCallLog(log.data(), static_cast<int>(log.size()) + 1);
  const std::string slot = std::to_string(dot.record.surface);
  EXPECT_EQ(log, "BlitDllBitToSurfaceGxBmp(" + slot + ",1)\nBlitDllPreviousPrintSprite(" + slot +
                     ",7,8)\nBlitDllCurrentPrintAll()\n");
}

TEST_F(BlitDllTest, ScreenShotSavesTheLastFrameAsPng) {
  TestPicture dot = Square(2, 123);
  ASSERT_TRUE(api.BlitDllBitToSurfaceGxBmp(&dot.record, 1));
  dot.record.SetPosition(5, 5);
  api.BlitDllPreviousPrintSprite(&dot.record, 0);
  api.BlitDllCurrentPrintAll();
  ASSERT_TRUE(api.BlitDllScreenShot());
  ASSERT_TRUE(api.BlitDllScreenShot());
  golden::RgbImage first, second;
  ASSERT_TRUE(golden::ReadPng("ScreenShot/Shot0000.png", &first));
  ASSERT_TRUE(golden::ReadPng("ScreenShot/Shot0001.png", &second));
  EXPECT_EQ(first.pixels, LastFrame(api));
  EXPECT_EQ(second.pixels, first.pixels);
}

// Bad pictures are refused (no surface) and drawing goes on.
TEST_F(BlitDllTest, BadPicturesAreRefused) {
  struct Case {
    const char* what;
    DWORD size, width, height, bits;
  } cases[] = {
      {"zero width", 40, 0, 4, 8},      {"negative height", 40, 4, static_cast<DWORD>(-4), 8},
      {"huge width", 40, 100000, 1, 8}, {"huge area", 40, 8192, 8192, 16},
      {"24 bits", 40, 4, 4, 24},        {"no bits", 40, 4, 4, 0},
      {"header size 12", 12, 4, 4, 8},
  };
  std::vector<BYTE> pixels(64, 9);
  for (const Case& c : cases) {
    SpriteRecord record;
    const DWORD header[10] = {c.size, c.width, c.height, 1u | (c.bits << 16)};
    record.Init("", header, pixels.data());
    EXPECT_FALSE(api.BlitDllBitToSurfaceGxBmp(&record, 1)) << c.what;
    EXPECT_EQ(record.surface, 0) << c.what;
    api.BlitDllPreviousPrintSprite(&record, 0);
  }
  TestPicture noPixels = Square(4, 9);
  noPixels.record.pixels = nullptr;
  EXPECT_FALSE(api.BlitDllBitToSurfaceGxBmp(&noPixels.record, 1));
  EXPECT_FALSE(api.BlitDllBitToSurfaceGxBmp(nullptr, 1));

  // Null and unknown records everywhere.
  SpriteRecord stranger;
  stranger.Init("", noPixels.record.pictureHeader, nullptr);
  for (std::int32_t slot : {12345, -1, 0x7FFFFFFF}) {
    stranger.surface = slot;
    api.BlitDllPreviousPrintSprite(&stranger, 0);
    api.BlitDllSpriteToSpriteCopy(&stranger, &stranger, {0, 0, 4, 4}, {0, 0, 4, 4}, 0, 0);
    api.BlitDllDrawRectSurface({0, 0, 4, 4}, 0, &stranger);
    api.BlitDllReleaseSprite(&stranger);
    EXPECT_FALSE(api.BlitDllIsLostSurface(&stranger));
  }
  api.BlitDllPreviousPrintSprite(nullptr, 0);
  api.BlitDllDrawText(0, 0, nullptr, 0, 0, 0);
  api.BlitDllGetOutLineObjects(nullptr);
  api.BlitDllDrawOutLineObjects(nullptr, 1);
  EXPECT_FALSE(api.BlitDllInitOutLine(-1, 5));

  ExpectDrawingWorks(9);
}

// Frames whose first draws repeat those of the frames before start from the
// picture those draws made: the frames are the same as when every draw is
// made, whatever changes from frame to frame (a scroll, a surface drawn into
// or restored before or in the middle of the draws, a new palette, a surface
// released and uploaded again in the middle, a draw that changes every other
// frame, blended draws whose blend changes, other kinds of draw, a frame not
// cleared, every kind of present).
TEST_F(BlitDllTest, FramesStartingFromTheirKeptGroundAreTheSameAsDrawn) {
  auto play = [&](bool keep) -> std::vector<std::vector<std::uint32_t>> {
    api.BlitDllTestKeepGround(keep);
    EXPECT_TRUE(api.BlitDllLoadPalette(blitdll::kGamePalettePath));
    api.BlitDllSetPalette();
    std::vector<TestPicture> tiles;
    for (int t = 0; t < 3; ++t) tiles.push_back(Disc(32, static_cast<BYTE>(40 + 20 * t)));
    tiles.push_back(Square(32, 100));
    TestPicture backdrop(200, 100, 16), sprite = Ring();
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) backdrop.Set16(x, y, static_cast<WORD>(x * 300 + y * 7 + 1));
    for (TestPicture* p : {&tiles[0], &tiles[1], &tiles[2], &tiles[3], &backdrop, &sprite})
      EXPECT_TRUE(api.BlitDllBitToSurfaceGxBmp(&p->record, 1));
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; f < 96; ++f) {
      if (f != 48) api.BlitDllClearPreviousAll();  // frame 48 goes on from the presented one
      if (f == 8) api.BlitDllSpriteFillRect(&tiles[2].record, {4, 4, 12, 12}, RGB(9, 8, 7));
      if (f == 24) api.BlitDllClearSurface_Parent(&tiles[2].record);
      if (f == 40) {
        blitdll::Palette other = TestPalette();
        other.entries[40] = {1, 2, 3};
        WriteFile("palette/other.pal", blitdll::WritePalette(other));
        EXPECT_TRUE(api.BlitDllLoadPalette(".\\palette\\other.pal"));
        api.BlitDllSetPalette();
      }
      backdrop.record.SetPosition(f == 35 ? 11 : 10, 20);
      if (f != 86) api.BlitDllPreviousPrintNotColorKeySprite(&backdrop.record, 0);
      const int scroll = f >= 32 && f < 35 ? f - 31 : 0;
      for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 11; ++c) {
          const bool blinking = f >= 56 && f < 68 && r == 6 && c == 3 && f % 2 == 1;
          TestPicture& tile = tiles[static_cast<std::size_t>((r * 3 + c + blinking) % 4)];
          tile.record.SetPosition(c * 32 - 16 + scroll, r * 32 - 20);
          // The last row blended from frame 72, with another blend from frame 80.
          if (f >= 72 && f < 84 && r == 8)
            api.BlitDllPreviousPrintPalettEffect(&tile.record, f < 80 ? 0 : 1, 0);
          else api.BlitDllPreviousPrintSprite(&tile.record, 0);
          if (f == 16 && r == 4 && c == 5)
            api.BlitDllDrawRectSurface({0, 0, 32, 8}, RGB(0, 200, 0), &tiles[0].record);
          if (f == 60 && r == 4 && c == 5) {
            api.BlitDllReleaseSprite(&tiles[1].record);
            EXPECT_TRUE(api.BlitDllBitToSurfaceGxBmp(&tiles[1].record, 1));
          }
        }
      if (f == 17 || f == 90) api.BlitDllClearSurface_Parent(&tiles[0].record);
      // What comes after the ground: text, a sprite, a rectangle.
      api.BlitDllDrawText(5, 5, "12", RGB(255, 255, 0), 1, 0);
      sprite.record.SetPosition(100 + f % 3, 100);
      api.BlitDllPreviousPrintSprite(&sprite.record, 0);
      api.BlitDllSpriteFillRect(nullptr, {200, 200, 210 + f % 2, 210}, RGB(200, 0, 0));
      if (f % 4 == 1) {
        const RECT except{100, 100, 140, 130};
        api.BlitDllCurrentPrintExceptRect(&except);
      } else if (f == 26) {
        api.BlitDllCurrentPrintShake(3, 2);
      } else {
        api.BlitDllCurrentPrintAll();
      }
      frames.push_back(LastFrame(api));
    }
    for (TestPicture* p : {&tiles[0], &tiles[1], &tiles[2], &tiles[3], &backdrop, &sprite})
      api.BlitDllReleaseSprite(&p->record);
    return frames;
  };
  ExpectKeptGroundChangesNothing(play, 25);
}

// A frame that starts from the kept ground in a buffer that held an earlier
// frame puts back only what was drawn over the ground there: every kind of
// draw on the frame, moving from frame to frame, more of them than the
// library keeps rectangles for, and runs of shaken frames (built in a buffer
// of their own) leave nothing behind; nor do draws in the middle of the
// ground that change (a sprite that moves and changes its picture over
// tiles drawn after it too).
TEST_F(BlitDllTest, FramesOverTheKeptGroundLeaveNothingOfTheFramesBefore) {
  auto play = [&](bool keep) -> std::vector<std::vector<std::uint32_t>> {
    api.BlitDllTestKeepGround(keep);
    TestPicture tile = Square(32, 100), dot = Square(3, 180), ring = Ring(), disc = Disc(40, 60);
    for (TestPicture* p : {&tile, &dot, &ring, &disc})
      EXPECT_TRUE(api.BlitDllBitToSurfaceGxBmp(&p->record, 1));
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; f < 40; ++f) {
      api.BlitDllClearPreviousAll();
      for (int y = 0; y < kHeight; y += 32)
        for (int x = 0; x < kWidth; x += 32) {
          tile.record.SetPosition(x, y);
          api.BlitDllPreviousPrintSprite(&tile.record, 0);
          if (x == 96 && y == 64) {  // under the tiles that follow it
            TestPicture& animated = f / 3 % 2 ? disc : ring;
            animated.record.SetPosition(100 + f / 3 % 4 * 5, 80);
            api.BlitDllPreviousPrintSprite(&animated.record, 0);
          }
        }
      const int step = f % 5 * 7;
      for (int d = 0; d < 24; ++d) {  // scattered: more than the rectangles kept
        dot.record.SetPosition((d * 37 + step) % kWidth, (d * 23 + step) % kHeight);
        api.BlitDllPreviousPrintSprite(&dot.record, 0);
      }
      api.BlitDllDrawLine(10 + step, 200, 60, 230 - step, RGB(255, 0, 0));
      api.BlitDllDrawPointSurface(300 - step, 20, RGB(0, 0, 255), nullptr);
      api.BlitDllDrawRect({150 + step, 150, 170 + step, 170}, RGB(0, 255, 0), 0);
      ring.record.SetPosition(250 - step, 180);
      api.BlitDllDrawOutLineSprite(&ring.record, 90);
      api.BlitDllSpriteToSpriteCopy(nullptr, &ring.record, {step, 100, step + 10, 110}, {0, 0, 20, 20}, 0,
                                    kBlitKeySource);
      const std::string text = std::to_string(1000 * (f % 3 + 1) + step);
      api.BlitDllDrawTextEx({200, 60 + step, 300, 80 + step}, text.c_str(), RGB(255, 255, 255), 1, 0, 0);
      if (f >= 20 && f < 30 && f % 3 != 0) api.BlitDllCurrentPrintShake(f % 2 + 1, 2 - f % 2);
      else api.BlitDllCurrentPrintAll();
      frames.push_back(LastFrame(api));
    }
    for (TestPicture* p : {&tile, &dot, &ring, &disc}) api.BlitDllReleaseSprite(&p->record);
    return frames;
  };
  ExpectKeptGroundChangesNothing(play, 30);
}

TEST_F(BlitDllTest, BadPaletteFilesLeaveThePaletteAsItWas) {
  std::vector<BYTE> good = blitdll::WritePalette(TestPalette());
  std::vector<BYTE> shortFile(good.begin(), good.begin() + 100);
  std::vector<BYTE> wrongMagic = good;
  wrongMagic[0] = 'X';
  WriteFile("palette/short.pal", shortFile);
  WriteFile("palette/magic.pal", wrongMagic);
  EXPECT_FALSE(api.BlitDllLoadPalette(".\\palette\\short.pal"));
  EXPECT_FALSE(api.BlitDllLoadPalette(".\\palette\\magic.pal"));
  EXPECT_FALSE(api.BlitDllLoadPalette(".\\palette\\missing.pal"));
  EXPECT_FALSE(api.BlitDllLoadPalette(nullptr));
  EXPECT_FALSE(api.BlitDllLoadColortable()) << "no colour table in the folder";
  api.BlitDllSetPalette();
  ExpectDrawingWorks(33);
}

TEST_F(BlitDllTest, WithoutAFrameDrawingAndPresentsDoNothing) {
  api.BlitDllDestroyBaseDx();
  TestPicture square = Square(2, 3);
  EXPECT_TRUE(api.BlitDllBitToSurfaceGxBmp(&square.record, 1));
  api.BlitDllPreviousPrintSprite(&square.record, 0);
  api.BlitDllDrawTextEx({0, 0, 50, 50}, "가", 0xFFFFFF, 1, 0, 0);
  api.BlitDllCurrentPrintAll();
  api.BlitDllCurrentPrintShake(1, 1);
  api.BlitDllFadeInOut(10, 10, 10);
  EXPECT_FALSE(api.BlitDllInitBaseDirect3D(0, 600, kView));
  EXPECT_TRUE(api.BlitDllInitBaseDirect3D(800, 600, kView));
  int w = 0, h = 0;
  plat::display::GetMode(&w, &h, nullptr);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
}

}  // namespace
}  // namespace outside_test
