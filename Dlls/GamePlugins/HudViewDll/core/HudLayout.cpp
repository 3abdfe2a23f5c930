// The screen view's pictures and the layout computed from the screen size.
#include "CHudView.h"

#include <algorithm>

#include "common/SpriteSet.h"
#include "gamehost/SpriteFrames.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// Loads the screen view's pictures from sprite sheets into its records, releases them, and
// computes the rectangles and points that drawing and hit tests use. The load methods open a sheet
// through Sheet, select an animation and fill records by frame number, placing panel pictures
// relative to the right and bottom screen edges. ComputeLayout reads the sizes of loaded pictures
// and sets some of their positions, so it has to run after loading. Every record loaded here is
// also covered by one of the release methods.
constexpr const char* kInterfaceFolder = ".\\PicData\\GameData\\GameInterface\\";

// One sprite set opened for loading; a set that cannot be read has shown the
// loader's box and loads nothing, so its records stay without a surface.
class Sheet {
 public:
  Sheet(const std::string& path, BlitDllBitToSurfaceGxBmpFn upload)
      : ok_(set_.LoadSprite(path + ".min", path + ".bit")), upload_(upload) {}
  // One sheet can serve several animations in turn: the index given to Frame counts within the
  // animation selected last. After a failed selection Frame loads nothing and Count returns 0.
  bool Select(const char* animation) {
    set_.ResetAnimation();
    selected_ = ok_ && set_.SetAnimation(animation);
    return selected_;
  }
  // The record is blanked before loading, so a failed sheet or animation leaves a picture without
  // a surface rather than a stale one. The position is set in either case, and code that hangs
  // other pictures from this one can still read it.
  void Frame(DWORD index, SpriteRecord& record, int x = 0, int y = 0) {
    record = SpriteRecord{};
    if (selected_) gamehost::LoadSpriteFrame(set_, index, record, x, y, upload_, kUploadSystemMemory);
    record.SetPosition(x, y);
  }
  int Count() const { return selected_ ? set_.GetFrameCount() : 0; }

 private:
  // Has to stay declared before ok_: members are initialised in this order, and ok_ takes its
  // value from a call on set_.
  CSpriteSet set_;
  bool ok_;
  bool selected_ = false;
  BlitDllBitToSurfaceGxBmpFn upload_;
};

std::string Interface(const char* name) { return std::string(kInterfaceFolder) + name; }

// Moves a rectangle without changing its size; ComputeLayout uses it to turn panel-relative
// rectangles into screen ones.
RECT Offset(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The operator message box's x by screen width; any other width keeps the
// box where 640 puts it, moved by half the extra width.
int MasterBoxX(int width) {
  switch (width) {
    case 640: return 166;
    case 800: return 252;
    case 1024: return 358;
    // At a width of 1280 this gives 166 + 640 / 2 = 486.
    default: return 166 + (width - 640) / 2;
  }
}

}  // namespace

// Which groups load depends on the variant, so pictures of a group that is left out stay without a
// surface. Loading blanks the records and with them the positions ComputeLayout gave, such as
// those of the radar noise, so the layout has to be computed again after a reload.
void CHudView::LoadAllSprites() {
  const HudVariant& v = variant_;
  LoadRadarSprites();
  LoadStateSprites();
  if (v.chat) LoadChatSprites();
  LoadItemPictures();
  LoadEtcSprites();
  if (v.userList != HudUserList::kNone) LoadUserListSprites();
  // Without a game context the zone counts as 0, 0, which selects frame 0 of the zone maps.
  LoadMinimapSprite(context_ ? context_->zoneX : 0, context_ ? context_->zoneY : 0);
  LoadNumberSprites();
  LoadGatewayArrowSprites();
  if (v.chat) LoadMasterMessageSprites();
}

void CHudView::LoadRadarSprites() {
  const int W = screenWidth_;
  HudPictures& p = pictures_;
  Sheet sheet(std::string(".\\Picdata\\GameData\\GameInterface\\") + "GameInt_Radar", links_.blit.upload);
  // The animation differs between variants, but the frame numbers below are shared, so each
  // variant's animation has to keep the same frame order.
  sheet.Select(variant_.panel.radarAnimation);
  sheet.Frame(0, p.mainRadar, W - 117, 0);
  sheet.Frame(1, p.radarButton, W - 117, 85);
  sheet.Frame(2, p.radarSearch);
  sheet.Frame(3, p.itemBox);
  sheet.Frame(4, p.itemSelected);
  sheet.Frame(5, p.scrollUp, W - 81, 101);
  sheet.Frame(6, p.scrollDown, W - 81, variant_.panel.scrollDownY);
  sheet.Frame(7, p.scrollMove);
  sheet.Frame(8, p.radarButtonSelect);
  sheet.Frame(9, p.radarButtonDown);
  sheet.Frame(10, p.itemBoxBoard);
  // Frames 11 and 12 are the noise and 13 to 15 the destroyed radar. They load at 0, 0 and get
  // their place over the radar screen in ComputeLayout.
  for (int i = 0; i < 2; ++i) sheet.Frame(11 + i, p.radarNoise[i]);
  for (int i = 0; i < 3; ++i) sheet.Frame(13 + i, p.radarDestroyed[i]);
  sheet.Frame(16, p.radarMytype);
  if (variant_.shortcutDigits)
    for (int i = 0; i < 9; ++i) sheet.Frame(17 + i, p.shortKeyNumber[i]);
  if (variant_.explainBoard) {
    // The same frame goes into two records because DrawRadarExplainBoard writes text into
    // explainBoard and wipes it by copying explainBoardBuffer over it. The buffer must therefore
    // never be drawn on.
    sheet.Frame(26, p.explainBoard);
    sheet.Frame(26, p.explainBoardBuffer);
  }
}

void CHudView::LoadStateSprites() {
  const int H = screenHeight_;
  HudPictures& p = pictures_;
  Sheet sheet(std::string(".\\Picdata\\GameData\\GameInterface\\") + "GameInt_State", links_.blit.upload);
  sheet.Select("Interface_State");
  sheet.Frame(0, p.commonUserState, 0, H - 341);
  sheet.Frame(1, p.userState, 6, H - 212);
  sheet.Frame(2, p.detailUserState, 0, H - 205);
  // Element 0 of the six two-picture arrays comes from frames 3, 5, ..., 13,
  // element 1 from frames 4, 6, ..., 14.
  const POINT status[kPartCount] = {{44, H - 140}, {35, H - 130}, {19, H - 133}, {30, H - 108}};
  // For part 2 and element 1 the frame is 5 + 4 + 1 = 10. DrawPartEnergyBars shows element 0 of
  // partStatus at the warning level and element 1 at the emergency level.
  for (int e = 0; e < 2; ++e) {
    sheet.Frame(3 + e, p.boosterBar[e]);
    for (int part = 0; part < kPartCount; ++part)
      sheet.Frame(5 + 2 * part + e, p.partStatus[part][e], status[part].x, status[part].y);
    sheet.Frame(13 + e, p.helpButton[e], 13, H - 21);
  }
  sheet.Frame(15, p.energyBarNormal);
  sheet.Frame(16, p.energyBarWarn);
  sheet.Frame(17, p.energyBarEmergency);
}

void CHudView::LoadChatSprites() {
  const int W = screenWidth_, H = screenHeight_;
  HudChatState& c = chat_;
  Sheet sheet(std::string(".\\Picdata\\GameData\\GameInterface\\") + "GameInt_Chat", links_.blit.upload);
  sheet.Select("GameInt_Chat");
  sheet.Frame(0, c.inputBox);
  // The box is centred in a second step because its width is known only once the frame is loaded.
  // The two buttons and the shout mark take their places from it, so it has to come first.
  c.inputBox.SetPosition((W - c.inputBox.GetWidth()) / 2, H - 210);
  const int ix = c.inputBox.x, iy = c.inputBox.y;
  sheet.Frame(1, c.enterButton, ix + 260, iy + 28);
  sheet.Frame(2, c.escButton, ix + 2, iy + 2);
  sheet.Frame(3, c.shoutMarkPicture, ix - 8, iy + 13);
  sheet.Select("ChatBox");
  // ComputeLayout repeats this corner for the list box's hit areas; both have to change together,
  // or the buttons would no longer lie under their areas.
  const int bx = 168, by = H - 117;
  const POINT at[6] = {{bx, by},           {0, 0}, {bx + 348, by + 4}, {bx + 4, by + 13}, {bx + 349, by + 26},
                       {bx + 349, by + 91}};
  for (int i = 0; i < 6; ++i) sheet.Frame(static_cast<DWORD>(i), c.listBoxPictures[i], at[i].x, at[i].y);
}

void CHudView::LoadItemPictures() {
  struct Kind {
    const char* file;
    const char* animation;
  };
  // In the order of the item kinds 1 to 10.
  static const Kind kinds[kItemKinds] = {{"ItemHead", "ItemHead"},       {"ItemBody", "ItemBody"},
                                         {"ItemArms", "ItemArms"},       {"ItemLeg", "ItemLeg"},
                                         {"ItemRW", "ItemRW"},           {"ItemLW", "ItemLW"},
                                         {"ItemSW", "ItemSW"},           {"ItemSpw", "ItemSpecialweapon"},
                                         {"ItemBooster", "ItemBooster"}, {"ItemBag", "ItemBag"}};
  // The vector index is the item kind minus 1, which is how ItemPictureOf finds it. A kind whose
  // sheet or animation fails keeps an empty vector, and the other kinds still load.
  for (int k = 0; k < kItemKinds; ++k) {
    Sheet sheet(std::string(".\\PicData\\GameData\\BoxItem\\") + kinds[k].file, links_.blit.upload);
    std::vector<SpriteRecord>& pictures = pictures_.items[static_cast<std::size_t>(k)];
    pictures.clear();
    if (!sheet.Select(kinds[k].animation)) continue;
    // At most 30 pictures a kind; further frames are not loaded.
    const int count = std::min(sheet.Count(), kItemPicturesPerKind);
    // Sized to the frames really loaded, so ItemPictureOf can reject a larger item id by comparing
    // it with the vector's size.
    pictures.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) sheet.Frame(static_cast<DWORD>(i), pictures[static_cast<std::size_t>(i)]);
  }
}

void CHudView::LoadEtcSprites() {
  const int W = screenWidth_, H = screenHeight_;
  {
    Sheet sheet(Interface("GameInt_Etc"), links_.blit.upload);
    sheet.Select("GameInt_Etc");
    sheet.Frame(0, pictures_.explainBox);
    if (variant_.steps.end() !=
        std::find(variant_.steps.begin(), variant_.steps.begin() + variant_.stepCount, HudStep::kTotalMap))
      sheet.Frame(1, pictures_.totalMapUserLoc);
    // ComputeLayout sets the same two icon positions again, so a change made only here has no
    // effect once the layout is computed.
    sheet.Frame(5, pictures_.mineralIcon, W - 86, H - 47);
    sheet.Frame(6, pictures_.moneyIcon, W - 86, H - 28);
  }
  if (!variant_.chat) return;
  {
    Sheet sheet(".\\Picdata\\GameData\\ETC\\GatherInterface", links_.blit.upload);
    sheet.Select("GatherInterface");
    sheet.Frame(3, chat_.balloonBoard);
    sheet.Frame(4, chat_.balloonSide);
    sheet.Frame(5, chat_.balloonLightPicture);
  }
  // The alliance pictures belong to the full user list; the other list kinds, and variants without
  // chat, which returned above, do not load them.
  if (variant_.userList != HudUserList::kFull) return;
  Sheet sheet(Interface("GameInt_Ally"), links_.blit.upload);
  sheet.Select("GameInt_Ally");
  for (int i = 0; i < 4; ++i) sheet.Frame(static_cast<DWORD>(i), users_.allyAllPictures[i], 46, 24);
}

void CHudView::LoadUserListSprites() {
  HudUserListState& u = users_;
  Sheet sheet(Interface("GameInt_UserList"), links_.blit.upload);
  sheet.Select("UserList");
  sheet.Frame(0, u.menu);
  sheet.Frame(1, u.board, 0, 22);
  // Frame 1 fills two separate records, so drawing into one does not have to touch the other.
  sheet.Frame(1, u.boardBack);
  sheet.Frame(2, u.selectPlayer, 2, 9);
  sheet.Frame(3, u.selectTeam, 54, 9);
  sheet.Frame(4, u.upButton, 110, 23);
  sheet.Frame(5, u.downButton, 110, 118);
  sheet.Frame(6, u.selectUser);
  sheet.Frame(7, u.allyBox);
  sheet.Frame(8, u.allyBoxCheck);
  sheet.Frame(9, u.allyBoxOtherCheck);
  sheet.Frame(10, u.allyBoxAllCheck);
}

void CHudView::LoadNumberSprites() {
  Sheet sheet(Interface("GameInt_Etc"), links_.blit.upload);
  sheet.Select("GameInt_Number");
  // The array index is the digit itself: DrawNumber picks a picture by the character's distance
  // from '0'.
  for (int i = 0; i < 10; ++i) sheet.Frame(static_cast<DWORD>(i), pictures_.digits[i]);
}

void CHudView::LoadGatewayArrowSprites() {
  Sheet sheet(Interface("GameInt_Etc"), links_.blit.upload);
  sheet.Select("GameInt_GatewayArrow");
  // Twelve arrows, matching the 0 to 11 that GatewayArrowIndex can return.
  for (int i = 0; i < 12; ++i) sheet.Frame(static_cast<DWORD>(i), pictures_.gatewayArrows[i]);
}

void CHudView::LoadMasterMessageSprites() {
  HudChatState& c = chat_;
  Sheet sheet(Interface("MasterMes"), links_.blit.upload);
  const int mx = MasterBoxX(screenWidth_);
  sheet.Select("MessageBox");
  // The box loads first because the right-hand pictures start where its width ends.
  sheet.Frame(0, c.masterBox, mx, 2);
  sheet.Select("Right");
  for (int i = 0; i < 4; ++i)
    sheet.Frame(static_cast<DWORD>(i), c.masterRight[i], mx + c.masterBox.GetWidth(), 2);
  sheet.Select("Left");
  for (int i = 0; i < 4; ++i) sheet.Frame(static_cast<DWORD>(i), c.masterLeft[i]);
  // A second pass, since the width of the left picture is unknown until it is loaded. All four use
  // the width of element 0, so the animation frames share one x and do not jump.
  for (SpriteRecord& left : c.masterLeft) left.SetPosition(mx - c.masterLeft[0].GetWidth(), 2);
}

// Can be called again for another zone: maps loaded earlier are released first, because Frame
// overwrites the records. A variant with a fixed sheet ignores the zone.
void CHudView::LoadMinimapSprite(int zoneX, int zoneY) {
  if (pictures_.minimap.GetSurface() != 0) ReleaseMinimaps();
  const HudMinimap& fixed = variant_.minimap;
  if (fixed.sheet) {
    // One map for every zone: frame 0 for the radar, the build's frame (if
    // any) of a second opening for the total map.
    Sheet minimap(fixed.sheet, links_.blit.upload);
    minimap.Select(fixed.animation);
    minimap.Frame(0, pictures_.minimap);
    // The same frame as the minimap, in a record of its own: the radar dots are painted into
    // radarScreenBack, while the minimap stays as loaded.
    minimap.Frame(0, pictures_.radarScreenBack);
    // A negative frame number means the variant has no total map, so wholeMap gets no picture.
    if (fixed.wholeMapFrame >= 0) {
      Sheet whole(fixed.sheet, links_.blit.upload);
      whole.Select(fixed.animation);
      whole.Frame(static_cast<DWORD>(fixed.wholeMapFrame), pictures_.wholeMap);
    }
    return;
  }
  // Zones other than the three tested here use frame 0. The index selects the same zone in both
  // the minimap and the total map sheet, so their frame orders have to agree.
  DWORD index = 0;
  if (zoneX == 1 && zoneY == 0) index = 1;
  else if (zoneX == 1 && zoneY == 1) index = 2;
  else if (zoneX == 2 && zoneY == 0) index = 3;
  Sheet minimap(".\\PicData\\GameData\\map\\minimap", links_.blit.upload);
  minimap.Select("Minimap");
  minimap.Frame(index, pictures_.minimap);
  minimap.Frame(index, pictures_.radarScreenBack);
  Sheet whole(".\\PicData\\GameData\\map\\minmap_all", links_.blit.upload);
  whole.Select("All");
  whole.Frame(index, pictures_.wholeMap);
}

// Kinds count from 1 and ids from 0: kind 5 with id 3 is element 3 of items[4], the ItemRW
// pictures. Null comes back for a kind or id out of range and for a picture without a surface, so
// callers have to test the result. The pointer is good only until the item pictures are loaded
// again or released.
SpriteRecord* CHudView::ItemPictureOf(int kind, int id) {
  if (kind < 1 || kind > kItemKinds || id < 0) return nullptr;
  std::vector<SpriteRecord>& pictures = pictures_.items[static_cast<std::size_t>(kind - 1)];
  if (id >= static_cast<int>(pictures.size())) return nullptr;
  SpriteRecord& picture = pictures[static_cast<std::size_t>(id)];
  return picture.GetSurface() != 0 ? &picture : nullptr;
}

void CHudView::ReleaseMinimaps() {
  for (SpriteRecord* r : {&pictures_.minimap, &pictures_.radarScreenBack, &pictures_.wholeMap})
    gamehost::ReleaseSpriteFrame(*r, links_.blit.release);
}

void CHudView::ReleaseItemPictures() {
  for (std::vector<SpriteRecord>& kind : pictures_.items) {
    for (SpriteRecord& r : kind) gamehost::ReleaseSpriteFrame(r, links_.blit.release);
    // Emptying the vector makes ItemPictureOf return null for the kind afterwards.
    kind.clear();
  }
}

// Goes through the pictures of every group, including those the variant did not load. A newly
// added picture has to be named here or in one of the two helpers called below, or its surface is
// never released.
void CHudView::ReleaseSprites() {
  const auto release = [this](SpriteRecord& r) { gamehost::ReleaseSpriteFrame(r, links_.blit.release); };
  const auto releaseAll = [&release](auto& records) {
    for (SpriteRecord& r : records) release(r);
  };
  HudPictures& p = pictures_;
  for (SpriteRecord* r :
       {&p.mainRadar,         &p.radarButton,        &p.radarSearch,     &p.itemBox,
        &p.itemSelected,      &p.scrollUp,           &p.scrollDown,      &p.scrollMove,
        &p.radarButtonSelect, &p.radarButtonDown,    &p.itemBoxBoard,    &p.radarMytype,
        &p.explainBoard,      &p.explainBoardBuffer, &p.commonUserState, &p.userState,
        &p.detailUserState,   &p.energyBarNormal,    &p.energyBarWarn,   &p.energyBarEmergency,
        &p.explainBox,        &p.totalMapUserLoc,    &p.mineralIcon,     &p.moneyIcon})
    release(*r);
  releaseAll(p.radarNoise);
  releaseAll(p.radarDestroyed);
  releaseAll(p.shortKeyNumber);
  releaseAll(p.boosterBar);
  for (auto& status : p.partStatus) releaseAll(status);
  releaseAll(p.helpButton);
  releaseAll(p.digits);
  releaseAll(p.gatewayArrows);
  ReleaseMinimaps();
  ReleaseItemPictures();

  HudChatState& c = chat_;
  for (SpriteRecord* r : {&c.inputBox, &c.enterButton, &c.escButton, &c.shoutMarkPicture, &c.balloonBoard,
                          &c.balloonSide, &c.balloonLightPicture, &c.masterBox})
    release(*r);
  releaseAll(c.listBoxPictures);
  releaseAll(c.masterRight);
  releaseAll(c.masterLeft);

  HudUserListState& u = users_;
  for (SpriteRecord* r :
       {&u.menu, &u.board, &u.boardBack, &u.selectPlayer, &u.selectTeam, &u.upButton, &u.downButton,
        &u.selectUser, &u.allyBox, &u.allyBoxCheck, &u.allyBoxOtherCheck, &u.allyBoxAllCheck})
    release(*r);
  releaseAll(u.allyAllPictures);
}

// Fills layout_ from the screen size, the variant's panel numbers and the sizes of the loaded
// pictures. Areas built from picture sizes, such as the radar button, the scroll buttons and the
// chat list box, would collapse if it ran before loading.
void CHudView::ComputeLayout() {
  const int W = screenWidth_, H = screenHeight_;
  HudLayout& l = layout_;
  const HudPictures& p = pictures_;
  const HudPanelLayout& panel = variant_.panel;
  l.rightHover = {W - 118, 0, W, panel.rightHoverBottom};
  l.stateHover = {0, H - 208, 165, H};
  l.rightClick = {W - 120, 0, W, panel.rightClickBottom};
  l.stateClick = {0, H - 211, 166, H};
  l.itemBox = {W - 81, 101};
  l.radarButtonRadar = {W - 81, 87};
  l.radarButtonItemBox = {W - 81, panel.radarButtonItemBoxY};
  const int bw = p.radarButtonSelect.GetWidth(), bh = p.radarButtonSelect.GetHeight();
  const int bt = panel.radarButtonRectItemBoxTop;
  l.radarButtonRectRadar = {W - 39, 95, W - 39 + bw, 95 + bh};
  l.radarButtonRectItemBox = {W - 40, bt, W - 40 + bw, bt + bh};
  l.stateOpenButton = {4, H - 205, 25, H - 186};
  l.stateCloseButton = {107, H - 205, 127, H - 186};
  l.radarSweep = {W - 95, 10};
  l.radarScreen = {W - 95, 10, W - 15, 80};
  // The middle of the radar screen: at a width of 800 the screen spans x 705 to 785 and y 10 to
  // 80, so the marker is at 745, 45. The radar window is centred on the player's own cell, which
  // is why the marker can stay fixed.
  l.radarMarker = {(l.radarScreen.left + l.radarScreen.right) / 2,
                   (l.radarScreen.top + l.radarScreen.bottom) / 2};
  for (SpriteRecord* r :
       {&pictures_.radarNoise[0], &pictures_.radarNoise[1], &pictures_.radarDestroyed[0],
        &pictures_.radarDestroyed[1], &pictures_.radarDestroyed[2], &pictures_.explainBoard})
    r->SetPosition(W - 95, 10);
  pictures_.radarMytype.SetPosition(l.radarMarker.x, l.radarMarker.y);
  // The variant's cell count is held to 0 to 6, so the loop cannot run past the cells the item box
  // is built for.
  l.cells = std::clamp(panel.cells, 0, kItemBoxCells);
  for (int c = 0; c < l.cells; ++c) {
    l.itemCellsRelative[c] = panel.cellsRelative[static_cast<std::size_t>(c)];
    l.itemCells[c] = Offset(l.itemCellsRelative[c], W - 71, 101);
  }
  l.itemPictureSource = {0, 0, 49, 28};
  for (int s = 0; s < 4; ++s) {
    // Relative to the userState picture, at steps of 37 pixels: slot 2 is 3, 142 to 51, 169.
    // DrawSlot paints into the picture with these, while the collapsed and expanded copies give
    // the same slots on the screen.
    l.slotsRelative[s] = {3, 68 + 37 * s, 51, 95 + 37 * s};
    l.slotsCollapsed[s] = Offset(l.slotsRelative[s], 6, H - 212);
    l.slotsExpanded[s] = Offset(l.slotsRelative[s], 108, H - 212);
  }
  const auto pressArea = [](const SpriteRecord& r) {
    // Widens the picture's area by 10 pixels to the left and top and 20 to the right and bottom. A
    // scroll button at x 719 can be pressed from 709 on.
    return RECT{r.x - 10, r.y - 10, r.x + r.GetWidth() + 20, r.y + r.GetHeight() + 20};
  };
  l.scrollUp = pressArea(p.scrollUp);
  l.scrollDown = pressArea(p.scrollDown);
  l.boosterGauge = {1, H - 341, 5, H - 244};
  // 97 pixels at any screen height, since both edges are counted from the bottom.
  l.boosterGaugeHeight = l.boosterGauge.bottom - l.boosterGauge.top;
  l.boosterBarSource = {0, 0, p.boosterBar[0].GetWidth(), p.boosterBar[0].GetHeight()};
  l.energyBarSource = {0, 0, p.energyBarNormal.GetWidth(), p.energyBarNormal.GetHeight()};
  // The bars start with no width; DrawPartEnergyBars moves each right edge by the part's energy
  // before drawing.
  l.partBars = {RECT{4, H - 155, 4, H - 143}, RECT{66, H - 155, 66, H - 143}, RECT{4, H - 43, 4, H - 31},
                RECT{66, H - 43, 66, H - 31}};
  l.helpButton = {13, H - 21, 82, H - 6};
  for (SpriteRecord& r : pictures_.helpButton) r.SetPosition(13, H - 21);
  l.mineralDigits = {W - 66, H - 43};
  l.moneyDigits = {W - 66, H - 24};
  pictures_.mineralIcon.SetPosition(W - 86, H - 47);
  pictures_.moneyIcon.SetPosition(W - 86, H - 28);
  l.chatLog = {200, H - 20};
  l.lastKillLine = {40, H - 341};
  const SpriteRecord& board = chat_.listBoxPictures[0];
  const int bx = 168, by = H - 117;
  l.chatListBox = {bx, by, bx + board.GetWidth(), by + board.GetHeight()};
  l.chatListUp = {bx + 348, by + 26, bx + 357, by + 35};
  l.chatListDown = {bx + 348, by + 91, bx + 357, by + 100};
  l.chatListTrack = {bx + 350, by + 36};
  l.chatListTrackHeight = 40;
  l.chatListScrollPress = l.chatListScrollRelease = {bx + 346, by + 26, bx + 361, by + 103};
  l.chatListClose = {bx + 351, by + 7, bx + 371, by + 21};
  // Taken from the same function as in LoadMasterMessageSprites, so the text area stays on the box
  // at every width.
  const int mx = MasterBoxX(W);
  l.masterBox = {mx, 2};
  l.masterText = {mx + 10, 7, mx + 262, 27};
}

}  // namespace hudview
