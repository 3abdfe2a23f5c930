// Pictures of the social screens: the lobby, the strategy room, the web
// board, the sign-up form and the resident-number check. Each is a plain
// background with the screen's areas framed where the screen puts them, and
// labelled buttons in three looks (normal, hovered, pressed).
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kScreenW = 800, kScreenH = 600;
constexpr std::uint16_t kFrameColour = Rgb565(150, 170, 210);
constexpr std::uint16_t kPanelColour = Rgb565(20, 28, 48);

struct Box {
  int left, top, right, bottom;
};

// A full-screen background of `colour` with the given areas framed.
Picture Background(std::uint16_t colour, const std::vector<Box>& areas) {
  Picture p(kScreenW, kScreenH);
  p.Fill(0, 0, kScreenW, kScreenH, colour);
  p.Frame(0, 0, kScreenW, kScreenH, kFrameColour);
  for (const Box& b : areas) {
    p.Fill(b.left, b.top, b.right, b.bottom, kPanelColour);
    p.Frame(b.left, b.top, b.right, b.bottom, kFrameColour);
  }
  return p;
}

Picture Panel(int w, int h, std::uint16_t face, std::uint16_t edge) {
  Picture p(w, h);
  p.Fill(0, 0, w, h, face);
  p.Frame(0, 0, w, h, edge);
  return p;
}

// A button's three looks with its label: normal, hovered (lighter edge and
// label), pressed (a second edge).
std::vector<Picture> ButtonLooks(int w, int h, std::uint16_t face, const char* label) {
  constexpr int kLabelHeight = 14;
  std::vector<Picture> looks;
  for (int look = 0; look < 3; ++look) {
    Picture p = Panel(w, h, face, look == 0 ? kFrameColour : Rgb565(250, 250, 250));
    if (look == 2) p.Frame(2, 2, w - 2, h - 2, Rgb565(250, 250, 250));
    DrawLabel(p, label, look == 0 ? RGB(230, 230, 230) : RGB(255, 255, 160), kLabelHeight);
    looks.push_back(std::move(p));
  }
  return looks;
}

void Append(std::vector<Picture>& to, std::vector<Picture> from) {
  for (Picture& p : from) to.push_back(std::move(p));
}

bool WriteLobby() {
  SpriteAnimationSpec back{"LobbyBack", "", 0, {}};
  back.frames.push_back(Background(Rgb565(30, 50, 90), {{45, 131, 757, 400}, {86, 98, 716, 118}}));
  back.frames.push_back(Panel(545, 150, Rgb565(40, 60, 40), Rgb565(200, 200, 120)));   // explanation board
  back.frames.push_back(Panel(16, 150, Rgb565(160, 120, 60), Rgb565(220, 180, 100)));  // handle
  back.frames.push_back(Panel(630, 20, Rgb565(60, 120, 200), kFrameColour));           // effect bar
  back.frames.push_back(Panel(630, 20, Rgb565(90, 160, 240), kFrameColour));
  // Event, exit, help, main menu; three looks each.
  SpriteAnimationSpec buttons{"LobbyButton", "", 0, {}};
  Append(buttons.frames, ButtonLooks(73, 33, Rgb565(180, 120, 40), "이벤트"));
  Append(buttons.frames, ButtonLooks(64, 30, Rgb565(170, 50, 50), "종료"));
  Append(buttons.frames, ButtonLooks(64, 33, Rgb565(60, 120, 170), "도움말"));
  Append(buttons.frames, ButtonLooks(73, 30, Rgb565(40, 150, 70), "메인 메뉴"));
  SpriteSetWriter set;
  set.Add(std::move(back));
  set.Add(std::move(buttons));
  return set.Write(".\\Picdata\\Interface\\Lobby");
}

bool WriteStrategyRoom() {
  SpriteAnimationSpec back{"StrategyBack", "", 0, {}};
  // The chat list, the palette's row of cells and the chat line's place.
  Picture room = Background(Rgb565(40, 40, 60), {{10, 92, 368, 545}, {27, 553, 527, 574}});
  static const std::uint16_t kCells[16] = {
      Rgb565(255, 0, 0),  Rgb565(255, 0, 255), Rgb565(25, 25, 255), Rgb565(0, 255, 255),
      Rgb565(0, 255, 0),  Rgb565(255, 255, 0), Rgb565(220, 96, 0),  Rgb565(255, 255, 255),
      Rgb565(196, 0, 38), Rgb565(197, 0, 103), Rgb565(28, 11, 90),  Rgb565(0, 160, 221),
      Rgb565(0, 135, 64), Rgb565(255, 174, 0), Rgb565(103, 45, 1),  Rgb565(8, 8, 8)};
  for (int i = 0; i < 16; ++i) {
    const int x = 652 + (i % 8) * 17, y = 398 + (i / 8) * 17;
    room.Fill(x + 1, y + 1, x + 16, y + 16, kCells[i]);
  }
  // The exit button's normal look is the background's; its other two are frames.
  constexpr const char* kExit = "나가기";
  constexpr int kLabelHeight = 14;
  DrawLabel(room, RECT{592, 534, 798, 569}, kExit, RGB(230, 230, 230), kLabelHeight);
  back.frames.push_back(std::move(room));
  back.frames.push_back(Panel(368, 289, Rgb565(235, 235, 225), Rgb565(120, 120, 120)));  // whiteboard
  SpriteAnimationSpec buttons{"StrategyButton", "", 0, {}};
  for (std::uint16_t face : {Rgb565(170, 50, 50), Rgb565(220, 80, 80)}) {  // exit: hovered, pressed
    Picture exit = Panel(206, 35, face, Rgb565(250, 250, 250));
    DrawLabel(exit, kExit, RGB(255, 255, 160), kLabelHeight);
    buttons.frames.push_back(std::move(exit));
  }
  // Brush, line, eraser, take the pen: one syllable each.
  const struct {
    std::uint16_t face;
    const char* label;
  } kTools[] = {{Rgb565(60, 160, 220), "붓"},
                {Rgb565(60, 200, 120), "선"},
                {Rgb565(220, 200, 80), "지"},
                {Rgb565(200, 120, 200), "펜"}};
  for (const auto& tool : kTools) {
    Picture p = Panel(21, 20, tool.face, Rgb565(250, 250, 250));
    DrawLabel(p, tool.label, RGB(20, 20, 40), 12);
    buttons.frames.push_back(std::move(p));
  }
  Picture clear = Panel(84, 16, Rgb565(200, 80, 40), Rgb565(250, 250, 250));
  DrawLabel(clear, "모두 지우기", RGB(255, 255, 230), 12);
  buttons.frames.push_back(std::move(clear));
  SpriteAnimationSpec chat{"StrategyChat", "", 0, {}};
  for (int unused = 0; unused < 3; ++unused) chat.frames.push_back(Panel(4, 4, kFrameColour, kFrameColour));
  chat.frames.push_back(Panel(18, 30, Rgb565(120, 140, 180), Rgb565(230, 230, 250)));  // thumb
  chat.frames.push_back(Panel(17, 9, Rgb565(230, 230, 120), Rgb565(250, 250, 250)));   // top arrow
  chat.frames.push_back(Panel(17, 9, Rgb565(230, 230, 120), Rgb565(250, 250, 250)));   // bottom arrow
  SpriteSetWriter set;
  set.Add(std::move(back));
  set.Add(std::move(buttons));
  set.Add(std::move(chat));
  return set.Write(".\\Picdata\\Interface\\StrategyRoom");
}

bool WriteBoard() {
  constexpr int kLabelHeight = 14;
  constexpr const char* kBack = "메인 메뉴";
  SpriteAnimationSpec bbs{"BBS", "", 0, {}};
  // The back button's normal look is the background's; hovered and pressed follow.
  Picture back = Background(Rgb565(50, 40, 70), {{43, 95, 767, 365}, {611, 535, 765, 570}});
  DrawLabel(back, RECT{611, 535, 765, 570}, kBack, RGB(230, 230, 230), kLabelHeight);
  bbs.frames.push_back(std::move(back));
  for (std::uint16_t face : {Rgb565(60, 120, 200), Rgb565(90, 160, 240)}) {
    Picture button = Panel(154, 35, face, Rgb565(250, 250, 250));
    DrawLabel(button, kBack, RGB(255, 255, 160), kLabelHeight);
    bbs.frames.push_back(std::move(button));
  }
  SpriteSetWriter set;
  set.Add(std::move(bbs));
  return set.Write(".\\Picdata\\Interface\\BBS");
}

bool WriteSignUp() {
  SpriteAnimationSpec back{"NewUserBack", "", 0, {}};
  back.frames.push_back(Background(Rgb565(30, 60, 70), {}));
  for (int logo = 0; logo < 3; ++logo) {
    back.frames.push_back(Panel(300, 60, Rgb565(40 + 60 * logo, 90, 140), Rgb565(240, 240, 240)));
  }
  back.frames.push_back(Panel(4, 4, kFrameColour, kFrameColour));  // not used
  Picture form = Panel(400, 170, kPanelColour, kFrameColour);      // the form's panel
  for (int row = 0; row < 9; ++row) form.Frame(186, 1 + row * 20, 390, 20 + row * 20, Rgb565(70, 90, 120));
  back.frames.push_back(std::move(form));
  back.frames.push_back(Panel(560, 200, Rgb565(25, 45, 55), kFrameColour));            // scan frame
  back.frames.push_back(Panel(200, 4, Rgb565(120, 230, 230), Rgb565(120, 230, 230)));  // scan bar
  back.frames.push_back(Panel(20, 100, Rgb565(160, 120, 60), Rgb565(220, 180, 100)));  // handle
  SpriteAnimationSpec buttons{"NewUserButton", "", 0, {}};
  Append(buttons.frames, ButtonLooks(107, 31, Rgb565(40, 150, 70), "확인"));
  Append(buttons.frames, ButtonLooks(107, 31, Rgb565(170, 50, 50), "취소"));
  SpriteSetWriter set;
  set.Add(std::move(back));
  set.Add(std::move(buttons));
  return set.Write(".\\Picdata\\Interface\\NewUser");
}

bool WriteIdCheck() {
  SpriteAnimationSpec ssn{"SSN", "", 0, {}};
  Picture p = Background(Rgb565(30, 60, 70), {{100, 150, 500, 300}});
  p.Frame(172, 199, 287, 220, kFrameColour);  // the first part
  p.Fill(295, 208, 304, 211, kFrameColour);   // the dash
  p.Frame(310, 199, 425, 220, kFrameColour);  // the second part
  ssn.frames.push_back(std::move(p));
  SpriteSetWriter set;
  set.Add(std::move(ssn));
  return set.Write(".\\Picdata\\Interface\\SSN_REG");
}

bool WriteSocialScreens() {
  return WriteLobby() && WriteStrategyRoom() && WriteBoard() && WriteSignUp() && WriteIdCheck();
}

const bool registered = RegisterDataWriter("social screen pictures", 10, &WriteSocialScreens);

}  // namespace
}  // namespace datamaker
