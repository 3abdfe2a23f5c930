// The interface's own data: the screens' cursor set, the message box's
// pictures in the control set, and the interface sounds that no other data
// provides (short tones copied from the button sound).
#include <string>
#include <vector>

#include "DataWriter.h"
#include "SpriteSetWriter.h"
#include "platform/system.h"

namespace datamaker {
namespace {

constexpr int kCursorSize = 20;
constexpr int kBoxWidth = 393, kBoxHeight = 295;
constexpr int kButtonWidth = 107, kButtonHeight = 31;
// Button places inside the box: the single button, and the OK / Cancel pair.
constexpr int kButtonTop = 237;
constexpr int kSingleLeft = 143, kPairOkLeft = 51, kPairCancelLeft = 231;

constexpr std::uint16_t kBoxFace = Rgb565(24, 40, 72);
constexpr std::uint16_t kBoxEdge = Rgb565(200, 200, 230);
constexpr std::uint16_t kOkColour = Rgb565(40, 150, 70);
constexpr std::uint16_t kCancelColour = Rgb565(170, 50, 50);
constexpr std::uint16_t kMark = Rgb565(240, 240, 240);

// An arrow pointing up-left, its tip at (0, 0).
Picture DrawCursor(std::uint16_t colour) {
  Picture p(kCursorSize, kCursorSize);
  for (int y = 0; y < 14; ++y) p.Fill(0, y, y * 2 / 3 + 1, y + 1, colour);
  p.Fill(3, 10, 6, 19, colour);  // the stem
  return p;
}

// A button's mark: a ring for OK, a cross for Cancel.
void DrawMark(Picture& p, int left, int top, bool ok) {
  const int cx = left + kButtonWidth / 2, cy = top + kButtonHeight / 2;
  if (ok) {
    p.Ellipse(cx, cy, 9, 9, kMark);
    p.Ellipse(cx, cy, 6, 6, kOkColour);
    return;
  }
  for (int d = -8; d <= 8; ++d) {
    p.Fill(cx + d - 1, cy + d - 1, cx + d + 2, cy + d + 2, kMark);
    p.Fill(cx + d - 1, cy - d - 1, cx + d + 2, cy - d + 2, kMark);
  }
}

void DrawButtonFace(Picture& p, int left, int top, bool ok, bool pressed) {
  const std::uint16_t face = ok ? kOkColour : kCancelColour;
  p.Fill(left, top, left + kButtonWidth, top + kButtonHeight, face);
  p.Frame(left, top, left + kButtonWidth, top + kButtonHeight, pressed ? kMark : kBoxEdge);
  if (pressed) p.Frame(left + 1, top + 1, left + kButtonWidth - 1, top + kButtonHeight - 1, kMark);
  DrawMark(p, left, top, ok);
}

// The box of one kind with its buttons' resting look.
Picture DrawBox(bool single, bool ok, bool pair) {
  Picture p(kBoxWidth, kBoxHeight);
  p.Fill(0, 0, kBoxWidth, kBoxHeight, kBoxFace);
  p.Frame(0, 0, kBoxWidth, kBoxHeight, kBoxEdge);
  p.Frame(3, 3, kBoxWidth - 3, kBoxHeight - 3, kBoxEdge);
  if (single) DrawButtonFace(p, kSingleLeft, kButtonTop, ok, false);
  if (pair) {
    DrawButtonFace(p, kPairOkLeft, kButtonTop, true, false);
    DrawButtonFace(p, kPairCancelLeft, kButtonTop, false, false);
  }
  return p;
}

Picture DrawButton(bool ok, bool pressed) {
  Picture p(kButtonWidth, kButtonHeight);
  DrawButtonFace(p, 0, 0, ok, pressed);
  return p;
}

bool WriteCursors() {
  SpriteAnimationSpec common{"CommonCursor", "", 0, {}}, press{"PressCursor", "", 0, {}};
  for (int i = 0; i < 4; ++i) common.frames.push_back(DrawCursor(Rgb565(230, 230 - 30 * i, 120 + 30 * i)));
  for (int i = 0; i < 5; ++i) press.frames.push_back(DrawCursor(Rgb565(255, 120 + 30 * i, 40)));
  SpriteSetWriter set;
  set.Add(std::move(common));
  set.Add(std::move(press));
  return set.Write(".\\Picdata\\Interface\\Cursors");
}

std::vector<ControlAnimationFn>& ControlAnimations() {
  static std::vector<ControlAnimationFn> animations;
  return animations;
}

bool WriteControls() {
  // Frames: 0 no button, 1 Cancel, 2 OK and Cancel, 3 OK; 4, 5 OK; 6, 7 Cancel.
  SpriteAnimationSpec box{"DialogBox", "", 0, {}};
  box.frames.push_back(DrawBox(false, false, false));
  box.frames.push_back(DrawBox(true, false, false));
  box.frames.push_back(DrawBox(false, false, true));
  box.frames.push_back(DrawBox(true, true, false));
  box.frames.push_back(DrawButton(true, false));
  box.frames.push_back(DrawButton(true, true));
  box.frames.push_back(DrawButton(false, false));
  box.frames.push_back(DrawButton(false, true));
  SpriteSetWriter set;
  set.Add(std::move(box));
  for (ControlAnimationFn make : ControlAnimations()) set.Add(make());
  return set.Write(".\\Picdata\\Interface\\Control");
}

bool WriteInterfaceSounds() {
  constexpr const char* kMissing[] = {"wave1.bin", "Bank window open.wav", "LobbyChatwindow.wav",
                                      "MissionLightBar.wav"};
  std::vector<BYTE> tone;
  if (!plat::ReadWholeFile(".\\Sound\\button on.wav", &tone)) return false;
  for (const char* name : kMissing) {
    const std::string path = std::string(".\\Sound\\") + name;
    if (!plat::FileExists(path) && !WriteGameFile(path, tone)) return false;
  }
  return true;
}

const bool registeredCursors = RegisterDataWriter("interface cursors", 10, &WriteCursors);
const bool registeredControls = RegisterDataWriter("interface controls", 10, &WriteControls);
// After the sounds, whose button tone it copies.
const bool registeredSounds = RegisterDataWriter("interface sounds", 40, &WriteInterfaceSounds);

}  // namespace

bool RegisterControlAnimation(ControlAnimationFn make) {
  ControlAnimations().push_back(make);
  return true;
}
}  // namespace datamaker
