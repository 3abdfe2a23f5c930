// Pictures of the weapon store, the bank, the casino hall and the mission
// room: panels and buttons in the places where the screens hit-test them,
// in colours that tell them apart, and the mission room's light loop.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"
#include "platform/system.h"

namespace datamaker {
namespace {

constexpr std::uint16_t kEdge = Rgb565(220, 220, 235);
constexpr std::uint16_t kLit = Rgb565(255, 230, 90);
constexpr std::uint16_t kPressed = Rgb565(255, 140, 40);

// A filled box with a light edge.
Picture Box(int w, int h, std::uint16_t face, std::uint16_t edge = kEdge) {
  Picture p(w, h);
  p.Fill(0, 0, w, h, face);
  p.Frame(0, 0, w, h, edge);
  return p;
}
// Only an outline: a highlight drawn over a button.
Picture Outline(int w, int h, std::uint16_t colour) {
  Picture p(w, h);
  p.Frame(0, 0, w, h, colour);
  p.Frame(1, 1, w - 1, h - 1, colour);
  return p;
}
// A screen background with outlined areas (absolute rectangles).
Picture Background(std::uint16_t face, const std::vector<RECT>& areas, std::uint16_t area) {
  Picture p(800, 600);
  p.Fill(0, 0, 800, 600, face);
  for (int y = 0; y < 600; y += 40) p.Fill(0, y, 800, y + 1, Rgb565(60, 60, 70));
  for (const RECT& r : areas) {
    p.Fill(r.left, r.top, r.right, r.bottom, area);
    p.Frame(r.left, r.top, r.right, r.bottom, kEdge);
  }
  return p;
}
// An arrow, pointing up (dir -1), down (1), left (-2) or right (2).
Picture Arrow(int w, int h, int dir, std::uint16_t colour) {
  Picture p(w, h);
  const bool vertical = dir == 1 || dir == -1;
  const int length = vertical ? h : w, across = vertical ? w : h;
  for (int i = 0; i < length; ++i) {
    const int step = dir > 0 ? i : length - 1 - i;
    const int half = step * across / (2 * length);
    const int c = across / 2;
    if (vertical) p.Fill(c - half, i, c + half + 1, i + 1, colour);
    else p.Fill(i, c - half, i + 1, c + half + 1, colour);
  }
  return p;
}

SpriteAnimationSpec Animation(const char* key, std::vector<Picture> frames) {
  return SpriteAnimationSpec{key, "", 0, std::move(frames)};
}

// ---- Weapon store -----------------------------------------------------------------

bool WriteWeaponStore() {
  const std::uint16_t face = Rgb565(40, 48, 64), list = Rgb565(24, 30, 40);
  std::vector<Picture> back;
  back.push_back(Background(face,
                            {{71, 104, 177, 374},
                             {621, 104, 727, 374},
                             {185, 113, 395, 345},
                             {400, 110, 615, 345},
                             {640, 405, 735, 428}},
                            list));
  back.push_back(Box(210, 232, Rgb565(50, 70, 110)));  // parts back panel
  back.push_back(Box(210, 232, Rgb565(110, 60, 50)));  // weapon back panel
  back.push_back(Outline(104, 32, kLit));              // selection marker
  std::vector<Picture> controls;
  auto pair = [&](int w, int h, std::uint16_t colour, int arrow) {
    for (std::uint16_t edge : {kEdge, kPressed}) {
      Picture p = Box(w, h, colour, edge);
      // Page buttons carry a bar on the side they page to.
      if (arrow != 0) p.Fill(w / 2 - 12, arrow < 0 ? 4 : h - 7, w / 2 + 12, arrow < 0 ? 7 : h - 4, kEdge);
      controls.push_back(std::move(p));
    }
  };
  pair(206, 35, Rgb565(120, 40, 40), 0);   // exit
  pair(106, 22, Rgb565(60, 90, 130), -1);  // shop page up
  pair(106, 26, Rgb565(60, 90, 130), 1);   // shop page down
  pair(106, 23, Rgb565(60, 130, 90), -1);  // own page up
  pair(106, 26, Rgb565(60, 130, 90), 1);   // own page down
  pair(109, 24, Rgb565(40, 140, 60), 0);   // buy
  pair(109, 24, Rgb565(170, 120, 30), 0);  // sell
  SpriteSetWriter set;
  set.Add(Animation("WS_Back", std::move(back)));
  set.Add(Animation("WS_Control", std::move(controls)));
  return set.Write(".\\Picdata\\Interface\\WeaponStore");
}

// ---- Bank ------------------------------------------------------------------------------

bool WriteBank() {
  const std::uint16_t face = Rgb565(30, 56, 48);
  std::vector<Picture> back;
  back.push_back(Background(face, {}, face));
  // Sub screens of the menu, the ore sale, the deposit and the withdrawal,
  // with the slider bars where the screen draws them.
  const std::uint16_t subColours[4] = {Rgb565(40, 70, 60), Rgb565(70, 60, 30), Rgb565(40, 60, 90),
                                       Rgb565(80, 45, 60)};
  for (int mode = 0; mode < 4; ++mode) {
    Picture p = Box(560, 270, subColours[mode]);
    if (mode == 1) p.Fill(373 - 188, 214 - 86, 428 - 188, 230 - 86, Rgb565(20, 20, 20));
    if (mode >= 2) p.Fill(335 - 188, 241 - 86, 578 - 188, 257 - 86, Rgb565(20, 20, 20));
    if (mode >= 1) {
      p.Frame(338 - 188, 312 - 86, 445 - 188, 342 - 86, kEdge);
      p.Frame(518 - 188, 312 - 86, 625 - 188, 342 - 86, kEdge);
    }
    back.push_back(std::move(p));
  }
  for (int i = 0; i < 3; ++i) back.push_back(Box(230, 90, Rgb565(60 + 40 * i, 60, 90)));  // explanations
  back.push_back(Box(180, 34, Rgb565(20, 30, 30)));                                       // money viewer
  std::vector<Picture> buttons;
  const std::uint16_t menuColours[3] = {Rgb565(150, 120, 40), Rgb565(40, 110, 160), Rgb565(160, 60, 90)};
  for (std::uint16_t colour : menuColours) {
    buttons.push_back(Box(167, 37, colour));
    buttons.push_back(Box(167, 37, colour, kLit));
    buttons.push_back(Box(167, 37, colour, kPressed));
  }
  struct Button {
    int w, h;
    std::uint16_t colour;
  };
  // Exit, Cancel, OK: normal and pressed.
  for (Button b : {Button{207, 36, Rgb565(120, 40, 40)}, Button{108, 31, Rgb565(150, 50, 50)},
                   Button{108, 31, Rgb565(40, 140, 60)}}) {
    buttons.push_back(Box(b.w, b.h, b.colour));
    buttons.push_back(Box(b.w, b.h, b.colour, kPressed));
  }
  buttons.push_back(Arrow(11, 17, -2, kLit));             // left arrow
  buttons.push_back(Arrow(11, 17, 2, kLit));              // right arrow
  buttons.push_back(Box(10, 17, Rgb565(230, 230, 230)));  // knob
  SpriteSetWriter set;
  set.Add(Animation("BankBack", std::move(back)));
  set.Add(Animation("BankButton", std::move(buttons)));
  return set.Write(".\\Picdata\\Interface\\Bank");
}

// ---- Casino hall -----------------------------------------------------------------------

bool WriteCasino() {
  std::vector<Picture> back;
  back.push_back(Background(Rgb565(50, 20, 50), {}, 0));
  Picture welcome = Box(420, 40, Rgb565(200, 40, 120));
  DrawLabel(welcome, "카지노에 오신 것을 환영합니다", RGB(255, 240, 200), 20);
  back.push_back(std::move(welcome));
  struct Sign {
    int w, h;
  };
  for (Sign s : {Sign{640, 6}, Sign{640, 6}, Sign{6, 540}, Sign{6, 540}}) {
    for (int f = 0; f < 8; ++f) {
      Picture p(s.w, s.h);
      const int along = s.w > s.h ? s.w : s.h;
      for (int i = f * 8; i < along; i += 64) {
        if (s.w > s.h) p.Fill(i, 0, i + 24, s.h, Rgb565(255, 60 + 20 * f, 200));
        else p.Fill(0, i, s.w, i + 24, Rgb565(255, 60 + 20 * f, 200));
      }
      back.push_back(std::move(p));
    }
  }
  // The games' buttons, each with its lit label drawn over its middle, and the exit.
  struct Game {
    std::uint16_t colour;
    const char* label;
  };
  std::vector<Picture> buttons;
  for (Game game : {Game{Rgb565(60, 130, 200), "팜팜"}, Game{Rgb565(200, 160, 40), "슬롯"},
                    Game{Rgb565(200, 60, 60), "룰렛"}}) {
    Picture button = Box(361, 80, game.colour);
    DrawLabel(button, game.label, RGB(255, 255, 255), 28);
    buttons.push_back(std::move(button));
    Picture lit = Box(170, 40, Rgb565(255, 255, 160));
    DrawLabel(lit, game.label, RGB(90, 40, 0), 28);
    buttons.push_back(std::move(lit));
  }
  for (bool lit : {false, true}) {
    Picture exit = lit ? Box(160, 35, Rgb565(220, 80, 80), kLit) : Box(160, 35, Rgb565(120, 40, 40));
    DrawLabel(exit, "나가기", lit ? RGB(255, 255, 160) : RGB(230, 230, 230), 16);
    buttons.push_back(std::move(exit));
  }
  Picture coin(40, 40);
  coin.Ellipse(20, 20, 18, 18, Rgb565(250, 210, 40));
  coin.Ellipse(20, 20, 12, 12, Rgb565(220, 170, 20));
  buttons.push_back(std::move(coin));
  SpriteSetWriter set;
  set.Add(Animation("CasinoBack", std::move(back)));
  set.Add(Animation("CasinoButton", std::move(buttons)));
  return set.Write(".\\Picdata\\Interface");
}

// ---- Mission room ----------------------------------------------------------------------

bool WriteMission() {
  const std::uint16_t panel = Rgb565(20, 40, 60);
  std::vector<Picture> background;
  background.push_back(
      Background(Rgb565(24, 32, 44), {{39, 120, 196, 144}, {39, 298, 196, 321}}, Rgb565(50, 70, 100)));
  background.push_back(Outline(728, 480, Rgb565(90, 130, 170)));  // frame overlay
  background.push_back(Arrow(8, 20, 2, kLit));                    // selector, phase 0
  background.push_back(Arrow(8, 20, 2, kPressed));                // selector, phase 1
  background.push_back(Box(7, 20, Rgb565(120, 220, 255)));        // light-bar segment
  std::vector<Picture> menuSelect, intro;
  for (int i = 0; i < 7; ++i) menuSelect.push_back(Box(20 + 10 * i, 20, Rgb565(60, 100 + 20 * i, 200)));
  for (int i = 0; i < 6; ++i) intro.push_back(Box(100 + 20 * i, 30, Rgb565(200, 200 - 25 * i, 80)));
  std::vector<Picture> buttons;
  buttons.push_back(Arrow(32, 19, -1, kLit));  // list up
  buttons.push_back(Arrow(32, 19, 1, kLit));   // list down
  buttons.push_back(Outline(101, 24, kLit));   // solo mode
  buttons.push_back(Outline(101, 24, kLit));   // (multi mission)
  buttons.push_back(Outline(101, 24, kLit));   // match mode
  buttons.push_back(Box(198, 35, Rgb565(120, 40, 40)));
  buttons.push_back(Box(198, 35, Rgb565(120, 40, 40), kPressed));
  std::vector<Picture> single;
  Picture soloPanel = Box(450, 225, panel);
  soloPanel.Frame(57, 184, 166, 212, kEdge);  // start button
  soloPanel.Frame(250, 20, 437, 222, kEdge);  // description
  single.push_back(std::move(soloPanel));
  single.push_back(Box(211, 20, Rgb565(60, 80, 40)));  // selected row
  single.push_back(Outline(109, 28, kLit));            // start highlight
  std::vector<Picture> matchList;
  Picture listPanel = Box(430, 215, panel);
  listPanel.Frame(88, 183, 196, 213, kEdge);   // join
  listPanel.Frame(243, 183, 351, 213, kEdge);  // new room
  matchList.push_back(std::move(listPanel));
  matchList.push_back(Outline(108, 30, kLit));
  matchList.push_back(Outline(108, 30, kLit));
  matchList.push_back(Box(306, 20, Rgb565(60, 80, 40)));
  std::vector<Picture> matchNew;
  Picture form = Box(400, 195, panel);
  form.Fill(96, 2, 394, 22, Rgb565(10, 10, 10));  // title line
  matchNew.push_back(std::move(form));
  matchNew.push_back(Box(74, 22, Rgb565(60, 140, 200)));  // standard chosen
  matchNew.push_back(Box(74, 22, Rgb565(200, 140, 60)));  // free chosen
  matchNew.push_back(Outline(107, 28, kLit));
  matchNew.push_back(Outline(107, 28, kLit));
  matchNew.push_back(Arrow(15, 8, -1, kLit));
  matchNew.push_back(Arrow(15, 8, 1, kLit));
  matchNew.push_back(Box(100, 20, Rgb565(200, 60, 60)));   // no title
  matchNew.push_back(Box(100, 20, Rgb565(200, 120, 60)));  // no stake
  std::vector<Picture> matchWait;
  matchWait.push_back(Box(400, 195, panel));
  matchWait.push_back(Outline(104, 24, kLit));
  matchWait.push_back(Outline(104, 24, kLit));
  matchWait.push_back(Box(200, 30, Rgb565(180, 160, 40)));  // waiting or refused
  matchWait.push_back(Box(200, 30, Rgb565(40, 40, 40)));    // (unused)
  matchWait.push_back(Box(200, 30, Rgb565(160, 50, 50)));   // room closed
  SpriteSetWriter set;
  set.Add(Animation("Background", std::move(background)));
  set.Add(Animation("Menu_Select_Ani", std::move(menuSelect)));
  set.Add(Animation("Intro_Ani", std::move(intro)));
  set.Add(Animation("Button", std::move(buttons)));
  set.Add(Animation("Single", std::move(single)));
  set.Add(Animation("Match_List", std::move(matchList)));
  set.Add(Animation("Match_New", std::move(matchNew)));
  set.Add(Animation("Match_Wait", std::move(matchWait)));
  return set.Write(".\\Picdata\\Interface\\Mission");
}

// The mission room's light loop, a copy of the button tone.
bool WriteMissionLight() {
  std::vector<BYTE> tone;
  return plat::ReadWholeFile(".\\Sound\\button on.wav", &tone) &&
         WriteGameFile(".\\Sound\\MIssionLight.wav", tone);
}

const bool registeredStore = RegisterDataWriter("weapon store pictures", 20, &WriteWeaponStore);
const bool registeredBank = RegisterDataWriter("bank pictures", 20, &WriteBank);
const bool registeredCasino = RegisterDataWriter("casino pictures", 20, &WriteCasino);
const bool registeredMission = RegisterDataWriter("mission room pictures", 20, &WriteMission);
const bool registeredLight = RegisterDataWriter("mission light loop", 40, &WriteMissionLight);

}  // namespace
}  // namespace datamaker
