// The chat box's data: its buttons, the voice-chat icons, panel and message
// box in the control set, and a small forbidden-word list.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr std::uint16_t kFace = Rgb565(40, 60, 110);
constexpr std::uint16_t kHighlight = Rgb565(120, 170, 250);
constexpr std::uint16_t kEdge = Rgb565(200, 200, 230);
constexpr std::uint16_t kGreen = Rgb565(40, 170, 70);
constexpr std::uint16_t kRed = Rgb565(180, 50, 50);
constexpr std::uint16_t kWhite = Rgb565(240, 240, 240);
constexpr COLORREF kLabel = RGB(240, 240, 240);
constexpr COLORREF kLitLabel = RGB(255, 255, 160);

// A block with its word in the middle.
Picture Labelled(int width, int height, std::uint16_t face, std::uint16_t edge, const char* label,
                 COLORREF colour = kLabel) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, face);
  p.Frame(0, 0, width, height, edge);
  DrawLabel(p, label, colour, height >= 16 ? 12 : 10);
  return p;
}

Picture Block(int width, int height, std::uint16_t face, std::uint16_t edge) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, face);
  p.Frame(0, 0, width, height, edge);
  return p;
}

// A triangle pointing up or down inside a 17x9 button.
Picture Arrow(bool up) {
  Picture p = Block(17, 9, kFace, kHighlight);
  for (int row = 0; row < 5; ++row) {
    const int y = up ? 2 + row : 6 - row;
    p.Fill(8 - row, y, 9 + row, y + 1, kWhite);
  }
  return p;
}

SpriteAnimationSpec ChatBoxButtons() {
  // Frames: thumb, up arrow, down arrow, check mark, whisper button, whisper on, whisper off.
  SpriteAnimationSpec a{"ChattingBoxButton", "", 0, {}};
  a.frames.push_back(Block(18, 12, kHighlight, kEdge));
  a.frames.push_back(Arrow(true));
  a.frames.push_back(Arrow(false));
  Picture check(13, 13);
  for (int i = 0; i < 5; ++i) check.Fill(2 + i, 6 + i, 4 + i, 8 + i, kGreen);
  for (int i = 0; i < 6; ++i) check.Fill(6 + i, 10 - 2 * i, 8 + i, 12 - 2 * i, kGreen);
  a.frames.push_back(check);
  a.frames.push_back(Labelled(59, 14, kFace, kEdge, "귓속말"));
  a.frames.push_back(Labelled(17, 11, kGreen, kWhite, "켬"));
  a.frames.push_back(Labelled(23, 11, kRed, kWhite, "끔"));
  return a;
}

// A loudspeaker on a 15x17 icon, brighter under the cursor.
Picture VoiceIcon(bool hover) {
  Picture p = Block(15, 17, hover ? kHighlight : kFace, kEdge);
  p.Fill(3, 6, 7, 11, kWhite);
  for (int i = 0; i < 4; ++i) p.Fill(7 + i, 5 - i, 8 + i, 12 + i, kWhite);
  return p;
}

SpriteAnimationSpec VoiceIcons() {
  SpriteAnimationSpec a{"Voice_Chat_Icon", "", 0, {}};
  a.frames.push_back(VoiceIcon(false));
  a.frames.push_back(VoiceIcon(true));
  return a;
}

SpriteAnimationSpec VoicePanel() {
  // Frames: the panel, the talk button (normal, pressed), the end button
  // (normal, pressed). The chat box draws a button only under the cursor:
  // the panel shows both with their words, where the buttons lie (talk at
  // (0, 19), end at (68, 0)).
  SpriteAnimationSpec a{"Voice_Interface", "", 0, {}};
  Picture panel = Block(120, 58, kFace, kEdge);
  DrawTextLine(panel, 4, 3, "음성", kLabel, 12, true);
  const Picture talk = Labelled(60, 36, kGreen, kEdge, "말하기");
  const Picture end = Labelled(50, 18, kRed, kEdge, "끝내기");
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 60; ++x) panel.Set(x, 19 + y, talk.At(x, y));
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 50; ++x) panel.Set(68 + x, y, end.At(x, y));
  a.frames.push_back(panel);
  a.frames.push_back(Labelled(60, 36, kGreen, kHighlight, "말하기", kLitLabel));
  a.frames.push_back(Labelled(60, 36, kGreen, kWhite, "말하는 중", kLitLabel));
  a.frames.push_back(Labelled(50, 18, kRed, kHighlight, "끝내기", kLitLabel));
  a.frames.push_back(Labelled(50, 18, kRed, kWhite, "끝내기", kLitLabel));
  return a;
}

SpriteAnimationSpec VoiceMessageBox() {
  // Frames: the box; OK normal, under the cursor, pressed; Cancel likewise.
  SpriteAnimationSpec a{"Voice_Chat_Message", "", 0, {}};
  a.frames.push_back(Block(158, 101, kFace, kEdge));
  for (std::uint16_t colour : {kGreen, kRed})
    for (std::uint16_t edge : {kEdge, kHighlight, kWhite})
      a.frames.push_back(Labelled(49, 16, colour, edge, colour == kGreen ? "확인" : "취소",
                                  edge == kEdge ? kLabel : kLitLabel));
  return a;
}

// A count, then 21-byte records of NUL-padded words.
bool WriteWordList() {
  const std::vector<std::string> words = {"바보", "멍청이", "나쁜놈"};
  std::vector<std::uint8_t> bytes;
  const auto count = static_cast<std::uint32_t>(words.size());
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (const std::string& word : words) {
    std::string record = word;
    record.resize(21, '\0');
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return WriteGameFile(".\\Data\\main.sco", bytes);
}

const bool registeredButtons = RegisterControlAnimation(&ChatBoxButtons);
const bool registeredIcons = RegisterControlAnimation(&VoiceIcons);
const bool registeredPanel = RegisterControlAnimation(&VoicePanel);
const bool registeredBox = RegisterControlAnimation(&VoiceMessageBox);
const bool registeredWords = RegisterDataWriter("chat word list", 50, &WriteWordList);

}  // namespace
}  // namespace datamaker
