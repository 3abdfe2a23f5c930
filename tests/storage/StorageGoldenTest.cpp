// The storage's text as the screen shows it, held by golden pictures: the
// robot's totals under the player's id, the current part's lines, the bag
// load, the money and the list counter, and the lines of the mounted part
// under the cursor. Lines 13 pixels apart must not run into each other.
#include "BuildPaths.h"
#include "GoldenImage.h"
#include "StorageFixture.h"

namespace storage_test {
namespace {

TEST_F(StorageTest, TextPanelsMatchTheirGoldenPictures) {
  ListCompleteRobot();
  Settle();
  Move(475 + 190, 139 + 70);  // the mounted body: its lines at the right
  Frame();
  int width = 0;
  const std::vector<std::uint32_t> frame = interface_test::LastFrame(context_.hBlitDll, &width);
  golden::ExpectMatchesGolden(golden::Crop(frame, width, 25, 160, 525, 595), build_paths::kGoldenDir,
                              "storage_panels.png");
  golden::ExpectMatchesGolden(golden::Crop(frame, width, 540, 40, 800, 330), build_paths::kGoldenDir,
                              "storage_hovered_part.png");
}

// The whole screen, the cursor on no control: every button says what it
// does (the screen draws a button itself only under the cursor, and the
// toggles' arrows only for a part mounted or in the bag).
TEST_F(StorageTest, TheScreenSaysWhatItsButtonsDo) {
  ListCompleteRobot();
  Settle();
  Move(450, 480);
  Frame();
  int width = 0;
  const std::vector<std::uint32_t> frame = interface_test::LastFrame(context_.hBlitDll, &width);
  golden::ExpectMatchesGolden(golden::Crop(frame, width, 0, 0, 800, 600), build_paths::kGoldenDir,
                              "storage_screen.png");
}

}  // namespace
}  // namespace storage_test
