// The mission room: the solo missions (list, description, start) and the
// match rooms (room list, new-room form, waiting room), with animated mode
// selection, a light bar and the robot's status text.
#pragma once

#include <cstdint>
#include <memory>

#include "EconomyKit/StatusFile.h"
#include "KeyForwardEdit/KeyForwardEdit.h"
#include "MissionList.h"
#include "NoticeBoard/NoticeBoardApi.h"
#include "ScreenKit/ChatBoxEntries.h"
#include "ScreenKit/FrameReader.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/IntervalGate.h"

namespace mission {

// Neither value may be 0: shownMode_ uses 0 for no mode drawn yet.
enum Mode : BYTE { kModeSolo = 2, kModeMatch = 4 };
enum SubScreen : BYTE { kRoomList = 1, kNewRoom = 2, kWaitingRoom = 3 };

// Button codes.
enum Button : BYTE {
  // Has to be 0: HitTestSolo uses the result of HitTestCommon as a condition, and 0 sends it on to
  // its own buttons.
  kButtonNone = 0,
  kButtonExit = 1,
  kButtonSolo = 2,
  kButtonMatch = 4,
  kButtonStart = 10,
  kButtonMissionUp = 12,
  kButtonMissionDown = 13,
  kButtonRoomUp = 21,
  kButtonRoomDown = 22,
  kButtonJoin = 23,
  kButtonNewRoom = 24,
  kButtonStakeUp = 31,
  kButtonStakeDown = 32,
  kButtonStandard = 33,
  kButtonFree = 34,
  kButtonCancel = 35,
  kButtonCreate = 36,
  kButtonLeave = 41,
  kButtonBegin = 42,
};

// SendPacket sends 21, 29, 30, 40, 64, 67 and 68 without a body; kIdLocation carries one byte and
// goes through SendLocation. kIdAccount also marks the received frame that sets money_.
inline constexpr BYTE kIdAccount = 21, kIdLocation = 26, kIdLobby29 = 29, kIdChat30 = 30, kIdMission40 = 40,
                      kIdRoomList = 64, kIdJoin = 65, kIdCreate = 66, kIdStart = 67, kIdLeave = 68;
inline constexpr BYTE kKindStandard = 1, kKindFree = 2;
inline constexpr int kMaxRooms = 400;

// One entry of the room array. The default values make fresh entries empty, so both texts are
// terminated before anything is copied in.
struct MatchRoomEntry {
  static constexpr std::size_t kOwnerSize = 20;
  static constexpr std::size_t kTitleSize = 100;
  std::uint32_t number = 0;
  BYTE kind = 0;
  std::int32_t stake = 0;
  char owner[kOwnerSize] = {};
  char title[kTitleSize] = {};
};

// One object holds the state of both modes. Switching in ClickCommon changes mode_ and leaves the
// solo list's scroll and selection alone. The constructor allocates just the room array; bindings,
// sprites and missions wait for Initialize.
class CMissionScreen : public screenkit::CScreen {
 public:
  static constexpr std::size_t kNameSize = 20;

  CMissionScreen();
  ~CMissionScreen() override;

  void OnProtocol(const BYTE* frame) override;

 protected:
  void Initialize() override;
  void Play() override;
  void OnMouseMove(POINT point) override;
  void OnLButtonDown(POINT point) override;
  void OnLButtonUp(POINT point) override;
  bool IsCursorOverActiveArea() const override { return hovered_ != kButtonNone; }
  // The release that closed the box also ends the press.
  void OnDialogClick(BYTE button) override {
    pressed_ = false;
    CScreen::OnDialogClick(button);
  }

 private:
  using Frames = screenkit::SpriteFrames;

  // ---- MissionScreen.cpp ----
  void LoadSprites();
  void PlayIntro();
  void SendPacket(BYTE id);
  void SendLocation(BYTE location);
  void EnterGame();
  void ExitToMenu();
  BYTE HitTestCommon(POINT p) const;
  bool ClickCommon();
  void DrawLightBar();
  void DrawStatusText();
  void Print(const Frames& frames, int index, int x, int y);
  // Draws at the position already stored in the record; the overload above sets that position
  // first.
  void Print(const Frames& frames, int index);
  SpriteRecord* Frame(const Frames& frames, int index) const;

  // ---- SoloMissions.cpp ----
  void LoadMissionList();
  BYTE HitTestSolo(POINT p) const;
  void ClickSolo(POINT p);
  void DrawSoloHighlights();
  void DrawMissionList();

  // ---- MatchRooms.cpp ----
  BYTE HitTestMatch(POINT p) const;
  void ClickMatch(POINT p);
  void OnMatchFrame(const screenkit::FrameReader& frame);
  void AddRoom(const screenkit::FrameReader& frame);
  void JoinRoom();
  void CreateRoom();
  bool ValidateNewRoom();
  void CreateTitleEdit();
  void DestroyTitleEdit();
  void LeaveRoom();
  void SendStart();
  void AdjustStake();
  void DrawMatchPanel();
  void DrawMatchHighlights();
  void DrawRoomList();

  // Pictures.
  Frames background_, menuSelect_, intro_, buttons_, single_, matchList_, matchNew_, matchWait_;
  // These entries stay null until Initialize binds them, and afterwards too if a library lacks the
  // export, so test them before a call.
  BlitDllPreviousPrintNotColorKeySpriteFn printNoKey_ = nullptr;
  BlitDllSpriteToSpriteCopyFn spriteCopy_ = nullptr;
  BlitDllCurrentPrintExceptRectFn printExceptRect_ = nullptr;
  ChatBoxDllResetUserlistFn resetUserList_ = nullptr;
  NoticeBoardDllDrawMessgeFn drawNotices_ = nullptr;
  SoundMDllPlaySoundLoopFn playLoop_ = nullptr;
  SoundMDllStopSoundLoopFn stopLoop_ = nullptr;
  SoundMDllDeleteSoundLoopFn deleteLoop_ = nullptr;

  char status_[economy::kStatusTextSize] = {};
  // Entries below this count are filled in titles_ and descriptions_; both arrays share the index.
  int missionCount_ = 0;
  char titles_[kMaxMissions][kTitleSize] = {};
  char descriptions_[kMaxMissions][kDescriptionSize] = {};
  int roomCount_ = 0;
  // Allocated once for kMaxRooms entries, so an index must stay below 400.
  std::unique_ptr<MatchRoomEntry[]> rooms_;
  // missionScroll_ is the index shown in the top row. selectedMission_ counts from the start of
  // the list, not from the visible rows: scroll 3 and row 1 select index 4. A selectedRoom_ of -1
  // means no room.
  int missionScroll_ = 0, roomScroll_ = 0, selectedMission_ = 0, selectedRoom_ = -1;

  std::unique_ptr<CKeyForwardEdit> titleEdit_;
  HFONT titleFont_ = nullptr;
  std::int32_t money_ = 0, stake_ = 0;
  BYTE matchKind_ = kKindStandard;
  bool confirmed_ = true, refused_ = false, closed_ = false, startSent_ = false, hosting_ = false;
  BYTE warning_ = 0;
  char challenger_[kNameSize] = {};
  char host_[kNameSize] = {};

  bool pressed_ = false;
  // Set by mouse moves and read by clicks, highlights and the cursor test, so a click acts on what
  // the last move found.
  BYTE hovered_ = kButtonNone;
  BYTE soundHovered_ = kButtonNone;
  BYTE mode_ = kModeSolo;
  BYTE subScreen_ = kRoomList;
  // Set once the screen has asked to leave: nothing more is acted on.
  bool leaving_ = false;

  // Animations.
  CIntervalGate menuGate_, barGate_, selectorGate_;
  int menuStep_ = 0;
  int selectorPhase_ = 0;
  BYTE shownMode_ = 0;
  int barLength_ = 0;
  // A finished bar leaves barGrowing_ true, ready to grow at the next mode change.
  bool barGrowing_ = true, barFinished_ = false;
  bool statusShown_ = false;
  DWORD statusTick_ = 0;
};

}  // namespace mission
