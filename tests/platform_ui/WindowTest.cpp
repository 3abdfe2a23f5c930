// The real window (SDL's offscreen video driver): it shows each presented
// picture, uploads only what changed and presents nothing when nothing did;
// a present reaches it at once, and a sleep inside a long call draws it
// again when uncovered.
#include <cstdint>
#include <vector>

#include "UiFixture.h"

namespace {

using plat::display::Image;

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;

// A blue frame with a red square at (x, y) unless x is negative; the top
// byte is set, as the graphics library's frames carry it.
void PresentWithSquare(int x, int y) {
  std::vector<std::uint32_t> pixels(800 * 600, 0xFF000000u | kBlue);
  for (int row = y; x >= 0 && row < y + 5; ++row)
    for (int column = x; column < x + 5; ++column) pixels[row * 800 + column] = 0xFF000000u | kRed;
  plat::display::Present(pixels.data(), 800, 600, 800, nullptr, 0);
}

class WindowTest : public UiTest {
 protected:
  // Lets the loop draw the window; what the window then holds.
  Image Shown() {
    Pump();
    return plat::test::WindowPicture();
  }
};

TEST_F(WindowTest, ShowsEveryChangeAndPresentsNothingUnchanged) {
  PresentWithSquare(-1, 0);
  const Image first = Shown();
  if (first.pixels.empty()) GTEST_SKIP() << "no window with this video driver";
  EXPECT_EQ(first.pixels, plat::display::ComposeScreen().pixels);
  // The window's own first events (shown, sized) draw it again once.
  for (int i = 0; i < 3; ++i) Pump();
  const std::uint64_t presents = plat::test::WindowPresentCount();

  // The same picture again: the window already shows it.
  PresentWithSquare(-1, 0);
  EXPECT_EQ(Shown().pixels, first.pixels);
  EXPECT_EQ(plat::test::WindowPresentCount(), presents);

  // A small change reaches the window, and so does its undoing.
  PresentWithSquare(100, 200);
  const Image square = Shown();
  EXPECT_EQ(square.pixels, plat::display::ComposeScreen().pixels);
  EXPECT_EQ(square.pixels[202 * 800 + 102], kRed);
  EXPECT_EQ(plat::test::WindowPresentCount(), presents + 1);
  PresentWithSquare(-1, 0);
  EXPECT_EQ(Shown().pixels, first.pixels);
  EXPECT_EQ(plat::test::WindowPresentCount(), presents + 2);

  // A control drawn over the frame is part of the picture.
  HWND control = Child(WC_STATIC, "text", 0, RECT{10, 10, 200, 40}, 1);
  const Image withControl = Shown();
  EXPECT_EQ(withControl.pixels, plat::display::ComposeScreen().pixels);
  EXPECT_NE(withControl.pixels, first.pixels);
  EXPECT_EQ(plat::test::WindowPresentCount(), presents + 3);

  // Beside it in its rows and away from them, the frame's changes show with
  // the control still over them; under it, nothing shows. Hidden, it leaves
  // the frame.
  for (const POINT at : {POINT{3, 20}, POINT{300, 20}, POINT{300, 400}}) {
    PresentWithSquare(at.x, at.y);
    const Image shown = Shown();
    EXPECT_EQ(shown.pixels, plat::display::ComposeScreen().pixels) << at.x << "," << at.y;
    EXPECT_EQ(shown.pixels[(at.y + 2) * 800 + at.x + 2], kRed) << at.x << "," << at.y;
  }
  PresentWithSquare(20, 20);
  EXPECT_EQ(Shown().pixels, withControl.pixels);
  plat::ShowWindow(control, SW_HIDE);
  const Image hidden = Shown();
  EXPECT_EQ(hidden.pixels, plat::display::ComposeScreen().pixels);
  EXPECT_EQ(hidden.pixels[22 * 800 + 22], kRed);
}

// The game presents from loops of its own that sleep between frames (result
// screens, counts, animations): the loop does not run until they end.
TEST_F(WindowTest, APresentReachesTheWindowWithoutTheLoop) {
  PresentWithSquare(-1, 0);
  if (Shown().pixels.empty()) GTEST_SKIP() << "no window with this video driver";
  for (int i = 0; i < 3; ++i) Pump();

  PresentWithSquare(100, 200);
  const Image square = plat::test::WindowPicture();
  ASSERT_FALSE(square.pixels.empty());
  EXPECT_EQ(square.pixels[202 * 800 + 102], kRed);
  EXPECT_EQ(square.pixels, plat::display::ComposeScreen().pixels);

  // Uncovered during a sleep: drawn again there. The close button waits
  // for the loop, which then asks the main window to close.
  const std::uint64_t presents = plat::test::WindowPresentCount();
  ASSERT_TRUE(plat::test::PushWindowEvent(plat::test::WindowEvent::kUncovered));
  ASSERT_TRUE(plat::test::PushWindowEvent(plat::test::WindowEvent::kCloseButton));
  plat::Sleep(30);
  EXPECT_EQ(plat::test::WindowPresentCount(), presents + 1);
  EXPECT_TRUE(Of(main_, WM_CLOSE).empty());
  Pump();
  EXPECT_EQ(Of(main_, WM_CLOSE).size(), 1u);
}

}  // namespace
