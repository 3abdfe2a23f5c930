// The Velka event's room list: asks the game server for the event's rooms
// every 3 seconds, shows eight of them with their occupancy, and enters the
// selected room's event game (the room number goes to the game host as the
// first zone coordinate) or returns to the lobby.
#include <array>
#include <cstdio>
#include <cstring>

#include "ScreenKit/FrameReader.h"
#include "ScreenKit/Screen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/IntervalGate.h"
#include "platform/system.h"
#include "platform/window.h"

namespace {

constexpr BYTE kIdLocation = 26;
constexpr BYTE kIdRoomList = 42;
constexpr BYTE kLocationRooms = 7;
constexpr BYTE kLocationLeave = 5;
constexpr WPARAM kVelkaEvent = 3;

constexpr int kMaxRooms = 20;
constexpr int kRows = 8;
constexpr DWORD kRefreshMs = 3000;
constexpr DWORD kBarStepMs = 100;

constexpr int kSoundHover = kSoundButtonOn;
constexpr int kSoundRelease = kSoundOk;
// Where the screen's sounds play.
constexpr std::int32_t kSoundPlace[2] = {0, 0};

constexpr RECT kEnterButton{562, 532, 688, 570};
constexpr RECT kExitButton{688, 532, 800, 570};
constexpr COLORREF kNameColour = 0x059EFA;   // red 250, green 158, blue 5
constexpr COLORREF kUsersColour = 0xECE713;  // red 19, green 231, blue 236

constexpr const char* kTooManyRooms = "입력받은 방의 개수가 초과하였습니다.";
constexpr const char* kRoomFull = "사용자수가 \n초과되었습니다.";

RECT RowRect(int i) { return RECT{200, 171 + 35 * i, 507, 201 + 35 * i}; }

bool Holds(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

struct EventRoomEntry {
  std::int32_t number = 0;
  char name[260] = {};
  std::int32_t maxUsers = 0;
  std::int32_t users = 0;
};

enum Hover : BYTE { kHoverNone = 0, kHoverEnter = 1, kHoverExit = 2, kHoverRow = 3 };

class CEventRoomScreen final : public screenkit::CScreen {
 public:
  ~CEventRoomScreen() override {
    sprites_.ReleaseAll();
    SendLocation(kLocationLeave);
  }

  void OnProtocol(const BYTE* frame) override {
    const screenkit::FrameReader reader(frame);
    if (reader.Id() == kIdRoomList) AddRoom(reader);
  }

 protected:
  void Initialize() override {
    playSound_ = BIND_EXPORT(context_->hAudioDll, SoundMDllPlaySound);
    sprites_.Bind(gfx_.BitToSurfaceGxBmp, gfx_.ReleaseSprite);
    if (sprites_.Open(".\\Picdata\\Interface\\Velka_INTERFACE_PIC.min",
                      ".\\Picdata\\Interface\\Velka_INTERFACE_PIC.bit")) {
      main_ = sprites_.Load("RoomList", 0);
      for (int i = 0; i < 6; ++i) selectBar_[i] = sprites_.Load("RoomList", 1 + i);
      for (int i = 0; i < 2; ++i) {
        enterButton_[i] = sprites_.Load("RoomList", 7 + i, kEnterButton.left, kEnterButton.top);
        exitButton_[i] = sprites_.Load("RoomList", 9 + i, kExitButton.left, kExitButton.top);
      }
    }
    SendLocation(kLocationRooms);
    SendFrame(kIdRoomList, nullptr, 0);
    refreshGate_.Start(kRefreshMs);
    barGate_.Start(kBarStepMs);
  }

  void Play() override {
    gfx_.PrintOpaque(main_);
    if (refreshGate_.IsElapsed()) SendFrame(kIdRoomList, nullptr, 0);
    if (barGate_.IsElapsed()) {
      ++barStep_;
      barStep_ = (selected_ % 2 == 0) ? barStep_ % 3 : barStep_ % 3 + 3;
    }
    if (SpriteRecord* bar = selectBar_[barStep_]) {
      const RECT row = RowRect(selected_);
      bar->SetPosition(row.left, row.top);
      gfx_.Print(bar);
    }
    // Only the rooms of the current list: rows left over from a longer
    // list before it are neither drawn nor entered.
    char text[300];
    for (int i = 0; i < count_ && i < kRows; ++i) {
      RECT r = RowRect(i);
      r.left += 30;
      r.top += 8;
      const EventRoomEntry& room = rooms_[i];
      // Shown plus one; the largest number a frame can carry too.
      std::snprintf(text, sizeof text, "%lld. %s", static_cast<long long>(room.number) + 1, room.name);
      if (gfx_.DrawTextEx) gfx_.DrawTextEx(r, text, kNameColour, 2, 0, 0);
      std::snprintf(text, sizeof text, "(%d/%d)", room.users, room.maxUsers);
      if (gfx_.DrawTextEx) gfx_.DrawTextEx(r, text, kUsersColour, 2, 2, 0);
    }
    if (box_.GetKind() != kDialogBoxNone) {
      // The box's buttons follow the cursor in every frame.
      box_.HitTest();
      return;
    }
    if (hover_ == kHoverEnter) gfx_.Print(enterButton_[pressed_ ? 1 : 0]);
    if (hover_ == kHoverExit) gfx_.Print(exitButton_[pressed_ ? 1 : 0]);
  }

  void OnMouseMove(POINT point) override {
    const BYTE before = hover_;
    hover_ = kHoverNone;
    if (Holds(kEnterButton, point)) {
      hover_ = kHoverEnter;
    } else if (Holds(kExitButton, point)) {
      hover_ = kHoverExit;
    } else {
      for (int i = 0; i < kRows; ++i)
        if (Holds(RowRect(i), point)) hover_ = kHoverRow;
    }
    if (hover_ != kHoverNone && hover_ != before) PlaySound(kSoundHover);
  }

  void OnLButtonDown(POINT point) override {
    if (box_.GetKind() != kDialogBoxNone) return;
    pressed_ = true;
    if (hover_ == kHoverRow) {
      for (int i = 0; i < count_ && i < kRows; ++i)
        if (Holds(RowRect(i), point)) selected_ = static_cast<BYTE>(i);
    }
    // What is queued (the hover's sound) plays at the press, not with the frame.
    if (playSound_) playSound_(kSoundPlace);
  }

  void OnLButtonUp(POINT) override {
    pressed_ = false;
    if (hover_ != kHoverNone) PlaySound(kSoundRelease);
    if (hover_ == kHoverEnter) {
      Enter();
    } else if (hover_ == kHoverExit) {
      LeaveLater(ScreenLobby);
    }
  }

  void OnDialogClick(BYTE) override {
    pressed_ = false;
    box_.Hide();
  }
  void ClearHover() override {
    hover_ = kHoverNone;
    pressed_ = false;
  }
  bool IsPressed() const override { return pressed_; }
  bool IsCursorOverActiveArea() const override { return hover_ != kHoverNone; }

 private:
  void SendLocation(BYTE location) { SendFrame(kIdLocation, &location, 1); }

  // One room per frame: number, name, players, capacity. Number 0 starts a
  // new list.
  void AddRoom(const screenkit::FrameReader& frame) {
    constexpr std::size_t kNumberAt = 3, kNameAt = 7;
    if (!frame.Has(kNumberAt, 4)) return;
    const std::int32_t number = frame.I32(kNumberAt);
    const std::size_t nameEnd = frame.TextEnd(kNameAt);
    // The two counts follow the name's zero byte; a frame without them is dropped.
    if (!frame.Has(nameEnd + 1, 8)) return;
    if (number == 0) count_ = 0;
    if (count_ >= kMaxRooms) {
      // A server with too many rooms sends them again every 3 seconds: the
      // message once is enough.
      if (!overflowReported_) {
        overflowReported_ = true;
        plat::MessageBox(mainWindow_, kTooManyRooms, "", MB_OK);
      }
      return;
    }
    EventRoomEntry& room = rooms_[count_];
    room = EventRoomEntry{};
    room.number = number;
    frame.Text(kNameAt, room.name, sizeof room.name);
    room.users = frame.I32(nameEnd + 1);
    room.maxUsers = frame.I32(nameEnd + 5);
    ++count_;
  }

  void Enter() {
    const bool listed = selected_ < count_;
    const EventRoomEntry& room = rooms_[selected_];
    if (listed && room.users < room.maxUsers) {
      context_->zoneX = room.number;
      // The interface host destroys this screen (its leave frame goes out)
      // before it posts WM_ENTER_EVENT with the same parameters.
      LeaveLater(ScreenEvent, kVelkaEvent, 0);
      return;
    }
    box_.Hide();
    box_.Show(kDialogBoxOk);
    box_.SetText(kRoomFull);
  }

  SoundMDllPlaySoundFn playSound_ = nullptr;
  screenkit::CScreenSprites sprites_;
  SpriteRecord* main_ = nullptr;
  std::array<SpriteRecord*, 6> selectBar_{};
  std::array<SpriteRecord*, 2> enterButton_{};
  std::array<SpriteRecord*, 2> exitButton_{};
  CIntervalGate refreshGate_;
  CIntervalGate barGate_;
  int barStep_ = 0;
  BYTE selected_ = 0;
  int count_ = 0;
  std::array<EventRoomEntry, kMaxRooms> rooms_{};
  bool pressed_ = false;
  BYTE hover_ = kHoverNone;
  bool overflowReported_ = false;
};

screenkit::CScreenModule g_module(&screenkit::Make<CEventRoomScreen>, nullptr);

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
