// The mission picture set ".\Picdata\GameData\GameInterface\Mission": the solo
// hosts' result panel with its digits and completion picture, the solo-mission
// event processor's message board "MessageBox" (the board, then its face,
// drawn 7 pixels right and 23 down, under the text) and blinking "Warning",
// and the match hosts' result pictures.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// A seven-segment digit, 18 x 26.
Picture Digit(int d) {
  // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
  constexpr const char* kOn[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                 "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  Picture p(18, 26);
  const std::uint16_t c = Rgb565(255, 220, 60);
  for (const char* s = kOn[d]; *s; ++s) {
    switch (*s) {
      case 'a': p.Fill(3, 1, 15, 4, c); break;
      case 'b': p.Fill(14, 3, 17, 13, c); break;
      case 'c': p.Fill(14, 13, 17, 24, c); break;
      case 'd': p.Fill(3, 22, 15, 25, c); break;
      case 'e': p.Fill(1, 13, 4, 24, c); break;
      case 'f': p.Fill(1, 3, 4, 13, c); break;
      case 'g': p.Fill(3, 12, 15, 15, c); break;
      default: break;
    }
  }
  return p;
}

Picture Panel(int width, int height, std::uint16_t fill, const char* label) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, fill);
  p.Frame(0, 0, width, height, Rgb565(240, 240, 240));
  if (label) DrawLabel(p, label, RGB(255, 255, 255), 16);
  return p;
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

// "Calcul_Money": picture 0 the result panel (the count's five digits sit
// 130 pixels right of its left edge, 7 below its top), picture 1 the inner
// panel, pictures 2 to 11 the digits 0 to 9. "Mission_Complete": the
// completion picture. "Mission_Win", "Mission_Lose", "Mission_Disconnect":
// the match hosts' result pictures.
bool WriteMissionSet() {
  SpriteAnimationSpec money{"Calcul_Money", "", 0, {}};
  money.frames.push_back(Panel(260, 44, Rgb565(30, 40, 90), nullptr));
  Picture inner(112, 26);
  inner.Fill(0, 0, 112, 26, Rgb565(60, 70, 140));
  DrawTextLine(inner, 6, 4, "보상 금액", RGB(255, 255, 255), 16, true);
  money.frames.push_back(inner);
  for (int d = 0; d < 10; ++d) money.frames.push_back(Digit(d));

  SpriteAnimationSpec complete{"Mission_Complete", "", 0, {Panel(320, 80, Rgb565(40, 120, 60), "미션 완료")}};
  SpriteAnimationSpec win{"Mission_Win", "", 0, {Panel(160, 60, Rgb565(40, 120, 200), "승리")}};
  SpriteAnimationSpec lose{"Mission_Lose", "", 0, {Panel(160, 60, Rgb565(160, 60, 60), "패배")}};
  SpriteAnimationSpec gone{
      "Mission_Disconnect", "", 0, {Panel(300, 60, Rgb565(90, 90, 90), "상대가 나갔습니다")}};

  SpriteSetWriter set;
  for (const SpriteAnimationSpec* a : {&money, &complete, &win, &lose, &gone}) set.Add(*a);
  set.Add(MessageBoard());
  set.Add(Warning());
  return set.Write(".\\Picdata\\GameData\\GameInterface\\Mission");
}

const bool registeredMission = RegisterDataWriter("mission pictures", 10, &WriteMissionSet);

}  // namespace
}  // namespace datamaker
