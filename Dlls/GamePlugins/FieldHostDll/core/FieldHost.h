// The single object of a game host build: it loads and binds the ten game
// components, drives them frame by frame, routes the server's frames to
// them, and runs the zone moves and full-screen transitions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Entries.h"
#include "HostVariant.h"
#include "common/IntervalGate.h"
#include "gamehost/SpriteRecord.h"
#include "platform/types.h"

struct SharedGameContext;
struct UserRecord;
class CSpriteSet;

namespace fieldhost {

// The sprite set of the zone map, its marker and the entry animation.
inline constexpr const char* kGameIntMin = ".\\Picdata\\GameData\\GameInterface\\GameInt_Etc.min";
inline constexpr const char* kGameIntBit = ".\\Picdata\\GameData\\GameInterface\\GameInt_Etc.bit";

// The music of the home zone (0, 0) and of every other zone.
inline constexpr const char* kHomeMusic = ".\\Sound\\Background\\BG_Zone00.wav";
inline constexpr const char* kOtherMusic = ".\\Sound\\Background\\BG_Otherzone.wav";
inline constexpr int kHomeLoop = 700;
inline constexpr int kOtherLoop = 701;

// The host's module-wide state: the bound entries and what outlives one
// host object.
BoundEntries& Bound();

class CFieldHost {
 public:
  static constexpr int kMarkerCount = 12;
  static constexpr std::int8_t kMaxShake = 10;
  static constexpr std::size_t kMaxMapName = 87;

  explicit CFieldHost(const HostVariant& variant) : variant_(variant) {}
  CFieldHost(const CFieldHost&) = delete;
  CFieldHost& operator=(const CFieldHost&) = delete;

  // ---- Start and shutdown ----------------------------------------------------
  void Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE ownModule);
  void Unload();

  // ---- Frames, frames from the server, input ------------------------------------
  int DoPlay();
  void RouteProtocol(const BYTE* frame, int length);
  void OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // ---- What the components ask of the host ------------------------------------
  void ZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX, std::int32_t cellY);
  void SetShakeValue(std::int8_t amount);
  std::int8_t GetShakeValue() const { return shake_; }
  GatewayCell GetGatewayLoc() const { return gateway_; }
  HINSTANCE ComponentModule(Component c) const { return modules_[c]; }
  const HostVariant& Variant() const { return variant_; }
  SharedGameContext* Context() const { return context_; }

  // The host's frames, by the codes of SendProtocol.
  enum SendCode : int {
    kSendShutdownLocation = 0,
    kSendZoneEnter = 1,
    kSendLeaveLocation = 2,
    kSendDropAck = 5,
    kSendLocationField = 26,
    kSendUserListEnd = 28,
    kSendUserListLeave = 29,
    kSendZoneMove = 34,
    kSendZoneChange = 35,
    kSendMatchPosition = 48,
    kSendMatchEnd = 68,
    kSendMatchOver = 69,
    kSendEventStart = 43,
  };
  void SendProtocol(int code);
  void SendLeaveLocation();

 private:
  enum MoveKind : BYTE { kMoveNone = 0, kMoveExit = 1, kMoveZone = 2, kMoveInside = 3 };
  struct PendingMove {
    std::int32_t zoneX, zoneY, cellX, cellY;
  };

  // Start (component loading and binding).
  void LoadComponents();
  void BindGraphics();
  void BindSound();
  void RegisterSounds();
  void BindComponent(Component c);
  void LoadZoneMap(const char* minPath, const char* bitPath, const char* mapPath);
  void LoadStartMap();
  void BuildBlockedCellGrid();
  void SetMapInfoAll();
  void SelectGateway();
  void ChooseStartCell();
  void PlayZoneMusic();

  // Frames.
  void LoadGameIntSprites();
  void SetMarkerPositions();
  void DrawCoordinates();
  void DrawZoneMap();
  void Present();

  // Zone moves and transitions.
  // False when the frame is refused as malformed (nothing changed).
  bool OnZoneMovePacket(const BYTE* frame, int length);
  void StopZoneMusic();
  void ReloadZone(const char* mapName);
  void DrawZoneMoveFrame();
  void DrawLoadingScreen(int percent);
  void DrawLoadingBar(int percent);
  void FadeIn();
  void FadeOut();
  void PlayAppearAnimation();
  void PlayGatewayEntryAnimation();
  void DrawFrameStep(DrawStep step);
  void ReturnToInterface();
  // A defeat the game does not play on from: the end mark gives way to the
  // energy of a robot that left, and the interface comes back once.
  void LeaveAfterEndMark();
  void DrawWorldUnder();  // map, items, monsters, other players
  void SendFrame(const BYTE* bytes, int length);

  // The solo missions' sequences.
  friend void ShowMissionResult(CFieldHost& host);
  friend void MissionGoal(CFieldHost& host);
  void ShowMissionComplete();
  void DrawMissionBackdrop();

  // The match hosts' ways out and result screens.
  friend class CMatchPlay;
  // The Velka event's screens, respawn and result.
  friend class CVelkaPlay;
  // The event hosts' new lives and result screens.
  friend class CEventPlay;

  const HostVariant& variant_;
  BYTE packet_[1024] = {};
  HWND mainWindow_ = nullptr;
  SharedGameContext* context_ = nullptr;
  MapInfo map_{};
  std::int32_t zoneMoving_ = 0;
  std::int32_t zoneMoveConfirmed_ = 0;
  BYTE zoneMoveKind_ = kMoveNone;
  std::int32_t requestedZoneX_ = 0, requestedZoneY_ = 0;
  std::int32_t targetCellX_ = 0, targetCellY_ = 0;
  std::int32_t zoneMoveStep_ = 0;
  GatewayCell gateway_{0, 0};
  UserRecord* own_ = nullptr;
  std::int8_t shake_ = 0;
  SpriteRecord zoneMapSprite_;
  SpriteRecord zoneMarkerSprite_;
  std::array<std::optional<POINT>, kMarkerCount> markers_{};
  BYTE appearPlayed_ = 0;
  HINSTANCE ownModule_ = nullptr;
  std::array<HINSTANCE, kComponentCount> modules_{};
  // Solo missions: one byte per cell of the main layer, 1 where it is solid.
  std::vector<BYTE> blockedCells_;

  CIntervalGate markerGate_;
  bool markerShown_ = false;
  POINT coordinatesAt_{0, 0};
  DWORD lastZoneStepTick_ = 0;
  // The loading pictures: the background and the uncovered picture, or the
  // background and the bar's empty and full pieces.
  SpriteRecord loading_[3];
  std::int32_t musicLoop_ = 0;          // the zone loop playing now, 0 when none
  std::int32_t playBlock_[2] = {0, 0};  // where the host's own sounds play
  // A zone move asked for while a frame is being routed waits for the
  // routing to end.
  bool routing_ = false;
  std::optional<PendingMove> pendingMove_;
  // WM_ENTER_INTERFACE has been posted: the main program is about to
  // destroy the host, and nothing asks for the switch again.
  bool interfaceAsked_ = false;
  // The event picture shown last, until the game draws its next frame: the
  // same picture is not shown again meanwhile.
  std::string pictureUntilFrame_;

  // The match hosts: MsgMatchEnd has arrived; the win or lose screen and
  // the disconnect screen have been shown; the player named as defeated by
  // the last MsgUserDefeat.
  BYTE matchOver_ = 0;
  bool outcomeShown_ = false;
  bool disconnectShown_ = false;
  std::uint32_t lastDefeated_ = 0;
};

}  // namespace fieldhost
