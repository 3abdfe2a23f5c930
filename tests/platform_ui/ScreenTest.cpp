// The picture: presented frames, controls drawn over them, and the letterbox.
#include <cstdint>
#include <vector>

#include "letterbox.h"
#include "UiFixture.h"

namespace {

using plat::display::Image;

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

void PresentSolid(std::uint32_t color, const RECT* rects = nullptr, int count = 0) {
  std::vector<std::uint32_t> pixels(800 * 600, color);
  plat::display::Present(pixels.data(), 800, 600, 800, rects, count);
}

std::uint32_t At(const Image& image, int x, int y) { return image.pixels[y * image.width + x]; }

bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Pixels of `r` in `image`, row by row.
std::vector<std::uint32_t> Region(const Image& image, const RECT& r) {
  std::vector<std::uint32_t> out;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) out.push_back(At(image, x, y));
  }
  return out;
}

using ScreenTest = UiTest;

TEST_F(ScreenTest, PresentWithRectanglesCopiesOnlyInsideThem) {
  std::uint64_t before = plat::display::PresentCount();
  PresentSolid(kRed);
  // The second rectangle reaches past the frame and is cut at its edge.
  const RECT rects[] = {{10, 10, 20, 30}, {790, 590, 900, 700}};
  PresentSolid(kGreen, rects, 2);
  EXPECT_EQ(plat::display::PresentCount(), before + 2);
  Image frame = plat::display::LastFrame();
  ASSERT_EQ(frame.width, 800);
  ASSERT_EQ(frame.height, 600);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      bool copied = Inside(rects[0], x, y) || Inside(rects[1], x, y);
      ASSERT_EQ(At(frame, x, y), copied ? kGreen : kRed) << x << "," << y;
    }
  }
}

TEST_F(ScreenTest, KoreanStaticTextIsDrawnOverThePresentedFrame) {
  // The parent asks for red text on a transparent background.
  colorHook() = [](plat::ControlColors* colors) -> LRESULT {
    colors->textColor = RGB(255, 0, 0);
    colors->transparent = true;
    return 0;
  };
  const RECT box{100, 100, 300, 140};
  HWND label = Child(WC_STATIC, "한글 표시", SS_LEFT, box, -1);
  PresentSolid(kBlue);
  Image picture = plat::display::ComposeScreen();
  ASSERT_EQ(picture.width, 800);
  ASSERT_EQ(picture.height, 600);
  int textPixels = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      std::uint32_t p = At(picture, x, y);
      if (!Inside(box, x, y)) {
        ASSERT_EQ(p, kBlue) << x << "," << y;
      } else if (p != kBlue) {
        ++textPixels;
        // Glyph edges blend red into the blue frame.
        ASSERT_GT((p >> 16) & 0xFF, 0u) << x << "," << y;
      }
    }
  }
  EXPECT_GT(textPixels, 50);
  EXPECT_GT(Of(main_, WM_CTLCOLORSTATIC).size(), 0u);

  // Korean glyphs, not the marks of text that failed to convert.
  plat::SetWindowText(label, "?? ??");
  EXPECT_NE(Region(plat::display::ComposeScreen(), box), Region(picture, box));
}

TEST_F(ScreenTest, PasswordEditShowsItsCharacterForEachCharacter) {
  const RECT secret{10, 10, 210, 34};
  const RECT stars{10, 50, 210, 74};
  const RECT plain{10, 90, 210, 114};
  HWND password = Child(WC_EDIT, "a한b", ES_PASSWORD, secret, 1);
  Child(WC_EDIT, "***", 0, stars, 2);
  Child(WC_EDIT, "a한b", 0, plain, 3);
  Image picture = plat::display::ComposeScreen();
  EXPECT_EQ(Region(picture, secret), Region(picture, stars));
  EXPECT_NE(Region(picture, stars), Region(picture, plain));

  // EM_SETPASSWORDCHAR changes the character shown.
  plat::SendMessage(password, EM_SETPASSWORDCHAR, 0, 0);
  picture = plat::display::ComposeScreen();
  EXPECT_EQ(Region(picture, secret), Region(picture, plain));
}

TEST_F(ScreenTest, ZeroSizeAndHiddenControlsDrawNothing) {
  PresentSolid(kBlue);
  Child(WC_EDIT, "invisible", 0, RECT{10, 10, 10, 10}, 1);
  HWND hidden = Child(WC_BUTTON, "hidden", 0, RECT{20, 20, 120, 50}, 2);
  plat::ShowWindow(hidden, SW_HIDE);
  Image picture = plat::display::ComposeScreen();
  EXPECT_EQ(picture.pixels, plat::display::LastFrame().pixels);
}

// A frame handed over whole with rows longer than the picture: the padding
// never shows, readers get it packed, and the caller gets the old pixels back.
TEST_F(ScreenTest, SwappedFrameWithLongerRowsShowsOnlyThePicture) {
  constexpr int kPitch = 816;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPitch) * 600, kRed);  // red: padding
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) pixels[static_cast<std::size_t>(y) * kPitch + x] = (y << 10) | x;
  const std::vector<std::uint32_t> picture = [&] {
    std::vector<std::uint32_t> packed;
    for (int y = 0; y < 600; ++y)
      packed.insert(packed.end(), pixels.begin() + y * kPitch, pixels.begin() + y * kPitch + 800);
    return packed;
  }();
  PresentSolid(kBlue);
  std::vector<std::uint32_t> wrongSize(800 * 600 + 1);
  plat::display::PresentSwap(wrongSize, 800, 600, 800);
  EXPECT_EQ(wrongSize.size(), 800u * 600 + 1) << "a buffer of another size is refused";

  plat::display::PresentSwap(pixels, 800, 600, kPitch);
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(800 * 600, kBlue)) << "the previous frame comes back";
  int pitch = 0;
  const std::uint32_t* shown = plat::display::PresentedPixels(800, 600, &pitch);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(pitch, kPitch);
  EXPECT_EQ(shown[599 * kPitch + 799], picture.back());
  EXPECT_EQ(plat::display::PresentedPixels(640, 480, &pitch), nullptr);
  EXPECT_EQ(plat::display::LastFrame().pixels, picture);
  EXPECT_EQ(plat::display::ComposeScreen().pixels, picture);

  // Writing into the frame in place packs it first.
  const std::uint32_t* buffer = plat::display::FrameBuffer(800, 600);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::vector<std::uint32_t>(buffer, buffer + 800 * 600), picture);
  plat::display::PresentedPixels(800, 600, &pitch);
  EXPECT_EQ(pitch, 800);
}

TEST(LetterboxTest, PictureFitsAtWholeScaleElseKeepsItsAspect) {
  struct Case {
    int windowW, windowH;
    RECT shown;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},         // same size
      {1920, 1080, {560, 240, 1360, 840}},  // scale 1, centred
      {1600, 1200, {0, 0, 1600, 1200}},     // scale 2
      {1700, 1300, {50, 50, 1650, 1250}},   // scale 2 with bars
      {640, 480, {0, 0, 640, 480}},         // shrunk, same aspect
      {1000, 500, {167, 0, 833, 500}},      // shrunk to the height
      {400, 600, {0, 150, 400, 450}},       // shrunk to the width
      {0, 0, {0, 0, 0, 0}},                 // minimised
  };
  for (const Case& c : cases) {
    RECT r = plat::detail::FitPicture(800, 600, c.windowW, c.windowH);
    EXPECT_EQ(r.left, c.shown.left) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(r.top, c.shown.top) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(r.right, c.shown.right) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(r.bottom, c.shown.bottom) << c.windowW << "x" << c.windowH;
  }
}

TEST(LetterboxTest, WindowPointsMapToPicturePixels) {
  POINT p{};
  // 800x600 at scale 2 in 1920x1200: shown at (160, 0)-(1760, 1200).
  ASSERT_TRUE(plat::detail::WindowToPicture(800, 600, 1920, 1200, 160, 0, &p));
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  ASSERT_TRUE(plat::detail::WindowToPicture(800, 600, 1920, 1200, 1759, 1199, &p));
  EXPECT_EQ(p.x, 799);
  EXPECT_EQ(p.y, 599);
  ASSERT_TRUE(plat::detail::WindowToPicture(800, 600, 1920, 1200, 961, 601, &p));
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 300);
  // The black bars are outside the picture.
  EXPECT_FALSE(plat::detail::WindowToPicture(800, 600, 1920, 1200, 159, 10, &p));
  EXPECT_FALSE(plat::detail::WindowToPicture(800, 600, 1920, 1200, 1760, 10, &p));
}

}  // namespace
