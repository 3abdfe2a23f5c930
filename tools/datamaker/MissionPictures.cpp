// The missions' picture set ".\Picdata\GameData\GameInterface\Mission": the
// animations that other data registers (RegisterMissionAnimation) and the
// solo-mission event processor's own, the message board "MessageBox" (the
// board, then its face, drawn 7 pixels right and 23 down, under the text)
// and the blinking "Warning".
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

std::vector<ControlAnimationFn>& MissionAnimations() {
  static std::vector<ControlAnimationFn> animations;
  return animations;
}

constexpr int kBoardWidth = 300, kBoardHeight = 182;
constexpr int kFaceWidth = kBoardWidth - 14, kFaceHeight = kBoardHeight - 30;

SpriteAnimationSpec MessageBoard() {
  Picture board(kBoardWidth, kBoardHeight);
  board.Fill(0, 0, kBoardWidth, kBoardHeight, Rgb565(40, 46, 70));
  board.Frame(0, 0, kBoardWidth, kBoardHeight, Rgb565(200, 200, 220));
  board.Fill(2, 2, kBoardWidth - 2, 21, Rgb565(70, 90, 150));
  DrawLabel(board, RECT{0, 2, kBoardWidth, 21}, "안내", RGB(240, 240, 255), 12);
  for (int x = 12; x < kBoardWidth; x += 40)
    if (x < kBoardWidth / 2 - 30 || x > kBoardWidth / 2 + 30)
      board.Ellipse(x, 11, 2, 2, Rgb565(240, 210, 90));
  Picture face(kFaceWidth, kFaceHeight);
  face.Fill(0, 0, kFaceWidth, kFaceHeight, Rgb565(16, 20, 34));
  face.Frame(0, 0, kFaceWidth, kFaceHeight, Rgb565(110, 120, 160));
  return {"MessageBox", "", 0, {board, face}};
}

SpriteAnimationSpec Warning() {
  constexpr int kWidth = 320, kHeight = 64;
  Picture warning(kWidth, kHeight);
  warning.Fill(0, 0, kWidth, kHeight, Rgb565(150, 20, 20));
  for (int x = 0; x < kWidth; x += 24) {  // hazard stripes along both edges
    warning.Fill(x, 0, x + 12, 6, Rgb565(250, 210, 40));
    warning.Fill(x + 12, kHeight - 6, x + 24, kHeight, Rgb565(250, 210, 40));
  }
  warning.Frame(0, 0, kWidth, kHeight, Rgb565(255, 240, 120));
  DrawLabel(warning, RECT{0, 6, kWidth, kHeight - 6}, "경고! 위험 지역", RGB(255, 250, 220), 24);
  return {"Warning", "", 0, {warning}};
}

bool WriteMissionPictures() {
  SpriteSetWriter set;
  for (ControlAnimationFn make : MissionAnimations()) set.Add(make());
  set.Add(MessageBoard());
  set.Add(Warning());
  return set.Write(".\\Picdata\\GameData\\GameInterface\\Mission");
}

// The other data's animations are registered while the maker starts.
const bool registered = RegisterDataWriter("mission pictures", 30, &WriteMissionPictures);

}  // namespace

bool RegisterMissionAnimation(ControlAnimationFn make) {
  MissionAnimations().push_back(make);
  return true;
}

}  // namespace datamaker
