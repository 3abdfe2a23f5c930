// Pictures of the weapon store, the bank, the casino hall and the mission
// room: panels and buttons in the places where the screens hit-test them,
// in colours that tell them apart, and the mission room's light loop.
#include <initializer_list>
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
    const int step = dir > 0 ? length - 1 - i : i;  // the tip's end is narrowest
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

// ---- Labels and buttons --------------------------------------------------------------

constexpr COLORREF kLabel = RGB(230, 230, 230);
constexpr COLORREF kLitLabel = RGB(255, 255, 160);
constexpr COLORREF kCaption = RGB(250, 220, 120);
constexpr COLORREF kNote = RGB(200, 220, 230);

// A rectangle of the screen moved into a picture placed at (x, y).
RECT Relative(RECT r, int x, int y) { return RECT{r.left - x, r.top - y, r.right - x, r.bottom - y}; }

// A button face drawn into a bigger picture: its normal look, labelled.
void ButtonFace(Picture& p, RECT r, std::uint16_t face, const char* label, int height = 14) {
  p.Fill(r.left, r.top, r.right, r.bottom, face);
  p.Frame(r.left, r.top, r.right, r.bottom, kEdge);
  DrawLabel(p, r, label, kLabel, height);
}

// A button's own picture: its face and label, lit or pressed.
Picture LabelledButton(int w, int h, std::uint16_t face, std::uint16_t edge, const char* label, bool lit,
                       int height = 14) {
  Picture p = Box(w, h, face, edge);
  if (edge != kEdge) p.Frame(1, 1, w - 1, h - 1, edge);
  DrawLabel(p, label, lit ? kLitLabel : kLabel, height);
  return p;
}

// ---- Weapon store -----------------------------------------------------------------

// The store's buttons, in the order of its control frames (normal and
// pressed each), with where the screen places them.
struct StoreButton {
  RECT rect;
  std::uint16_t colour;
  const char* label;
};

bool WriteWeaponStore() {
  const std::uint16_t face = Rgb565(40, 48, 64), list = Rgb565(24, 30, 40);
  const StoreButton kStoreButtons[] = {
      {{592, 534, 798, 569}, Rgb565(120, 40, 40), "나가기"},
      {{71, 104, 177, 126}, Rgb565(60, 90, 130), "이전 쪽"},
      {{71, 348, 177, 374}, Rgb565(60, 90, 130), "다음 쪽"},
      {{621, 104, 727, 127}, Rgb565(60, 130, 90), "이전 쪽"},
      {{621, 348, 727, 374}, Rgb565(60, 130, 90), "다음 쪽"},
      {{287, 355, 396, 379}, Rgb565(40, 140, 60), "사기"},
      {{401, 355, 510, 379}, Rgb565(170, 120, 30), "팔기"},
  };
  std::vector<Picture> back;
  // The buttons' normal looks are the background's: the screen draws a
  // button only under the cursor.
  Picture screen = Background(face,
                              {{71, 104, 177, 374},
                               {621, 104, 727, 374},
                               {185, 113, 395, 345},
                               {400, 110, 615, 345},
                               {640, 405, 735, 428}},
                              list);
  DrawTextLine(screen, 20, 20, "무기 상점", kCaption, 24, true);
  DrawLabel(screen, RECT{71, 80, 177, 102}, "상점 물건", kNote, 14);
  DrawLabel(screen, RECT{621, 80, 727, 102}, "내 물건", kNote, 14);
  DrawTextLine(screen, 586, 410, "소지금", kNote, 13, true);
  for (const StoreButton& b : kStoreButtons) ButtonFace(screen, b.rect, b.colour, b.label, 13);
  back.push_back(std::move(screen));
  back.push_back(Box(210, 232, Rgb565(50, 70, 110)));  // parts back panel
  back.push_back(Box(210, 232, Rgb565(110, 60, 50)));  // weapon back panel
  back.push_back(Outline(104, 32, kLit));              // selection marker
  std::vector<Picture> controls;
  for (const StoreButton& b : kStoreButtons) {
    const int w = b.rect.right - b.rect.left, h = b.rect.bottom - b.rect.top;
    controls.push_back(LabelledButton(w, h, b.colour, kLit, b.label, true, 13));
    controls.push_back(LabelledButton(w, h, b.colour, kPressed, b.label, true, 13));
  }
  SpriteSetWriter set;
  set.Add(Animation("WS_Back", std::move(back)));
  set.Add(Animation("WS_Control", std::move(controls)));
  return set.Write(".\\Picdata\\Interface\\WeaponStore");
}

// ---- Bank ------------------------------------------------------------------------------

// Where the bank's screen puts its sub screens (the trades' figures, arrows
// and buttons are given in screen pixels below).
constexpr int kSubX = 188, kSubY = 86;
// Wide enough for the exchange rate that the ore sale writes at (733, 123).
constexpr int kSubWidth = 590, kSubHeight = 270;
constexpr RECT kBankExit{592, 534, 799, 570}, kBankOk{338, 312, 446, 343}, kBankCancel{518, 312, 626, 343};
constexpr std::uint16_t kExitFace = Rgb565(120, 40, 40), kOkFace = Rgb565(40, 140, 60),
                        kCancelFace = Rgb565(150, 50, 50), kTrough = Rgb565(20, 20, 20);

// An arrow drawn into a picture, dim: the screen draws the lit one over it
// while the cursor is on it.
void PutArrow(Picture& p, int x, int y, int w, int h, int dir) {
  const Picture arrow = Arrow(w, h, dir, Rgb565(150, 150, 120));
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      if (arrow.At(px, py) != 0) p.Set(x + px, y + py, arrow.At(px, py));
}

void TextAt(Picture& p, RECT screenRect, const char* text, COLORREF colour, int height = 13) {
  const RECT r = Relative(screenRect, kSubX, kSubY);
  DrawTextLine(p, r.left, r.top, text, colour, height, false);
}

Picture BankSubScreen(int mode, std::uint16_t face) {
  Picture p = Box(kSubWidth, kSubHeight, face);
  static const char* const kTitles[] = {"은행", "광석 판매", "입금", "출금"};
  DrawTextLine(p, 14, 10, kTitles[mode], kCaption, 20, true);
  if (mode == 0) {
    DrawTextLine(p, 14, 48, "왼쪽의 메뉴에서 거래를 고르십시오.", kNote, 14, false);
    DrawTextLine(p, 14, 70, "메뉴 위에 마우스를 올리면 설명이 나옵니다.", kNote, 14, false);
    return p;
  }
  if (mode == 1) {
    // The exchange rate in a box of its own, the ore row and the sale row.
    const RECT rate = Relative(RECT{726, 118, 772, 143}, kSubX, kSubY);
    p.Fill(rate.left, rate.top, rate.right, rate.bottom, kTrough);
    p.Frame(rate.left, rate.top, rate.right, rate.bottom, kEdge);
    TextAt(p, RECT{660, 124, 724, 140}, "교환 비율", kNote);
    const RECT kind = Relative(RECT{371, 185, 479, 205}, kSubX, kSubY);
    p.Fill(kind.left, kind.top, kind.right, kind.bottom, kTrough);
    DrawLabel(p, kind, "광석", kNote, 13);
    TextAt(p, RECT{270, 188, 350, 204}, "종류", kNote);
    TextAt(p, RECT{270, 214, 350, 230}, "판매량", kNote);
    TextAt(p, RECT{566, 214, 660, 230}, "남은 광석", kNote);
    TextAt(p, RECT{570, 241, 660, 257}, "받는 돈", kNote);
    p.Fill(373 - kSubX, 214 - kSubY, 428 - kSubX, 230 - kSubY, kTrough);
    PutArrow(p, 358 - kSubX, 185 - kSubY, 11, 17, -2);
    PutArrow(p, 481 - kSubX, 185 - kSubY, 11, 17, 2);
    PutArrow(p, 358 - kSubX, 213 - kSubY, 11, 17, -2);
    PutArrow(p, 481 - kSubX, 213 - kSubY, 11, 17, 2);
  } else {
    // The figures of the trade in troughs of their own.
    for (RECT figure : {RECT{356, 209, 431, 227}, RECT{529, 209, 618, 227}}) {
      const RECT r = Relative(figure, kSubX, kSubY);
      p.Fill(r.left, r.top, r.right, r.bottom, kTrough);
    }
    TextAt(p, RECT{262, 211, 354, 225}, mode == 2 ? "남는 소지금" : "남는 잔액", kNote);
    TextAt(p, RECT{470, 211, 528, 225}, mode == 2 ? "입금액" : "출금액", kNote);
    p.Fill(335 - kSubX, 241 - kSubY, 578 - kSubX, 257 - kSubY, kTrough);
    PutArrow(p, 320 - kSubX, 239 - kSubY, 11, 17, -2);
    PutArrow(p, 634 - kSubX, 239 - kSubY, 11, 17, 2);
  }
  // OK and Cancel: the screen draws them lit only under the cursor.
  ButtonFace(p, Relative(kBankOk, kSubX, kSubY), kOkFace, "확인");
  ButtonFace(p, Relative(kBankCancel, kSubX, kSubY), kCancelFace, "취소");
  return p;
}

bool WriteBank() {
  const std::uint16_t face = Rgb565(30, 56, 48);
  std::vector<Picture> back;
  // The exit's normal look is the background's: the screen draws the button
  // only under the cursor.
  Picture screen = Background(face, {}, face);
  DrawTextLine(screen, 20, 40, "은행", kCaption, 24, true);
  ButtonFace(screen, kBankExit, kExitFace, "나가기", 16);
  back.push_back(std::move(screen));
  // Sub screens of the menu, the ore sale, the deposit and the withdrawal.
  const std::uint16_t subColours[4] = {Rgb565(40, 70, 60), Rgb565(70, 60, 30), Rgb565(40, 60, 90),
                                       Rgb565(80, 45, 60)};
  for (int mode = 0; mode < 4; ++mode) back.push_back(BankSubScreen(mode, subColours[mode]));
  // What each menu button does, shown while the cursor is on it.
  static const char* const kExplanations[3][2] = {
      {"광석을 팔아 받은 돈을", "은행 계좌에 넣습니다."},
      {"가진 돈을", "은행 계좌에 맡깁니다."},
      {"은행 계좌의 돈을", "찾아서 가집니다."},
  };
  for (int i = 0; i < 3; ++i) {
    Picture panel = Box(230, 90, Rgb565(60 + 40 * i, 60, 90));
    DrawTextLine(panel, 14, 22, kExplanations[i][0], kNote, 15, false);
    DrawTextLine(panel, 14, 48, kExplanations[i][1], kNote, 15, false);
    back.push_back(std::move(panel));
  }
  // The money viewer: the screen writes the money on hand from x + 98.
  Picture viewer = Box(180, 34, Rgb565(20, 30, 30));
  DrawTextLine(viewer, 8, 9, "소지금", kNote, 14, true);
  back.push_back(std::move(viewer));
  std::vector<Picture> buttons;
  const struct {
    std::uint16_t colour;
    const char* label;
  } kMenu[3] = {
      {Rgb565(150, 120, 40), "광석 판매"}, {Rgb565(40, 110, 160), "입금"}, {Rgb565(160, 60, 90), "출금"}};
  for (const auto& menu : kMenu) {
    buttons.push_back(LabelledButton(167, 37, menu.colour, kEdge, menu.label, false, 16));
    buttons.push_back(LabelledButton(167, 37, menu.colour, kLit, menu.label, true, 16));
    buttons.push_back(LabelledButton(167, 37, menu.colour, kPressed, menu.label, true, 16));
  }
  // Exit, Cancel, OK: lit and pressed, as the screen draws them under the cursor.
  const struct {
    int w, h;
    std::uint16_t colour;
    const char* label;
  } kButtons[3] = {
      {207, 36, kExitFace, "나가기"}, {108, 31, kCancelFace, "취소"}, {108, 31, kOkFace, "확인"}};
  for (const auto& b : kButtons) {
    buttons.push_back(LabelledButton(b.w, b.h, b.colour, kLit, b.label, true, b.w > 200 ? 16 : 14));
    buttons.push_back(LabelledButton(b.w, b.h, b.colour, kPressed, b.label, true, b.w > 200 ? 16 : 14));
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

// A panel of the mission room placed at (x, y): the button faces and labels
// of its rectangles given in screen pixels (the screen draws only a lit
// outline over a button under the cursor).
struct PanelButton {
  RECT rect;
  const char* label;
};
Picture MissionPanel(int w, int h, int x, int y, std::initializer_list<PanelButton> buttons) {
  Picture p = Box(w, h, Rgb565(20, 40, 60));
  for (const PanelButton& b : buttons)
    ButtonFace(p, Relative(b.rect, x, y), Rgb565(50, 70, 100), b.label, 13);
  return p;
}
void PanelText(Picture& p, int x, int y, RECT screenRect, const char* text) {
  const RECT r = Relative(screenRect, x, y);
  DrawTextLine(p, r.left, r.top, text, kNote, 13, false);
}
// A notice picture with its text.
Picture Notice(int w, int h, std::uint16_t face, const char* text) {
  Picture p = Box(w, h, face);
  DrawLabel(p, text, kLabel, 12);
  return p;
}

bool WriteMission() {
  std::vector<Picture> background;
  // The exit's normal look is the background's; the screen draws the
  // button itself only under the cursor.
  Picture screen =
      Background(Rgb565(24, 32, 44), {{39, 120, 196, 144}, {39, 298, 196, 321}}, Rgb565(50, 70, 100));
  DrawTextLine(screen, 40, 30, "미션 룸", kCaption, 24, true);
  DrawLabel(screen, RECT{95, 120, 196, 144}, "솔로 미션", kLabel, 14);
  DrawLabel(screen, RECT{95, 298, 196, 321}, "대전", kLabel, 14);
  ButtonFace(screen, RECT{592, 535, 790, 570}, Rgb565(120, 40, 40), "나가기", 16);
  background.push_back(std::move(screen));
  // The frame overlay ends above the exit button and the chat line.
  background.push_back(Outline(728, 456, Rgb565(90, 130, 170)));
  background.push_back(Arrow(8, 20, 2, kLit));              // selector, phase 0
  background.push_back(Arrow(8, 20, 2, kPressed));          // selector, phase 1
  background.push_back(Box(7, 20, Rgb565(120, 220, 255)));  // light-bar segment
  std::vector<Picture> menuSelect, intro;
  for (int i = 0; i < 7; ++i) menuSelect.push_back(Box(20 + 10 * i, 20, Rgb565(60, 100 + 20 * i, 200)));
  for (int i = 0; i < 6; ++i) intro.push_back(Box(100 + 20 * i, 30, Rgb565(200, 200 - 25 * i, 80)));
  std::vector<Picture> buttons;
  buttons.push_back(Arrow(32, 19, -1, kLit));  // list up
  buttons.push_back(Arrow(32, 19, 1, kLit));   // list down
  buttons.push_back(Outline(101, 24, kLit));   // solo mode
  buttons.push_back(Outline(101, 24, kLit));   // (multi mission)
  buttons.push_back(Outline(101, 24, kLit));   // match mode
  buttons.push_back(LabelledButton(198, 35, Rgb565(120, 40, 40), kLit, "나가기", true, 16));
  buttons.push_back(LabelledButton(198, 35, Rgb565(120, 40, 40), kPressed, "나가기", true, 16));

  // The solo panel at (304, 124): the list with its arrows, the start
  // button and the description.
  std::vector<Picture> single;
  Picture soloPanel = MissionPanel(450, 225, 304, 124, {{{361, 308, 470, 336}, "시작"}});
  PanelText(soloPanel, 304, 124, RECT{312, 127, 398, 143}, "미션 목록");
  PanelText(soloPanel, 304, 124, RECT{558, 127, 740, 143}, "미션 설명");
  PutArrow(soloPanel, 400 - 304, 124 - 124, 32, 19, -1);
  PutArrow(soloPanel, 400 - 304, 274 - 124, 32, 19, 1);
  soloPanel.Frame(250, 20, 437, 222, kEdge);  // description
  single.push_back(std::move(soloPanel));
  // The selected row: light under the selection's purple text.
  const std::uint16_t selectedRow = Rgb565(215, 220, 195);
  single.push_back(Box(211, 20, selectedRow));
  single.push_back(Outline(109, 28, kLit));  // start highlight

  // The room list at (304, 124): column heads, arrows, join and new room.
  std::vector<Picture> matchList;
  Picture listPanel =
      MissionPanel(430, 215, 304, 124, {{{392, 307, 500, 337}, "참가"}, {{547, 307, 655, 337}, "방 만들기"}});
  PanelText(listPanel, 304, 124, RECT{316, 152, 500, 168}, "방 (방장)");
  PanelText(listPanel, 304, 124, RECT{640, 152, 682, 168}, "판돈");
  PanelText(listPanel, 304, 124, RECT{694, 152, 730, 168}, "종류");
  PutArrow(listPanel, 507 - 304, 0, 32, 19, -1);
  PutArrow(listPanel, 507 - 304, 274 - 124, 32, 19, 1);
  matchList.push_back(std::move(listPanel));
  matchList.push_back(Outline(108, 30, kLit));
  matchList.push_back(Outline(108, 30, kLit));
  matchList.push_back(Box(306, 20, selectedRow));

  // The new-room form at (329, 145): the title line, the stake with its
  // arrows and what is left, the kinds, cancel and create.
  std::vector<Picture> matchNew;
  Picture form = MissionPanel(400, 195, 329, 145,
                              {{{424, 221, 498, 243}, "표준"},
                               {{512, 221, 586, 243}, "자유"},
                               {{391, 307, 498, 335}, "취소"},
                               {{546, 307, 653, 335}, "만들기"}});
  form.Fill(96, 2, 394, 22, Rgb565(10, 10, 10));  // title line
  PanelText(form, 329, 145, RECT{336, 150, 420, 166}, "방 제목");
  PanelText(form, 329, 145, RECT{336, 187, 420, 203}, "판돈");
  PanelText(form, 329, 145, RECT{596, 187, 726, 203}, "남는 돈");
  PanelText(form, 329, 145, RECT{336, 225, 420, 241}, "종류");
  form.Fill(425 - 329, 184 - 145, 494 - 329, 203 - 145, Rgb565(10, 10, 10));
  form.Fill(521 - 329, 184 - 145, 590 - 329, 203 - 145, Rgb565(10, 10, 10));
  PutArrow(form, 498 - 329, 184 - 145, 15, 8, -1);
  PutArrow(form, 498 - 329, 197 - 145, 15, 8, 1);
  matchNew.push_back(std::move(form));
  matchNew.push_back(
      LabelledButton(74, 22, Rgb565(60, 140, 200), kLit, "표준", true, 13));  // standard chosen
  matchNew.push_back(LabelledButton(74, 22, Rgb565(200, 140, 60), kLit, "자유", true, 13));  // free chosen
  matchNew.push_back(Outline(107, 28, kLit));
  matchNew.push_back(Outline(107, 28, kLit));
  matchNew.push_back(Arrow(15, 8, -1, kLit));
  matchNew.push_back(Arrow(15, 8, 1, kLit));
  matchNew.push_back(Notice(100, 20, Rgb565(200, 60, 60), "제목이 없습니다"));
  matchNew.push_back(Notice(100, 20, Rgb565(200, 120, 60), "판돈이 없습니다"));

  // The waiting room at (329, 145): the two names, leave and start.
  std::vector<Picture> matchWait;
  Picture wait =
      MissionPanel(400, 195, 329, 145, {{{392, 309, 496, 333}, "나가기"}, {{547, 309, 651, 333}, "시작"}});
  PanelText(wait, 329, 145, RECT{333, 150, 365, 166}, "방장");
  PanelText(wait, 329, 145, RECT{333, 186, 365, 202}, "상대");
  matchWait.push_back(std::move(wait));
  matchWait.push_back(Outline(104, 24, kLit));
  matchWait.push_back(Outline(104, 24, kLit));
  matchWait.push_back(Notice(200, 30, Rgb565(150, 130, 30), "기다리는 중 (거절되면 나가기)"));
  matchWait.push_back(Box(200, 30, Rgb565(40, 40, 40)));  // (unused)
  matchWait.push_back(Notice(200, 30, Rgb565(160, 50, 50), "방이 닫혔습니다"));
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
