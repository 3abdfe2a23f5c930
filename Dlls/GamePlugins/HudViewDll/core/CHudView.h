// The screen view: the head-up display drawn over the battle. One object per
// library, created by ScrDllInitialize and deleted by ScrDllDestroy; every
// other export forwards to one of its operations. The panels are split over
// several sources: the frame, layout and pictures (HudView.cpp,
// HudLayout.cpp), input (HudInput.cpp), radar and maps (HudRadar.cpp), state
// panel and counters (HudState.cpp), chat (HudChat.cpp), user list and
// alliances (HudUserList.cpp) and the item box (HudItemBox.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "HudChat.h"
#include "HudItemBox.h"
#include "HudUserList.h"
#include "HudVariant.h"
#include "HudViewDll/HudViewEntries.h"
#include "KeyForwardEdit/KeyForwardEdit.h"
#include "LootDll/LootEntries.h"
#include "PointerDll/PointerEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "WordFilter/WordFilter.h"
#include "common/IntervalGate.h"
#include "gamehost/HostEntries.h"
#include "platform/types.h"

struct SharedGameContext;
struct UserRecord;
class CSpriteSet;

namespace hudview {

constexpr int kKeyCaptureEditId = 20010;
constexpr int kItemKinds = 10;  // kinds 1 to 10 have pictures
constexpr int kItemPicturesPerKind = 30;
constexpr int kPartCount = 4;  // head, body, arms, legs

// Sound ids.
constexpr int kSoundPanelOpen = 137;
constexpr int kSoundPanelClose = 138;
constexpr int kSoundItem = 404;
constexpr int kSoundEnergyWarning = 410;

// Flags of the view's copies: plain, and skipping transparent pixels.
constexpr DWORD kCopyPlain = kBlitWait;
constexpr DWORD kCopyKeyed = kBlitWait | kBlitKeySource;

// RightPanelMode and StatePanelMode.
enum PanelMode : BYTE { kPanelClosed = 0, kPanelOpen = 1, kPanelOpening = 2, kPanelClosing = 3 };

// Positions and hit rectangles, from the screen size and the picture sizes.
struct HudLayout {
  RECT rightHover{}, stateHover{}, rightClick{}, stateClick{};
  RECT userListClick{0, 0, 120, 130};
  POINT itemBox{}, radarButtonRadar{}, radarButtonItemBox{};
  RECT radarButtonRectRadar{}, radarButtonRectItemBox{};
  RECT stateOpenButton{}, stateCloseButton{};
  POINT radarSweep{};
  RECT radarScreen{};
  POINT radarMarker{};
  int cells = 0;  // item box cells of the strip: the first `cells` of the arrays
  std::array<RECT, 6> itemCellsRelative{}, itemCells{};
  RECT itemPictureSource{0, 0, 49, 28};
  std::array<RECT, 4> slotsRelative{}, slotsCollapsed{}, slotsExpanded{};
  RECT scrollUp{}, scrollDown{};
  RECT boosterGauge{};
  std::int32_t boosterGaugeHeight = 0;
  RECT boosterBarSource{}, energyBarSource{};
  std::array<RECT, kPartCount> partBars{};
  RECT helpButton{};
  POINT mineralDigits{}, moneyDigits{}, chatLog{}, lastKillLine{};
  RECT chatListBox{}, chatListUp{}, chatListDown{}, chatListScrollPress{}, chatListScrollRelease{},
      chatListClose{};
  POINT chatListTrack{};
  std::int32_t chatListTrackHeight = 40;
  RECT userListMenu{0, 0, 120, 21}, userListPlayerTab{2, 9, 52, 20}, userListTeamTab{54, 9, 98, 20},
      userListUp{110, 23, 120, 29}, userListDown{110, 118, 120, 124};
  POINT masterBox{};
  RECT masterText{};
};

// The five bound-from-the-host entries and the siblings' entries.
struct HudLinks {
  struct Blit {
    BlitDllReleaseSpriteFn release = nullptr;
    BlitDllPreviousPrintSpriteFn print = nullptr;
    BlitDllBitToSurfaceGxBmpFn upload = nullptr;
    BlitDllDrawTextFn text = nullptr;
    BlitDllDrawTextExFn textEx = nullptr;
    BlitDllDrawRectSurfaceFn rectSurface = nullptr;
    BlitDllSpriteToSpriteCopyFn copy = nullptr;
    BlitDllSpriteDrawTextFn spriteText = nullptr;
    BlitDllPreviousPrintPalettEffectFn printEffect = nullptr;
    BlitDllScreenShotFn screenShot = nullptr;
    BlitDllSpriteToSpriteCopy_PaletteEffectFn copyEffect = nullptr;
    BlitDllClearSurface_ParentFn restore = nullptr;
  } blit;
  SoundMDllPlaySettingFn playSetting = nullptr;
  struct Host {
    GamesDllGetMyTypeHandleFn robotHandle = nullptr;
    GamesDllGetCursorMHandleFn cursorHandle = nullptr;
    GamesDllGetOtherUsersHandleFn rivalsHandle = nullptr;
    GamesDllGetItemMHandleFn itemHandle = nullptr;
    GamesDllGetMobMHandleFn mobHandle = nullptr;
    GamesDllGetShakeValueFn shake = nullptr;
    GamesDllGetGatewayLocFn gateway = nullptr;
  } host;
  struct Robot {
    RobotDllGetLocationFn location = nullptr;
    RobotDllGetAbsoluteMytypeLocFn screenLocation = nullptr;
    RobotDllGetMytypeDataFn data = nullptr;
    RobotDllSet_Attack_DefenseAblityFn setAbilities = nullptr;
    RobotDllGetAngleFn angle = nullptr;
  } robot;
  struct Pointer {
    PointerDllSetCursorKindFn setKind = nullptr;
    PointerDllSetCurstomCursorFn setCustom = nullptr;
  } pointer;
  struct Rivals {
    RivalsDllGetOtheruserinfoFn list = nullptr;
    RivalsDllSearchOtherUserInfoFn search = nullptr;
    RivalsDllGetAllyCheckMytypeFn allyCheckMytype = nullptr;
    RivalsDllGetAllyCheckOthertype_with_MytypeFn allyCheckOther = nullptr;
    RivalsDllSearchOtherUserInfo_FromNameFn searchByName = nullptr;
  } rivals;
  struct Loot {
    LootDllGetItemBoxListFn boxList = nullptr;
    LootDllItemTrashFn trash = nullptr;
    LootDllSet_Trunk_AddItemFn trunkAdd = nullptr;  // the exchanging box
    LootDllAddItemBoxListFn add = nullptr;          // the appending boxes
    LootDllRemoveBoxItemFn remove = nullptr;        // the slot boxes
    SoloLootDllRemoveBoxItemFn unlink = nullptr;    // the chain
    LootDllItemTrashBoxlistFn trashBoxList = nullptr;
    LootDllCalculateBagWeightFn bagWeight = nullptr;
    LootDllSerchBoxItemFn search = nullptr;
  } loot;
  MSoloMobDllRequestMobLocationFn requestMobs = nullptr;
  HMODULE robotModule = nullptr, cursorModule = nullptr, rivalsModule = nullptr, itemModule = nullptr,
          mobModule = nullptr;
};

// The periodic triggers of the panels.
struct HudGates {
  CIntervalGate radarRefresh;     // 300 ms
  CIntervalGate ownMarkerBlink;   // 200 ms
  CIntervalGate totalMapBlink;    // 300 ms
  CIntervalGate itemUse;          // 500 ms
  CIntervalGate chatListBlink;    // 100 ms
  CIntervalGate shoutBlink;       // 500 ms
  CIntervalGate lastKillFade;     // 100 ms
  CIntervalGate masterAnimation;  // 300 ms
  CIntervalGate balloonLight;     // 300 ms
  CIntervalGate chatSend;         // 2000 ms
};

// The pictures of the radar, state panel, counters and maps.
struct HudPictures {
  // GameInt_Radar.
  SpriteRecord mainRadar{}, radarButton{}, radarSearch{}, itemBox{}, itemSelected{}, scrollUp{}, scrollDown{},
      scrollMove{}, radarButtonSelect{}, radarButtonDown{}, itemBoxBoard{};
  std::array<SpriteRecord, 2> radarNoise{};
  std::array<SpriteRecord, 3> radarDestroyed{};
  SpriteRecord radarMytype{};
  std::array<SpriteRecord, 9> shortKeyNumber{};
  SpriteRecord explainBoard{}, explainBoardBuffer{};
  // GameInt_State.
  SpriteRecord commonUserState{}, userState{}, detailUserState{};
  std::array<SpriteRecord, 2> boosterBar{};
  std::array<std::array<SpriteRecord, 2>, kPartCount> partStatus{};  // head, body, arms, legs
  std::array<SpriteRecord, 2> helpButton{};
  SpriteRecord energyBarNormal{}, energyBarWarn{}, energyBarEmergency{};
  // GameInt_Etc.
  std::array<SpriteRecord, 10> digits{};
  std::array<SpriteRecord, 12> gatewayArrows{};
  SpriteRecord explainBox{}, totalMapUserLoc{}, mineralIcon{}, moneyIcon{};
  // Minimaps of the zone.
  SpriteRecord minimap{}, radarScreenBack{}, wholeMap{};
  // Item pictures, indexed by kind - 1 and item id.
  std::array<std::vector<SpriteRecord>, kItemKinds> items{};
};

// The radar's copy of a window of a whole-zone picture (one pixel per cell)
// to the radar screen, clipped at the map's edges.
struct RadarCopy {
  RECT source;
  RECT dest;
};
RadarCopy RadarWindowCopy(RECT source, RECT dest, int mapWidth, int mapHeight, bool doubled);
// The gateway arrow's picture for a direction 0 to 35.
int GatewayArrowIndex(int direction);

// A part's energy in percent of its maximum (0 when the maximum is 0) and
// what the state panel shows for it.
enum class EnergyLevel { kNormal, kWarning, kEmergency };
int PartPercent(std::int32_t energy, std::int32_t maximum);
EnergyLevel EnergyLevelOf(int percent);
// The booster gauge blinks at 30 % and below.
bool BoosterLow(std::int32_t energy, std::int32_t capacity);
// The number on the hand weapon slot.
std::int32_t HandWeaponCount(const ItemRecord& weapon, std::int32_t boosterEnergy);

class CHudView {
 public:
  explicit CHudView(const HudVariant& variant);
  ~CHudView();
  CHudView(const CHudView&) = delete;
  CHudView& operator=(const CHudView&) = delete;

  // ---- Lifecycle and entries (HudView.cpp).
  void Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
  void InitializeAfter();
  void SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
  void Draw();
  void DrawStep(HudStep step);
  void ItemBoxRepaint();
  void Destroy();

  // ---- Pictures and layout (HudLayout.cpp).
  void LoadAllSprites();
  void ComputeLayout();
  void ReleaseSprites();
  const HudLayout& Layout() const { return layout_; }
  // The picture of item `id` of item kind `kind` (1 to 10); null when there
  // is none.
  SpriteRecord* ItemPictureOf(int kind, int id);

  // ---- Input (HudInput.cpp).
  std::int32_t LButtonDown();
  BYTE LButtonUp();
  std::int32_t RButtonDown();
  std::int32_t RButtonUp();
  void ChattingKeyDown(WPARAM key);
  BYTE HitEquipmentPanel(POINT p);

  // ---- Radar, maps, gateway arrow (HudRadar.cpp).
  void DrawRightPanel();
  void DrawTotalMap();
  void ToggleTotalMap();
  void DrawGatewayArrow();
  void LoadMinimapSprite(int zoneX, int zoneY);
  void DrawRadarDataMob(int count, const std::int32_t* positions);
  void DrawOtherUserInfo(UserRecord* user);

  // ---- State panel and counters (HudState.cpp).
  void DrawBoosterGauge();
  void DrawStatePanel();
  void DrawMineralCount();
  void DrawMoneyCount();
  void DrawNumber(std::uint32_t value, int x, int y);
  void CheckEnergyWarning();
  void DrawBagLoad();
  void DrawAttackDefence();
  void RepaintWeaponSlots();

  // ---- Chat (HudChat.cpp).
  void ChattingKeyUp(WPARAM key);
  void SCProtocol(const BYTE* frame);
  void SendProtocol(int id);
  void DrawChatLog();
  void DrawLastKillLine();
  void RebuildTopScore();
  void DrawChatBox();
  void DrawMasterMessage();
  void DrawChatBalloons();
  void DrawChatListBox();
  void ScrollChatListBox(BYTE up);
  int CheckChatLine(char* text);
  void AddSystemLine(const char* text);
  void AdvanceChatLog();
  void AddChatBalloon(const char* name, const char* text);
  void SetMasterMessage(const char* text);
  void ResetChat();
  void CloseChatEdit();
  // Balloons of `speaker` stop showing; null: those of every other robot.
  void DropBalloonsOf(const UserRecord* speaker);
  void DropMoney(int amount);
  void DropMinerals(int amount);
  // Takes up to `amount` (at most 3000) from `count` and throws it on the map
  // as an item of `kind`; refused with `refusedText` under beginner protection.
  void ThrowAmount(BYTE kind, std::uint32_t& count, int amount, UINT refusedText);

  // ---- User list and alliances (HudUserList.cpp).
  void SetNewUser(UserRecord* record);
  void ReleaseUser(UserRecord* record);
  void DeleteUserListData();
  void Initialize_AllyData();
  void AllyAllSameSide();
  void RebuildUserListPages();
  void DrawUserListMenu();
  BYTE ClickUserListScroll(POINT p);
  void ClickUserListTabs(POINT p);
  void OnKillScore(const BYTE* frame);
  void OnAllySet(const BYTE* frame);
  void OnAllyUnset(const BYTE* frame);
  void ClickAllyRow(POINT p);
  void SaveAndClearAllies();

  // ---- Item box and equipment (HudItemBox.cpp).
  void RepaintItemBox();
  BYTE HitItemBox(POINT p);
  BYTE ClickItemBox(POINT p);
  BYTE ClickEquipmentPanel(POINT p);
  void TrashHeldItem();
  void UseBoxItem(int index);
  void CycleWeapon();
  void DrawHeldItem();
  void DrawHoverInfo();
  BYTE CheckBagWeight(ItemRecord* item);
  bool CheckLegWeight(const ItemRecord* item);
  bool CheckGenerator(const ItemRecord* item);
  void ScrollItemBoxUp();
  void ScrollItemBoxDown();
  // Puts a held item back into the box (the view is going away).
  void ReturnHeldItem();
  SpriteRecord* GetItemPicture(const ItemRecord* item);
  void ResetItemBox();
  // The used entry at `index` of the box (a slot, or a place of the chain
  // counted from 0); null when it is free or past the box's end.
  const ItemRecord* BoxEntry(int index) const;
  // Takes the entry at `index` out of the box; null when there was none.
  std::unique_ptr<ItemRecord> TakeBoxEntry(int index);
  // Gives `item` to the box's first free place (the chain takes the record
  // itself); false, and the item stays with the caller, when there is no room.
  bool AppendToBox(std::unique_ptr<ItemRecord>& item);
  // A system line of the build's own wording or of string `id`.
  std::string LineText(const char* own, UINT id, std::int32_t a, std::int32_t b, std::int32_t c) const;
  // String `id` (1201 to 1208) formatted with the arguments, in the build's
  // own wording where it holds one.
  std::string SystemLine(UINT id, ...) const;

  // State other code and the tests read.
  BYTE RightPanelMode() const { return rightPanelMode_; }
  BYTE StatePanelMode() const { return statePanelMode_; }
  HudChatState& Chat() { return chat_; }
  HudUserListState& Users() { return users_; }
  HudItemBoxState& Items() { return items_; }
  HudPictures& Pictures() { return pictures_; }

 private:
  void BindSiblingExports();
  void PlaySound(int id);
  POINT CursorPosition() const;
  void Print(SpriteRecord& record, int x, int y);
  void Print(SpriteRecord& record);
  void CopyToScreen(SpriteRecord& source, RECT dest, RECT sourceRect, DWORD flags);
  POINT OwnCell() const;
  int EquippedId(int slot) const;

  // Pictures (HudLayout.cpp).
  void LoadRadarSprites();
  void LoadStateSprites();
  void LoadChatSprites();
  void LoadItemPictures();
  void LoadEtcSprites();
  void LoadUserListSprites();
  void LoadNumberSprites();
  void LoadGatewayArrowSprites();
  void LoadMasterMessageSprites();
  void ReleaseItemPictures();
  void ReleaseMinimaps();
  bool LoadFrame(CSpriteSet& set, DWORD index, SpriteRecord& record, int x, int y);

  // Radar (HudRadar.cpp).
  void DrawMinimap();
  void DrawRadarScreen();
  void RefreshRadarBack();
  void DrawRadarUserDots();
  void RequestRadarMobs();
  void DrawRadarExplainBoard();
  void DrawRadarOverlay();
  // The radar window of `picture` to the radar screen, clipped at the map's
  // size or at `clipCells` (when positive).
  void CopyRadarWindow(SpriteRecord& picture, bool doubled, int clipCells = 0);
  RECT RadarCellWindow(bool doubled) const;
  // Whether a window the build lets double is doubled by the head now.
  bool RadarDoubled(bool buildDoubles) const;

  // State panel (HudState.cpp).
  void DrawPartEnergyBars();
  void DrawWeaponSlotCounters();
  void DrawSlot(int slot);

 public:
  // Links and shared state of the panels; public so that each panel's source
  // and the tests reach them without accessors.
  const HudVariant& variant_;
  SharedGameContext* context_ = nullptr;
  HWND mainWindow_ = nullptr;
  HINSTANCE hostModule_ = nullptr;
  HudLinks links_;
  UserRecord* others_ = nullptr;  // head record; the list starts at its next
  UserRecord* own_ = nullptr;
  POINT ownAnchor_{0, 0};
  MapHeader* mapHeader_ = nullptr;
  MapCell* mapCells_ = nullptr;
  MapCellState* mapStates_ = nullptr;
  std::int32_t mapWidth_ = 0, mapHeight_ = 0, mapPixelWidth_ = 0, mapPixelHeight_ = 0;
  std::int32_t radarHalfWidth_ = 40, radarHalfHeight_ = 35;
  HudPictures pictures_;
  HudLayout layout_;
  std::int32_t screenWidth_ = 0, screenHeight_ = 0;

  BYTE rightPanelMode_ = kPanelClosed;
  BYTE statePanelMode_ = kPanelClosed;
  BYTE hover_ = 0;
  BYTE totalMap_ = 0;
  BYTE gatewayArrow_ = 1;
  std::int32_t leftDown_ = 0;
  BYTE explainRequest_ = 0;
  UserRecord* pointedUser_ = nullptr;
  HudGates gates_;
  std::string operatorTag_;
  HFONT font_ = nullptr;
  std::unique_ptr<CKeyForwardEdit> keyCapture_;
  CWordFilter wordFilter_;

  HudChatState chat_;
  HudUserListState users_;
  HudItemBoxState items_;

  // Animation state of the panels.
  std::int32_t itemBoxOffset_ = 0;
  std::int32_t overlayFrame_ = 0;
  DWORD overlayTick_ = 0;
  std::int32_t detailOffset_ = 0;
  std::int32_t energyBarFrames_ = 0;
  std::int32_t boosterBlink_ = 1;
  DWORD lastEnergyCheck_ = 0;
  bool energyChecked_ = false;
};

}  // namespace hudview
