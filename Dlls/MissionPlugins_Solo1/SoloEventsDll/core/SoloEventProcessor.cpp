/*
 * Runs the events of a solo mission: entering a map cell can spawn monsters, lay a reward or put
 * up a notice. LoadEventFile must come before SetMapInfo, which builds a grid from cell to trigger
 * list out of the loaded region and is wiped by the next load. CellChange looks the cell up in
 * that grid and passes its events to RunEvent, which acts at once or queues a notice. DoPlay then
 * draws the queued notices and drops those whose area the own robot has left. Work outside this
 * class goes through function pointers bound from the host's components.
 */
#include "SoloEventProcessor.h"

#include <algorithm>

#include "LootDll/ItemRecord.h"
#include "RivalsDll/UserRecord.h"
#include "WorldSprites/FrameLoader.h"
#include "common/AppMessage.h"
#include "common/CharacterDataStore.h"
#include "common/Saturating.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace soloevents {
namespace {

using common::ClampToI32;

constexpr const char* kCannotRead = "Event file을 읽는데 실패하였습니다.";
constexpr const char* kNotRegionFile = "이 화일은 rgn형 화일이 아닙니다.";

// Halves rounded down, also below zero.
std::int32_t HalfDown(std::int32_t value) { return value >> 1; }

// The right and bottom edges are outside: an area from 10 to 12 covers cells 10 and 11, and one of
// all zeros contains no cell.
bool Inside(const RegionArea& area, std::int32_t x, std::int32_t y) {
  return area.left <= x && x < area.right && area.top <= y && y < area.bottom;
}

// The part entry of a weapon from its table, into the item's attribute block.
template <class Entry>
void CopyEntry(void (CCharacterDataStore::*get)(DWORD, Entry*, CharImageRecord*) const,
               const CCharacterDataStore& store, std::uint16_t itemId, ItemRecord* item) {
  // The entry is filled apart and then copied as raw bytes. The assertion below keeps the copy
  // inside the item's block; a shorter entry leaves the block's remaining bytes as they were.
  Entry entry{};
  (store.*get)(itemId, &entry, nullptr);
  static_assert(Entry::kSize <= ItemPartEntry::kSize);
  std::copy(std::begin(entry.bytes), std::end(entry.bytes), item->part.bytes);
}

}  // namespace

void CSoloEventProcessor::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  // Has to run before the assignments below, since it clears the same members.
  Destroy();  // a mission that was not ended leaves nothing behind
  context_ = context;
  mainWindow_ = mainWindow;
  hostModule_ = hostModule;
  blink_.Start(kBlinkMs);
  warningSound_.Start(kWarningSoundMs);
  // The order matters: Bind takes the drawing and sound modules from context_, while the screen
  // place and the pictures need the links it fills.
  Bind(hostModule);
  robotScreen_ = {};
  if (links_.getScreenPlace) links_.getScreenPlace(&robotScreen_);
  LoadPictures();
}

// Module handles are fetched first because the links are looked up in them. The calls made in this
// class test their pointer first, so a missing entry drops that effect and not the mission.
void CSoloEventProcessor::Bind(HINSTANCE host) {
  modules_.map = HOST_COMPONENT(host, GamesDllGetMapHandle);
  modules_.robot = HOST_COMPONENT(host, GamesDllGetMyTypeHandle);
  modules_.rivals = HOST_COMPONENT(host, GamesDllGetOtherUsersHandle);
  modules_.monsters = HOST_COMPONENT(host, GamesDllGetMobMHandle);
  modules_.gadgets = HOST_COMPONENT(host, GamesDllGetSpecialWeaponMHandle);
  modules_.loot = HOST_COMPONENT(host, GamesDllGetItemMHandle);
  links_.getLocation = BIND_EXPORT(modules_.robot, RobotDllGetLocation);
  links_.getScreenPlace = BIND_EXPORT(modules_.robot, RobotDllGetAbsoluteMytypeLoc);
  links_.getOwnRecord = BIND_EXPORT(modules_.robot, RobotDllGetMytypeData);
  links_.createMob = BIND_EXPORT(modules_.monsters, MSoloMobDllCreateMob);
  links_.dropItem = BIND_EXPORT(modules_.loot, LootDllItemTrashBoxlist);
  HMODULE blit = context_ ? context_->hBlitDll : nullptr;
  links_.release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  links_.print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  links_.upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  links_.printEffect = BIND_EXPORT(blit, BlitDllPreviousPrintPalettEffect);
  links_.drawTextEx = BIND_EXPORT(blit, BlitDllDrawTextEx);
  links_.playSetting = BIND_EXPORT(context_ ? context_->hAudioDll : nullptr, SoundMDllPlaySetting);
}

// If the upload entry or the picture files are missing, both picture lists stay empty and the draw
// methods skip them; events still run.
void CSoloEventProcessor::LoadPictures() {
  if (!links_.upload) return;
  CSpriteSet set;
  if (!set.LoadSprite(kPicturesIndex, kPicturesBits)) return;
  board_ = world::LoadFrames(set, "MessageBox", 0, 2, links_.upload, kUploadSystemMemory);
  warning_ = world::LoadFrames(set, "Warning", 0, 1, links_.upload, kUploadSystemMemory);
  if (context_ && !warning_.empty()) {
    SpriteRecord& w = warning_[0];
    // Centred, then raised by 80 pixels: a 200 x 100 picture on an 800 x 600 screen lands at x
    // 300, y 250 - 80 = 170.
    w.SetPosition(HalfDown(context_->screenWidth - w.GetWidth()),
                  HalfDown(context_->screenHeight - w.GetHeight()) - 80);
  }
}

void CSoloEventProcessor::ReleasePictures() {
  world::ReleaseFrames(board_, links_.release);
  world::ReleaseFrames(warning_, links_.release);
}

void CSoloEventProcessor::ClearEvents() {
  notices_.clear();
  grid_.clear();
  // A zero size makes CellChange turn away every cell until SetMapInfo builds a new grid.
  gridWidth_ = gridHeight_ = 0;
  region_ = region_file::RegionContents{};
}

void CSoloEventProcessor::LoadEventFile(const char* path) {
  // Notices and the grid point into the arrays of the file read before.
  ClearEvents();
  std::vector<BYTE> bytes;
  if (!path || !plat::ReadWholeFile(path, &bytes)) {
    common::ShowAppMessage(kCannotRead);
    return;
  }
  // After a refused file region_ is empty, so the mission goes on without events once the message
  // has been shown.
  switch (region_file::ParseRegionFile(bytes.data(), bytes.size(), &region_)) {
    case region_file::RegionParse::kOk: break;
    case region_file::RegionParse::kBadTag: common::ShowAppMessage(kNotRegionFile); break;
    case region_file::RegionParse::kTruncated: common::ShowAppMessage(kCannotRead); break;
  }
}

void CSoloEventProcessor::SetMapInfo(const MapHeader* header) {
  grid_.clear();
  gridWidth_ = gridHeight_ = 0;
  // The main layer's index is checked before MainSize is asked for that layer's size.
  if (!header || !header->layerSizes || header->mainLayer >= header->layerCount) return;
  const MapLayerSize size = header->MainSize();
  if (size.width <= 0 || size.height <= 0) return;
  gridWidth_ = size.width;
  gridHeight_ = size.height;
  // -1 marks a cell without a trigger list; other values are indexes into region_.triggerLists.
  grid_.assign(static_cast<std::size_t>(gridWidth_) * static_cast<std::size_t>(gridHeight_), -1);
  const std::vector<CellTriggerList>& lists = region_.triggerLists;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const CellTriggerList& list = lists[i];
    if (list.cellX < 0 || list.cellX >= gridWidth_ || list.cellY < 0 || list.cellY >= gridHeight_) continue;
    // Rows lie one after another: on a map 200 cells wide, cell (5, 3) is entry 3 * 200 + 5 = 605.
    // If two lists name the same cell, the later one wins.
    grid_[static_cast<std::size_t>(list.cellY) * gridWidth_ + list.cellX] = static_cast<std::int32_t>(i);
  }
}

// Until this has found the own robot's record, DoPlay returns at once and spawned monsters are
// given a null target.
void CSoloEventProcessor::InitializeAfter() { own_ = links_.getOwnRecord ? links_.getOwnRecord() : nullptr; }

void CSoloEventProcessor::CellChange(std::int32_t cellX, std::int32_t cellY) {
  if (cellX < 0 || cellX >= gridWidth_ || cellY < 0 || cellY >= gridHeight_) return;
  const std::int32_t entry = grid_[static_cast<std::size_t>(cellY) * gridWidth_ + cellX];
  if (entry < 0 || static_cast<std::size_t>(entry) >= region_.triggerLists.size()) return;
  const CellTriggerList& list = region_.triggerLists[static_cast<std::size_t>(entry)];
  for (std::int16_t index : list.events) {
    // -1 ends the list; an index outside the events ends it too.
    if (index < 0 || static_cast<std::size_t>(index) >= region_.events.size()) break;
    RunEvent(region_.events[static_cast<std::size_t>(index)]);
  }
}

void CSoloEventProcessor::RunEvent(RegionEvent& event) {
  // A spawn or reward therefore happens once per loaded file. For a message the mark also prevents
  // a second queue entry while the first is still up; DoPlay clears it when the notice goes.
  if (event.fired) return;
  switch (event.type) {
    case kRegionEventSpawn:
      event.fired = 1;
      // The monsters keep the event as their spawn request, and chase the
      // own robot's position.
      if (links_.createMob) links_.createMob(&event, own_ ? &own_->x : nullptr);
      break;
    case kRegionEventReward:
      event.fired = 1;
      LayReward(event.data.reward.itemKind, event.data.reward.itemId,
                ClampToI32(std::int64_t{event.cellX} * region_file::kCellPixels),
                ClampToI32(std::int64_t{event.cellY} * region_file::kCellPixels));
      break;
    case kRegionEventMessage:
      event.fired = 1;
      // The queue holds addresses inside region_.events, which is not resized after loading;
      // ClearEvents empties the queue before it replaces the events.
      notices_.push_back(&event);
      break;
    default: break;
  }
}

void CSoloEventProcessor::LayReward(BYTE itemKind, std::uint16_t itemId, std::int32_t x, std::int32_t y) {
  // Tested before the allocation, because the record is given away only through this call and
  // would otherwise leak.
  if (!links_.dropItem) return;
  auto* item = new ItemRecord{};
  item->kind = itemKind;
  item->itemId = itemId;
  if (context_) {
    const CCharacterDataStore& store = context_->characterData;
    // Only these three weapon kinds get a table entry; other kinds carry just kind and id, apart
    // from the amount below.
    switch (itemKind) {
      case kItemRightWeapon: CopyEntry(&CCharacterDataStore::GetRWData, store, itemId, item); break;
      case kItemShield: CopyEntry(&CCharacterDataStore::GetLWData, store, itemId, item); break;
      case kItemShoulderWeapon: CopyEntry(&CCharacterDataStore::GetSWData, store, itemId, item); break;
      default: break;
    }
  }
  // For these kinds the id is also stored as a 32-bit value at the start of the attribute block,
  // so the amount cannot exceed 65535.
  if (IsAmountKind(itemKind)) item->part.SetU32(0, itemId);
  links_.dropItem(item, x, y);  // the map items own the record from here on
}

void CSoloEventProcessor::DropItem(BYTE itemKind, std::uint16_t itemId, std::int32_t x, std::int32_t y) {
  // Takes pixels and moves them to the corner of their cell: x 1000 gives cell 31 and pixel 992.
  // The shift rounds down below zero too, so -1 gives -32.
  LayReward(itemKind, itemId, (x >> 5) * region_file::kCellPixels, (y >> 5) * region_file::kCellPixels);
}

void CSoloEventProcessor::DoPlay() {
  if (notices_.empty() || !own_) return;
  POINT location{};
  if (links_.getLocation) links_.getLocation(&location);
  // The origin is the map pixel at the screen's left edge: with the robot at map x 4000 and drawn
  // at screen x 400 it is 3600, and a message at map x 3840 appears at 240. The 64-bit subtraction
  // cannot overflow.
  const std::int64_t originX = std::int64_t{location.x} - robotScreen_.x;
  const std::int64_t originY = std::int64_t{location.y} - robotScreen_.y;
  for (auto it = notices_.begin(); it != notices_.end();) {
    RegionEvent& event = **it;
    // This is tested before drawing, so a notice whose area does not contain the robot's cell is
    // removed without being shown.
    if (!Inside(event.noticeArea, own_->cellX, own_->cellY)) {
      event.fired = 0;  // shown again when its trigger cell is entered again
      it = notices_.erase(it);
      continue;
    }
    // Styles 0 and 2 stand at the event's place on the map, style 1 at a fixed place on the
    // screen. Any other style draws nothing but stays queued until the robot leaves the area.
    switch (event.data.message.style) {
      case 0:
      case 2:
        DrawBoard(event, ClampToI32(event.data.message.x - originX),
                  ClampToI32(event.data.message.y - originY));
        break;
      case 1: DrawWarning(); break;
      default: break;
    }
    ++it;
  }
}

void CSoloEventProcessor::DrawBoard(const RegionEvent& event, std::int32_t x, std::int32_t y) {
  // Both pictures are needed: the first is the frame, the second the face laid over it, 7 pixels
  // right and 23 down.
  if (board_.size() < 2) return;
  SpriteRecord& frame = board_[0];
  SpriteRecord& face = board_[1];
  frame.SetPosition(x, y);
  if (links_.print) links_.print(&frame, 0);
  face.SetPosition(common::AddSaturated(x, 7), common::AddSaturated(y, 23));
  if (links_.printEffect) links_.printEffect(&face, 0, 0);
  // The face's rectangle, 10 pixels in from every side.
  const RECT text{common::AddSaturated(face.x, 10), common::AddSaturated(face.y, 10),
                  common::AddSaturated(face.x, face.width - 10),
                  common::AddSaturated(face.y, face.height - 10)};
  const char* message = event.data.message.text;
  // A message event that got no text from the file has a null pointer here and shows an empty
  // board.
  if (links_.drawTextEx) links_.drawTextEx(text, message ? message : "", kBoardTextColour, 1, 0, 0);
}

void CSoloEventProcessor::DrawWarning() {
  // The phase changes only while a warning is being drawn. It switches between the effect print
  // and the plain print, so the picture stays visible in both.
  if (blink_.IsElapsed()) blinkOn_ = !blinkOn_;
  if (!warning_.empty()) {
    SpriteRecord& picture = warning_[0];
    if (blinkOn_) {
      if (links_.printEffect) links_.printEffect(&picture, 0, 0);
    } else if (links_.print) {
      links_.print(&picture, 0);
    }
  }
  if (warningSound_.IsElapsed() && links_.playSetting && own_) links_.playSetting(&own_->x, kWarningSound);
}

void CSoloEventProcessor::Destroy() {
  ClearEvents();
  // Must run before links_ is reset, because freeing the frames uses links_.release.
  ReleasePictures();
  own_ = nullptr;
  links_ = Links{};
  modules_ = Modules{};
  context_ = nullptr;
  mainWindow_ = nullptr;
  hostModule_ = nullptr;
}

}  // namespace soloevents
