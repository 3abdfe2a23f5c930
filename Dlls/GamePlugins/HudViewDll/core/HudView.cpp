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
constexpr char kOperatorTag[] = "운/영/자";  // the text of string 1200, for the builds that hold it

}  // namespace

CHudView::CHudView(const HudVariant& variant) : variant_(variant) {}

// Destroy may already have run by the time the view is deleted. It nulls font_ and resets
// keyCapture_, so a second pass finds neither to free again.
CHudView::~CHudView() { Destroy(); }

// The order matters. The context, module and window are stored first because the bindings read
// them, then the state is reset, the exports are bound, and sprites and layout follow. The chat
// setup stays last because a variant without chat returns before it.
void CHudView::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  const HudVariant& v = variant_;
  if (v.chat)
    operatorTag_ = v.texts.operatorTagFromTable ? plat::LoadString(plat::GetMainModule(), kOperatorTagString)
                                                : std::string(kOperatorTag);
  context_ = context;
  hostModule_ = hostModule;
  mainWindow_ = mainWindow;
  // Without a context the screen counts as 0 by 0 instead of being read through a null pointer.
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

  // Each row ties a variant bit to its gate and interval. The gate is held by reference, so the
  // loop below starts the member in gates_ and not a copy.
  const struct {
    std::uint16_t bit;
    CIntervalGate& gate;
    DWORD interval;
  } gates[] = {{kGateRadarRefresh, gates_.radarRefresh, 300}, {kGateOwnMarker, gates_.ownMarkerBlink, 200},
               {kGateTotalMap, gates_.totalMapBlink, 300},    {kGateItemUse, gates_.itemUse, 500},
               {kGateChatList, gates_.chatListBlink, 100},    {kGateShout, gates_.shoutBlink, 500},
               {kGateLastKill, gates_.lastKillFade, 100},     {kGateMaster, gates_.masterAnimation, 300},
               {kGateBalloon, gates_.balloonLight, 300},      {kGateChatSend, gates_.chatSend, 2000}};
  // A variant with just kGateItemUse and kGateChatSend set starts two gates, with 500 and 2000. A
  // gate whose bit is clear is not touched here.
  for (const auto& g : gates)
    if (v.gates & g.bit) g.gate.Start(g.interval);

  // Without a context the module is null. Code that calls through these pointers has to test them
  // first, as Print and CopyToScreen do.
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
  // Needs hostModule_, which was stored above.
  BindSiblingExports();

  LoadAllSprites();
  ComputeLayout();

  // A build without the chat has no font, balloons, word list or edit lines.
  if (!v.chat) return;
  // A repeated Initialize would leak the earlier font if it were not deleted before the new one is
  // created.
  if (font_) plat::DeleteFont(font_);
  font_ = plat::CreateFont(12, false);
  for (ChatBalloon& balloon : chat_.balloons) balloon = ChatBalloon{};
  chat_.balloonOldest = chat_.balloonNext = 0;
  if (v.wordFilter) {
    wordFilter_.Clear();
    wordFilter_.LoadFile(kChatWordFilterFile);
  }

  // Drops the edit of an earlier Initialize before another is made, so that two controls never
  // share the id and compete for the focus.
  keyCapture_.reset();
  if (mainWindow_ && v.keyCapture) {
    keyCapture_ = std::make_unique<CKeyForwardEdit>();
    // The rectangle is empty because the edit is there to hold the keyboard focus, not to be seen.
    // Its text is limited to one character so that typed keys do not pile up in it. If creation
    // fails the pointer is reset, so after this block a non-null keyCapture_ has a window.
    if (keyCapture_->Create(mainWindow_, RECT{0, 0, 0, 0}, kKeyCaptureEditId)) {
      plat::SendMessage(keyCapture_->hwnd(), EM_LIMITTEXT, 1, 0);
      plat::SetFocus(keyCapture_->hwnd());
    } else {
      keyCapture_.reset();
    }
  }
}

// Binding goes in two hops. The host's exports supply one handle getter per component,
// ComponentModuleOf turns a getter into that component's module, and the component's own exports
// are then looked up there. A getter must therefore be bound before the block that uses it.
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

  const HINSTANCE robot = links_.robotModule = ComponentModuleOf(h.robotHandle);
  links_.robot.location = BIND_EXPORT(robot, RobotDllGetLocation);
  links_.robot.screenLocation = BIND_EXPORT(robot, RobotDllGetAbsoluteMytypeLoc);
  links_.robot.data = BIND_EXPORT(robot, RobotDllGetMytypeData);
  links_.robot.setAbilities = BIND_EXPORT(robot, RobotDllSet_Attack_DefenseAblity);
  links_.robot.angle = BIND_EXPORT(robot, RobotDllGetAngle);
  // The anchor is asked for once, while binding. If the entry is missing, ownAnchor_ keeps the
  // value it had.
  if (links_.robot.screenLocation) links_.robot.screenLocation(&ownAnchor_);

  const HINSTANCE cursor = links_.cursorModule = ComponentModuleOf(h.cursorHandle);
  links_.pointer.setKind = BIND_EXPORT(cursor, PointerDllSetCursorKind);
  links_.pointer.setCustom = BIND_EXPORT(cursor, PointerDllSetCurstomCursor);

  const HINSTANCE rivals = links_.rivalsModule = ComponentModuleOf(h.rivalsHandle);
  // A missing component is reported but does not stop the binding. Users of these links must cope
  // with null, as InitializeAfter does with the list.
  if (!rivals) CErrorLog::ShowError(variant_.texts.rivalsMissingError);
  links_.rivals.list = BIND_EXPORT(rivals, RivalsDllGetOtheruserinfo);
  links_.rivals.search = BIND_EXPORT(rivals, RivalsDllSearchOtherUserInfo);
  links_.rivals.allyCheckMytype = BIND_EXPORT(rivals, RivalsDllGetAllyCheckMytype);
  links_.rivals.allyCheckOther = BIND_EXPORT(rivals, RivalsDllGetAllyCheckOthertype_with_Mytype);
  // Only the balloons look a speaker up by name.
  if (variant_.chat) links_.rivals.searchByName = BIND_EXPORT(rivals, RivalsDllSearchOtherUserInfo_FromName);

  const HINSTANCE items = links_.itemModule = ComponentModuleOf(h.itemHandle);
  links_.loot.boxList = BIND_EXPORT(items, LootDllGetItemBoxList);
  links_.loot.trash = BIND_EXPORT(items, LootDllItemTrash);
  // The box's own entries: an exchange with a slot, or appends to the first
  // free place; the chain's removal hands its record over.
  if (variant_.itemBox == HudItemBox::kSlotsExchange)
    links_.loot.trunkAdd = BIND_EXPORT(items, LootDllSet_Trunk_AddItem);
  else links_.loot.add = BIND_EXPORT(items, LootDllAddItemBoxList);
  // Both branches look up the same export name, but the chain's function has a different signature
  // and so gets its own type and its own link. A call must go through the link that matches the
  // variant, since calling through the wrong function type is undefined.
  if (variant_.itemBox == HudItemBox::kChain)
    links_.loot.unlink = ::plat::GetProc<SoloLootDllRemoveBoxItemFn>(items, "LootDllRemoveBoxItem");
  else links_.loot.remove = BIND_EXPORT(items, LootDllRemoveBoxItem);
  links_.loot.trashBoxList = BIND_EXPORT(items, LootDllItemTrashBoxlist);
  links_.loot.bagWeight = BIND_EXPORT(items, LootDllCalculateBagWeight);
  links_.loot.search = BIND_EXPORT(items, LootDllSerchBoxItem);

  // A monster component without this entry (the multi mission's) leaves the
  // radar without monster dots.
  const HINSTANCE mobs = links_.mobModule = ComponentModuleOf(h.mobHandle);
  links_.requestMobs = BIND_EXPORT(mobs, MSoloMobDllRequestMobLocation);
}

// Second stage of the start, to be run after Initialize because it reads links_ and layout_. Until
// it has run, own_ gives PlaySound no position and OwnCell answers (0, 0).
void CHudView::InitializeAfter() {
  others_ = links_.rivals.list ? links_.rivals.list() : nullptr;
  own_ = links_.robot.data ? links_.robot.data() : nullptr;
  items_.box = links_.loot.boxList ? links_.loot.boxList() : nullptr;
  // Half the radar's size, rounded down: a radar 151 pixels wide gives 75.
  radarHalfWidth_ = (layout_.radarScreen.right - layout_.radarScreen.left) >> 1;
  radarHalfHeight_ = (layout_.radarScreen.bottom - layout_.radarScreen.top) >> 1;
  RepaintItemBox();
  RepaintWeaponSlots();
  if (variant_.allyFile) Initialize_AllyData();
}

// The three pointers are kept, not copied, so the map data has to stay alive until another call
// replaces them.
void CHudView::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  mapHeader_ = header;
  mapCells_ = cells;
  mapStates_ = states;
  // MainSize is asked only when the header has a size table and mainLayer lies below layerCount.
  // Otherwise the map counts as 0 by 0.
  const bool sized = header && header->layerSizes && header->mainLayer < header->layerCount;
  mapWidth_ = sized ? header->MainSize().width : 0;
  mapHeight_ = sized ? header->MainSize().height : 0;
  // A cell is 32 pixels wide and high, so 100 cells make 3200 pixels. OwnCell relies on the same
  // size.
  mapPixelWidth_ = mapWidth_ * 32;
  mapPixelHeight_ = mapHeight_ * 32;
}

void CHudView::Draw() {
  // The variant's list sets the order of the frame, and moving a step changes which panel is
  // painted over which. The second bound stops the loop at kMaxHudSteps even if stepCount is
  // larger.
  for (int i = 0; i < variant_.stepCount && i < kMaxHudSteps; ++i)
    DrawStep(variant_.steps[static_cast<std::size_t>(i)]);
}

// There is no default case, so a value outside the list draws nothing. A new step needs its case
// here as well as its place in a variant's list.
void CHudView::DrawStep(HudStep step) {
  switch (step) {
    case HudStep::kTotalMap: DrawTotalMap(); break;
    case HudStep::kChatLog: DrawChatLog(); break;
    case HudStep::kLastKillLine: DrawLastKillLine(); break;
    case HudStep::kRightPanel: DrawRightPanel(); break;
    case HudStep::kBoosterGauge: DrawBoosterGauge(); break;
    case HudStep::kStatePanel: DrawStatePanel(); break;
    case HudStep::kChatBox: DrawChatBox(); break;
    case HudStep::kHeldItem: DrawHeldItem(); break;
    case HudStep::kMineralCount: DrawMineralCount(); break;
    case HudStep::kMoneyCount: DrawMoneyCount(); break;
    case HudStep::kUserListMenu: DrawUserListMenu(); break;
    case HudStep::kHoverInfo: DrawHoverInfo(); break;
    case HudStep::kGatewayArrow: DrawGatewayArrow(); break;
    case HudStep::kMasterMessage: DrawMasterMessage(); break;
    case HudStep::kChatBalloons: DrawChatBalloons(); break;
    case HudStep::kChatListBox: DrawChatListBox(); break;
    case HudStep::kEnergyWarning: CheckEnergyWarning(); break;
  }
}

// Repeats the two repaints of InitializeAfter and also rebuilds the user list pages, in variants
// that have a list.
void CHudView::ItemBoxRepaint() {
  RepaintItemBox();
  RepaintWeaponSlots();
  if (variant_.userList != HudUserList::kNone) RebuildUserListPages();
}

void CHudView::Destroy() {
  ReleaseSprites();
  if (font_) plat::DeleteFont(font_);
  // Cleared so that neither a second Destroy nor a later Initialize deletes the same font again.
  font_ = nullptr;
  ReturnHeldItem();
  if (variant_.allyFile) SaveAndClearAllies();
  // The chat line may still be open: its control and the rectangle it keeps
  // out of the presents go with the view.
  CloseChatEdit();
  keyCapture_.reset();
  wordFilter_.Clear();
}

// ---- Helpers shared by the panels.

void CHudView::PlaySound(int id) {
  // Silent until InitializeAfter has supplied own_, because the sound is placed at the player's
  // own map position.
  if (!links_.playSetting || !own_) return;
  const std::int32_t at[2] = {own_->x, own_->y};
  links_.playSetting(at, id);
}

POINT CHudView::CursorPosition() const {
  // Preset so that a query that writes nothing yields the origin and not stray values.
  POINT p{0, 0};
  plat::GetCursorPos(&p);
  return p;
}

void CHudView::Print(SpriteRecord& record, int x, int y) {
  record.SetPosition(x, y);
  Print(record);
}

void CHudView::Print(SpriteRecord& record) {
  // A record whose surface is 0 has nothing to print and is skipped, so callers need not check
  // whether a picture was loaded.
  if (links_.blit.print && record.GetSurface() != 0) links_.blit.print(&record, 0);
}

void CHudView::CopyToScreen(SpriteRecord& source, RECT dest, RECT sourceRect, DWORD flags) {
  if (links_.blit.copy && source.GetSurface() != 0)
    links_.blit.copy(nullptr, &source, dest, sourceRect, 0, flags);
}

// Shifting by 5 divides by 32, so a pixel position of (100, 64) is cell (3, 2). Without an own
// record the answer is (0, 0), which looks the same as the real top left cell.
POINT CHudView::OwnCell() const { return own_ ? POINT{own_->x >> 5, own_->y >> 5} : POINT{0, 0}; }

// The slot is not range checked and must be a valid index into equippedParts. An empty slot or a
// missing context gives -1.
int CHudView::EquippedId(int slot) const {
  const ItemRecord* item = context_ ? context_->equippedParts[slot] : nullptr;
  return item ? item->itemId : -1;
}

}  // namespace hudview
