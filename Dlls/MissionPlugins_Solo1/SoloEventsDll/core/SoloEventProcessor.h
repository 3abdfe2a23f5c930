// The solo-mission event processor: the region events of the mission's map
// run when the own robot enters their cells (monsters made through the
// monster family manager, rewards laid on the map, message boards and
// warnings shown while the robot stays in their area), and the items of
// defeated monsters are dropped through it. One object lives for the whole
// run of the library; each mission starts it again.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "AudioDll/AudioDll.h"
#include "LootDll/LootEntries.h"
#include "RegionFile.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "TerrainDll/MapInfo.h"
#include "common/IntervalGate.h"

struct SharedGameContext;
struct UserRecord;

namespace soloevents {

constexpr const char* kPicturesIndex = ".\\Picdata\\GameData\\GameInterface\\Mission.min";
constexpr const char* kPicturesBits = ".\\Picdata\\GameData\\GameInterface\\Mission.bit";
constexpr COLORREF kBoardTextColour = 13153976;  // red 184, green 182, blue 200
constexpr int kWarningSound = 600;
constexpr DWORD kBlinkMs = 300;
constexpr DWORD kWarningSoundMs = 1000;

class CSoloEventProcessor {
 public:
  // Starts a mission: binds the components of the host and loads the
  // pictures. What a previous mission left (when it was not destroyed) is
  // released first.
  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  // Reads the region event file; a missing or bad file leaves no events.
  void LoadEventFile(const char* path);
  // Builds the trigger grid over the map's main layer.
  void SetMapInfo(const MapHeader* header);
  void InitializeAfter();
  void CellChange(std::int32_t cellX, std::int32_t cellY);
  void DoPlay();
  // Lays an item at the top-left corner of the cell of (x, y), map pixels.
  void DropItem(BYTE itemKind, std::uint16_t itemId, std::int32_t x, std::int32_t y);
  // Ends the mission: frees the events, texts, trigger lists, grid and
  // notices, releases the pictures and forgets the components.
  void Destroy();

 private:
  struct Links {
    RobotDllGetLocationFn getLocation = nullptr;
    RobotDllGetAbsoluteMytypeLocFn getScreenPlace = nullptr;
    RobotDllGetMytypeDataFn getOwnRecord = nullptr;
    MSoloMobDllCreateMobFn createMob = nullptr;
    LootDllItemTrashBoxlistFn dropItem = nullptr;
    BlitDllReleaseSpriteFn release = nullptr;
    BlitDllPreviousPrintSpriteFn print = nullptr;
    BlitDllBitToSurfaceGxBmpFn upload = nullptr;
    BlitDllPreviousPrintPalettEffectFn printEffect = nullptr;
    BlitDllDrawTextExFn drawTextEx = nullptr;
    SoundMDllPlaySettingFn playSetting = nullptr;
  };
  struct Modules {
    HINSTANCE map = nullptr, robot = nullptr, rivals = nullptr, monsters = nullptr, gadgets = nullptr,
              loot = nullptr;
  };

  void Bind(HINSTANCE hostModule);
  void LoadPictures();
  void ReleasePictures();
  void ClearEvents();
  void RunEvent(RegionEvent& event);
  void LayReward(BYTE itemKind, std::uint16_t itemId, std::int32_t x, std::int32_t y);
  void DrawBoard(const RegionEvent& event, std::int32_t x, std::int32_t y);
  void DrawWarning();

  SharedGameContext* context_ = nullptr;
  HWND mainWindow_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  Modules modules_;
  Links links_;
  POINT robotScreen_{};
  std::vector<SpriteRecord> board_;    // "MessageBox" frames 0 and 1
  std::vector<SpriteRecord> warning_;  // "Warning" frame 0, at its fixed place
  region_file::RegionContents region_;
  std::int32_t gridWidth_ = 0, gridHeight_ = 0;
  std::vector<std::int32_t> grid_;  // per main-layer cell: -1 or a trigger list index
  UserRecord* own_ = nullptr;
  std::list<RegionEvent*> notices_;  // message events being shown, in firing order
  CIntervalGate blink_, warningSound_;
  bool blinkOn_ = true;
};

}  // namespace soloevents
