/*
 * Runs the part of the mission room that both modes share: setup and teardown, outgoing requests,
 * mouse input, drawing and leaving. Initialize binds the library entries and loads sprites and
 * missions before PlayIntro blocks for the opening animation. Mouse moves store a button code in
 * hovered_; the release acts on that code and the drawing code highlights it. mode_ sends input
 * and drawing to the solo or the match methods. Once leaving_ is set, received frames and button
 * releases are ignored.
 */
#include "MissionScreen.h"

#include <cstdio>
#include <cstring>

#include "common/SpriteSet.h"
#include "platform/system.h"
#include "tervalune/GameHostTable.h"
#include "tervalune/Messages.h"

namespace mission {

namespace {

constexpr int kLightLoop = 201;
constexpr DWORD kFlagsCopy = 0x1008000;

// Positions by mode: solo, match.
struct ModePlaces {
  POINT menuSelect, selector0, selector1, lightBar;
};
constexpr ModePlaces kSoloPlaces{{222, 119}, {208, 112}, {216, 112}, {194, 113}};
constexpr ModePlaces kMatchPlaces{{222, 296}, {208, 289}, {216, 289}, {194, 290}};
const ModePlaces& PlacesOf(BYTE mode) { return mode == kModeMatch ? kMatchPlaces : kSoloPlaces; }

// Plays the seven selection frames forward and back. Frame 0 stands at both ends, so it lasts two
// steps at the wrap: steps 12 and 13 both give 0.
constexpr int kMenuSteps[13] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0};

// Right and bottom edges lie outside: {39, 120, 196, 144} takes x 39 to 195 and y 120 to 143.
bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

CMissionScreen::CMissionScreen() : rooms_(std::make_unique<MatchRoomEntry[]>(kMaxRooms)) {}

CMissionScreen::~CMissionScreen() {
  // The screen may end while the new-room form is open.
  DestroyTitleEdit();
  for (Frames* frames :
       {&background_, &menuSelect_, &intro_, &buttons_, &single_, &matchList_, &matchNew_, &matchWait_})
    screenkit::ReleaseSpriteFrames(*frames, gfx_.ReleaseSprite);
  if (titleFont_) plat::DeleteFont(titleFont_);
  if (deleteLoop_) deleteLoop_(kLightLoop);
}

void CMissionScreen::Initialize() {
  menuGate_.Start(100);
  barGate_.Start(100);
  selectorGate_.Start(700);
  context_->matchChat = 0;

  HMODULE blit = context_->hBlitDll;
  printNoKey_ = BIND_EXPORT(blit, BlitDllPreviousPrintNotColorKeySprite);
  spriteCopy_ = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy);
  printExceptRect_ = BIND_EXPORT(blit, BlitDllCurrentPrintExceptRect);
  LoadSprites();
  if (context_->hChatBoxDll) resetUserList_ = BIND_EXPORT(context_->hChatBoxDll, ChatBoxDllResetUserlist);
  HMODULE audio = context_->hAudioDll;
  playLoop_ = BIND_EXPORT(audio, SoundMDllPlaySoundLoop);
  stopLoop_ = BIND_EXPORT(audio, SoundMDllStopSoundLoop);
  deleteLoop_ = BIND_EXPORT(audio, SoundMDllDeleteSoundLoop);
  if (auto loadLoop = BIND_EXPORT(audio, SoundMDllLoadSoundLoop))
    loadLoop(".\\Sound\\MIssionLight.wav", kLightLoop);
  if (context_->hNoticeBoardDll)
    drawNotices_ = BIND_EXPORT(context_->hNoticeBoardDll, NoticeBoardDllDrawMessge);

  SendPacket(kIdMission40);
  LoadMissionList();
  status_[0] = '\0';
  SendPacket(kIdAccount);
  SendLocation(2);
  economy::ReadStatusFile(status_, sizeof status_);
  titleFont_ = plat::CreateFont(16, false);
  statusTick_ = plat::GetTickCount();
  PlayIntro();
}

void CMissionScreen::LoadSprites() {
  CSpriteSet set;
  // If the set can't be loaded, the frame lists stay empty; Frame then returns null and the prints
  // do nothing.
  if (set.LoadSprite(".\\Picdata\\Interface\\Mission.min", ".\\Picdata\\Interface\\Mission.bit")) {
    auto load = [&](const char* name, int count) {
      return screenkit::LoadAnimationFrames(set, name, count, gfx_.BitToSurfaceGxBmp);
    };
    background_ = load("Background", 5);
    menuSelect_ = load("Menu_Select_Ani", 7);
    intro_ = load("Intro_Ani", 6);
    buttons_ = load("Button", 7);
    single_ = load("Single", 3);
    matchList_ = load("Match_List", 4);
    matchNew_ = load("Match_New", 9);
    matchWait_ = load("Match_Wait", 6);
    if (SpriteRecord* overlay = Frame(background_, 1)) overlay->SetPosition(36, 76);
    for (int f = 0; f < 6; ++f)
      if (SpriteRecord* r = Frame(intro_, f)) r->SetPosition(85, 115);
    if (SpriteRecord* r = Frame(single_, 0)) r->SetPosition(304, 124);
  }
  // The cursor set is loaded by the screen base.
}

// The intro: the background, the intro animation and the solo panel growing
// from its middle, presented pass after pass for six 50-ms steps.
void CMissionScreen::PlayIntro() {
  // Runs its own loop inside Initialize, when the host isn't drawing this screen yet, so it has to
  // present each pass itself. step picks intro frames 0 to 5, and reaching 6 ends the loop.
  CIntervalGate gate;
  gate.Start(50);
  int step = 0;
  for (int pass = 1;; ++pass) {
    if (gate.IsElapsed() && ++step >= 6) break;
    Print(background_, 0);
    Print(background_, 1);
    Print(intro_, step);
    if (SpriteRecord* panel = Frame(single_, 0); panel && spriteCopy_) {
      // The inset shrinks as passes go by: a 220-pixel panel gives 220 / 11 = 20 on pass 1 and 220
      // / 20 = 11 on pass 10. The same inset serves all four sides, so the copy stays centred.
      const int d = panel->width / (pass + 10);
      spriteCopy_(nullptr, panel,
                  RECT{panel->x + d, panel->y + d, panel->x + panel->width - d, panel->y + panel->height - d},
                  RECT{0, 0, panel->width, panel->height}, 0, kFlagsCopy);
    }
    if (printExceptRect_) printExceptRect_(&context_->presentExceptRect);
    // Waits a little between passes instead of spinning.
    plat::Sleep(10);
  }
}

// ---- Frames ------------------------------------------------------------------------

void CMissionScreen::SendPacket(BYTE id) {
  // Sends only frames without a body. An id whose frame carries data, such as kIdLocation, falls
  // to the default and sends nothing.
  switch (id) {
    case kIdAccount:
    case kIdLobby29:
    case kIdChat30:
    case kIdMission40:
    case kIdLeave: SendFrame(id, nullptr, 0); break;
    case kIdRoomList:
      roomCount_ = 0;
      SendFrame(id, nullptr, 0);
      break;
    case kIdStart:
      // While startSent_ is set, further start requests send nothing.
      if (startSent_) return;
      startSent_ = true;
      SendFrame(id, nullptr, 0);
      break;
    default: break;
  }
}

void CMissionScreen::SendLocation(BYTE location) { SendFrame(kIdLocation, &location, 1); }

void CMissionScreen::OnProtocol(const BYTE* bytes) {
  screenkit::FrameReader frame(bytes);
  if (!frame.IsValid() || leaving_) return;
  if (frame.Id() == kIdAccount) {
    // The amount is read from offset 7; a frame too short for it leaves money_ as it was.
    if (frame.Has(7, 4)) money_ = frame.I32(7);
    return;
  }
  OnMatchFrame(frame);
}

void CMissionScreen::EnterGame() {
  if (leaving_) return;
  if (mode_ == kModeSolo) {
    // List positions count from 0 and mission numbers from 1, so position 2 enters mission 3.
    const int number = selectedMission_ + 1;
    // The main program's table of game hosts says which missions can be entered.
    if (number < 1 || !gamehosts::HasHost(WM_ENTER_SOLO_MISSION, static_cast<WPARAM>(number))) {
      char text[128];
      std::snprintf(text, sizeof text, "%d번 미션은 아직 준비되지 않았습니다.", number);
      box_.SetText(text);
      box_.Show(kDialogBoxOk);
      return;
    }
    leaving_ = true;
    LeaveLater(ScreenSoloMission, static_cast<WPARAM>(number));
  } else {
    leaving_ = true;
    LeaveLater(ScreenMatch, matchKind_);
  }
}

void CMissionScreen::ExitToMenu() {
  leaving_ = true;
  LeaveLater(ScreenMenu);
}

// ---- Mouse -------------------------------------------------------------------------

BYTE CMissionScreen::HitTestCommon(POINT p) const {
  if (Holds({592, 535, 790, 570}, p)) return kButtonExit;
  if (Holds({39, 120, 196, 144}, p)) return kButtonSolo;
  if (Holds({39, 298, 196, 321}, p)) return kButtonMatch;
  return kButtonNone;
}

void CMissionScreen::OnMouseMove(POINT p) {
  if (mode_ == kModeSolo) {
    hovered_ = HitTestSolo(p);
  } else {
    hovered_ = HitTestMatch(p);
  }
  // Plays on entering a button, not on each move over it. Storing kButtonNone in soundHovered_ too
  // lets the sound play again when the cursor returns to the same button.
  if (hovered_ != kButtonNone && hovered_ != soundHovered_) PlaySound(kSoundButtonOn);
  soundHovered_ = hovered_;
}

void CMissionScreen::OnLButtonDown(POINT) {
  pressed_ = true;
  if (hovered_ != kButtonNone) PlaySound(kSoundPushButton);
}

void CMissionScreen::OnLButtonUp(POINT p) {
  // Cleared ahead of the leaving_ test so that the exit button isn't drawn pressed while the
  // screen waits to leave.
  pressed_ = false;
  if (leaving_) return;
  if (mode_ == kModeSolo) {
    ClickSolo(p);
  } else {
    ClickMatch(p);
  }
}

// The buttons of both modes; true when the hovered one was one of them.
bool CMissionScreen::ClickCommon() {
  switch (hovered_) {
    case kButtonExit: ExitToMenu(); return true;
    case kButtonSolo: mode_ = kModeSolo; return true;
    case kButtonMatch:
      // Asks for the rooms only on the change from solo; a click in match mode is consumed without
      // another request.
      if (mode_ == kModeSolo) {
        mode_ = kModeMatch;
        SendPacket(kIdRoomList);
      }
      return true;
    default: return false;
  }
}

// ---- Drawing -----------------------------------------------------------------------

SpriteRecord* CMissionScreen::Frame(const Frames& frames, int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < frames.size()
             ? frames[static_cast<std::size_t>(index)].get()
             : nullptr;
}

void CMissionScreen::Print(const Frames& frames, int index) {
  SpriteRecord* r = Frame(frames, index);
  if (!r) return;
  // Compares addresses, so the member itself must be passed, not a copy. Only the first background
  // frame is printed without a colour key.
  if (&frames == &background_ && index == 0) {
    if (printNoKey_) printNoKey_(r, 0);
  } else if (gfx_.PreviousPrintSprite) {
    gfx_.PreviousPrintSprite(r, 0);
  }
}

void CMissionScreen::Print(const Frames& frames, int index, int x, int y) {
  if (SpriteRecord* r = Frame(frames, index)) {
    // The position stays in the record, so a later print without coordinates uses it again.
    r->SetPosition(x, y);
    Print(frames, index);
  }
}

// Paints from back to front: later prints cover earlier ones, so background, panel, highlights and
// texts must keep this order.
void CMissionScreen::Play() {
  const ModePlaces& places = PlacesOf(mode_);
  Print(background_, 0);
  if (menuGate_.IsElapsed()) ++menuStep_;
  Print(menuSelect_, kMenuSteps[menuStep_ % 13], places.menuSelect.x, places.menuSelect.y);
  Print(background_, 1);
  if (mode_ == kModeSolo) {
    Print(single_, 0);
  } else {
    DrawMatchPanel();
  }
  if (hovered_ == kButtonExit) Print(buttons_, pressed_ ? 6 : 5, 592, 535);
  if (mode_ == kModeSolo) {
    DrawSoloHighlights();
  } else {
    DrawMatchHighlights();
  }
  if (selectorGate_.IsElapsed()) selectorPhase_ ^= 1;
  if (selectorPhase_ == 0) {
    Print(background_, 2, places.selector0.x, places.selector0.y);
  } else {
    Print(background_, 3, places.selector1.x, places.selector1.y);
  }
  DrawLightBar();
  if (mode_ == kModeSolo) {
    DrawMissionList();
  } else if (subScreen_ == kRoomList) {
    DrawRoomList();
  }
  if (drawNotices_) drawNotices_();
  DrawStatusText();
}

void CMissionScreen::DrawLightBar() {
  // shownMode_ starts at 0, which is neither mode, so the first call also starts the animation and
  // its sound.
  if (mode_ != shownMode_) {
    shownMode_ = mode_;
    barLength_ = 0;
    barFinished_ = false;
    if (stopLoop_) stopLoop_(kLightLoop);
    PlaySound(kSoundMissionLightBar);
  }
  // Each elapsed gate moves the bar one step: 5, 10, 15, then 20 is cut to 14 and it shrinks
  // through 11, 8, 5 and 2 to 0. The ninth step finishes it and starts the looped sound; the bar
  // then rests until the mode changes.
  if (barGate_.IsElapsed() && !barFinished_) {
    if (barGrowing_) {
      barLength_ += 5;
      if (barLength_ > 15) {
        barLength_ = 14;
        barGrowing_ = false;
      }
    } else {
      barLength_ -= 3;
      if (barLength_ < 1) {
        barLength_ = 0;
        barGrowing_ = true;
        barFinished_ = true;
        if (playLoop_) playLoop_(kLightLoop);
      }
    }
  }
  const POINT at = PlacesOf(mode_).lightBar;
  // Segments run leftwards from the mode's position: with length 3 in solo mode they stand at x
  // 194, 185 and 176.
  for (int i = 0; i < barLength_; ++i) Print(background_, 4, at.x - 9 * i, at.y);
}

void CMissionScreen::DrawStatusText() {
  const DWORD now = plat::GetTickCount();
  // Unsigned subtraction stays right when the tick counter wraps: 5 - 0xFFFFFFFB gives 10.
  const DWORD since = now - statusTick_;
  if (!statusShown_ && since > 200) {
    statusShown_ = true;
    statusTick_ = now;
  } else if (statusShown_ && since > 1000) {
    statusShown_ = false;
    statusTick_ = now;
  }
  if (statusShown_ && status_[0] != '\0' && gfx_.DrawText) gfx_.DrawText(568, 405, status_, 0x8264FA, 3, 0);
}

}  // namespace mission

namespace {
screenkit::CScreenModule g_module(&screenkit::Make<mission::CMissionScreen>,
                                  "mission이 해지 되지 않았습니다");
}  // namespace

// The host looks up DllInitialize, DllDestroy, DllGetProtocol and DllDoPlay by name and rejects a
// library that lacks one of them.
SCREEN_PLUGIN_EXPORTS(g_module);
