// The screen view's lifecycle, its bindings to the other components and the
// fixed order of its frame.
#include "CHudView.h"

#include "common/ErrorLog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

constexpr UINT kOperatorTagString = 1200;

HINSTANCE ModuleFrom(GamesDllGetHandleFn getter) { return getter ? getter() : nullptr; }

}  // namespace

CHudView::CHudView(const HudVariant& variant) : variant_(variant) {}

CHudView::~CHudView() { Destroy(); }

void CHudView::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  operatorTag_ = plat::LoadString(plat::GetMainModule(), kOperatorTagString);
  context_ = context;
  hostModule_ = hostModule;
  mainWindow_ = mainWindow;
  screenWidth_ = context ? context->screenWidth : 0;
  screenHeight_ = context ? context->screenHeight : 0;

  rightPanelMode_ = kPanelClosed;
  statePanelMode_ = kPanelClosed;
  hover_ = 0;
  leftDown_ = 0;
  totalMap_ = 0;
  gatewayArrow_ = 1;
  explainRequest_ = 0;
  ResetChat();
  users_.mode = 0;
  users_.tab = 1;
  users_.scroll = 0;
  users_.allyAll = 0;
  ResetItemBox();

  gates_.radarRefresh.Start(300);
  gates_.ownMarkerBlink.Start(200);
  gates_.totalMapBlink.Start(300);
  gates_.itemUse.Start(500);
  gates_.chatListBlink.Start(100);
  gates_.shoutBlink.Start(500);
  gates_.lastKillFade.Start(100);
  gates_.masterAnimation.Start(300);
  gates_.balloonLight.Start(300);
  gates_.chatSend.Start(2000);

  const HMODULE blit = context ? context->hBlitDll : nullptr;
  HudLinks::Blit& b = links_.blit;
  b.release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  b.print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  b.upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  b.text = BIND_EXPORT(blit, BlitDllDrawText);
  b.textEx = BIND_EXPORT(blit, BlitDllDrawTextEx);
  b.rectSurface = BIND_EXPORT(blit, BlitDllDrawRectSurface);
  b.copy = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy);
  b.spriteText = BIND_EXPORT(blit, BlitDllSpriteDrawText);
  b.printEffect = BIND_EXPORT(blit, BlitDllPreviousPrintPalettEffect);
  b.screenShot = BIND_EXPORT(blit, BlitDllScreenShot);
  b.copyEffect = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy_PaletteEffect);
  b.restore = BIND_EXPORT(blit, BlitDllClearSurface_Parent);
  links_.playSetting = BIND_EXPORT(context ? context->hAudioDll : nullptr, SoundMDllPlaySetting);
  BindSiblingExports();

  LoadAllSprites();
  ComputeLayout();

  if (font_) plat::DeleteFont(font_);
  font_ = plat::CreateFont(12, false);
  for (ChatBalloon& balloon : chat_.balloons) balloon = ChatBalloon{};
  chat_.balloonOldest = chat_.balloonNext = 0;
  wordFilter_.Clear();
  wordFilter_.LoadFile(kChatWordFilterFile);

  keyCapture_.reset();
  if (mainWindow_) {
    keyCapture_ = std::make_unique<CKeyForwardEdit>();
    if (keyCapture_->Create(mainWindow_, RECT{0, 0, 0, 0}, kKeyCaptureEditId)) {
      plat::SendMessage(keyCapture_->hwnd(), EM_LIMITTEXT, 1, 0);
      plat::SetFocus(keyCapture_->hwnd());
    } else {
      keyCapture_.reset();
    }
  }
}

void CHudView::BindSiblingExports() {
  const HINSTANCE host = hostModule_;
  HudLinks::Host& h = links_.host;
  h.robotHandle = BIND_EXPORT(host, GamesDllGetMyTypeHandle);
  h.cursorHandle = BIND_EXPORT(host, GamesDllGetCursorMHandle);
  h.rivalsHandle = BIND_EXPORT(host, GamesDllGetOtherUsersHandle);
  h.itemHandle = BIND_EXPORT(host, GamesDllGetItemMHandle);
  h.mobHandle = BIND_EXPORT(host, GamesDllGetMobMHandle);
  h.shake = BIND_EXPORT(host, GamesDllGetShakeValue);
  h.gateway = BIND_EXPORT(host, GamesDllGetGatewayLoc);

  const HINSTANCE robot = links_.robotModule = ModuleFrom(h.robotHandle);
  links_.robot.location = BIND_EXPORT(robot, RobotDllGetLocation);
  links_.robot.screenLocation = BIND_EXPORT(robot, RobotDllGetAbsoluteMytypeLoc);
  links_.robot.data = BIND_EXPORT(robot, RobotDllGetMytypeData);
  links_.robot.setAbilities = BIND_EXPORT(robot, RobotDllSet_Attack_DefenseAblity);
  links_.robot.angle = BIND_EXPORT(robot, RobotDllGetAngle);
  if (links_.robot.screenLocation) links_.robot.screenLocation(&ownAnchor_);

  const HINSTANCE cursor = links_.cursorModule = ModuleFrom(h.cursorHandle);
  links_.pointer.setKind = BIND_EXPORT(cursor, PointerDllSetCursorKind);
  links_.pointer.setCustom = BIND_EXPORT(cursor, PointerDllSetCurstomCursor);

  const HINSTANCE rivals = links_.rivalsModule = ModuleFrom(h.rivalsHandle);
  if (!rivals) CErrorLog::ShowError(variant_.rivalsMissingError);
  links_.rivals.list = BIND_EXPORT(rivals, RivalsDllGetOtheruserinfo);
  links_.rivals.search = BIND_EXPORT(rivals, RivalsDllSearchOtherUserInfo);
  links_.rivals.allyCheckMytype = BIND_EXPORT(rivals, RivalsDllGetAllyCheckMytype);
  links_.rivals.allyCheckOther = BIND_EXPORT(rivals, RivalsDllGetAllyCheckOthertype_with_Mytype);
  links_.rivals.searchByName = BIND_EXPORT(rivals, RivalsDllSearchOtherUserInfo_FromName);

  const HINSTANCE items = links_.itemModule = ModuleFrom(h.itemHandle);
  links_.loot.boxList = BIND_EXPORT(items, LootDllGetItemBoxList);
  links_.loot.trash = BIND_EXPORT(items, LootDllItemTrash);
  links_.loot.trunkAdd = BIND_EXPORT(items, LootDllSet_Trunk_AddItem);
  links_.loot.remove = BIND_EXPORT(items, LootDllRemoveBoxItem);
  links_.loot.trashBoxList = BIND_EXPORT(items, LootDllItemTrashBoxlist);
  links_.loot.bagWeight = BIND_EXPORT(items, LootDllCalculateBagWeight);
  links_.loot.search = BIND_EXPORT(items, LootDllSerchBoxItem);

  // A monster component without this entry (the multi mission's) leaves the
  // radar without monster dots.
  const HINSTANCE mobs = links_.mobModule = ModuleFrom(h.mobHandle);
  links_.requestMobs = BIND_EXPORT(mobs, MSoloMobDllRequestMobLocation);
}

void CHudView::InitializeAfter() {
  others_ = links_.rivals.list ? links_.rivals.list() : nullptr;
  own_ = links_.robot.data ? links_.robot.data() : nullptr;
  items_.box = links_.loot.boxList ? links_.loot.boxList() : nullptr;
  radarHalfWidth_ = (layout_.radarScreen.right - layout_.radarScreen.left) >> 1;
  radarHalfHeight_ = (layout_.radarScreen.bottom - layout_.radarScreen.top) >> 1;
  RepaintItemBox();
  RepaintWeaponSlots();
  Initialize_AllyData();
}

void CHudView::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  mapHeader_ = header;
  mapCells_ = cells;
  mapStates_ = states;
  const bool sized = header && header->layerSizes && header->mainLayer < header->layerCount;
  mapWidth_ = sized ? header->MainSize().width : 0;
  mapHeight_ = sized ? header->MainSize().height : 0;
  mapPixelWidth_ = mapWidth_ * 32;
  mapPixelHeight_ = mapHeight_ * 32;
}

void CHudView::Draw() {
  DrawTotalMap();
  DrawChatLog();
  DrawLastKillLine();
  DrawRightPanel();
  DrawBoosterGauge();
  DrawStatePanel();
  DrawChatBox();
  DrawHeldItem();
  DrawMineralCount();
  DrawMoneyCount();
  DrawUserListMenu();
  DrawHoverInfo();
  DrawGatewayArrow();
  DrawMasterMessage();
  DrawChatBalloons();
  DrawChatListBox();
  CheckEnergyWarning();
}

void CHudView::ItemBoxRepaint() {
  RepaintItemBox();
  RepaintWeaponSlots();
  RebuildUserListPages();
}

void CHudView::Destroy() {
  ReleaseSprites();
  if (font_) plat::DeleteFont(font_);
  font_ = nullptr;
  ReturnHeldItem();
  SaveAndClearAllies();
  // The chat line may still be open: its control and the rectangle it keeps
  // out of the presents go with the view.
  CloseChatEdit();
  keyCapture_.reset();
  wordFilter_.Clear();
}

// ---- Helpers shared by the panels.

void CHudView::PlaySound(int id) {
  if (!links_.playSetting || !own_) return;
  const std::int32_t at[2] = {own_->x, own_->y};
  links_.playSetting(at, id);
}

POINT CHudView::CursorPosition() const {
  POINT p{0, 0};
  plat::GetCursorPos(&p);
  return p;
}

void CHudView::Print(SpriteRecord& record, int x, int y) {
  record.SetPosition(x, y);
  Print(record);
}

void CHudView::Print(SpriteRecord& record) {
  if (links_.blit.print && record.GetSurface() != 0) links_.blit.print(&record, 0);
}

void CHudView::CopyToScreen(SpriteRecord& source, RECT dest, RECT sourceRect, DWORD flags) {
  if (links_.blit.copy && source.GetSurface() != 0)
    links_.blit.copy(nullptr, &source, dest, sourceRect, 0, flags);
}

POINT CHudView::OwnCell() const { return own_ ? POINT{own_->x >> 5, own_->y >> 5} : POINT{0, 0}; }

int CHudView::EquippedId(int slot) const {
  const ItemRecord* item = context_ ? context_->equippedParts[slot] : nullptr;
  return item ? item->itemId : -1;
}

}  // namespace hudview
