/*
 * Moves and fires the player's own robot and keeps its record, its map registration and the shared
 * context in step. OnIdle drives it: behind a timer gate, the booster and the arrow keys change
 * the velocity, Move turns that into a position, and the cell reached can bounce, push, slow, hurt
 * or transport the robot. Window messages come in separately and start shots or the booster.
 * Initialize must run before InitializeAfter, which uses the bound links, and SetMapInfo supplies
 * the cells that movement and occupancy consult. Several timers and the hit flash live in a state
 * shared by the whole module.
 */
#include "PlayerRobot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Directions.h"
#include "LootDll/ItemRecord.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "common/Directions.h"
#include "common/ErrorLog.h"
#include "common/Saturating.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace robot {

namespace {

// Speeds are in pixels per millisecond, since Move multiplies them by the elapsed tick count; the
// steps here are added once per pass, whatever its length.
constexpr double kArrowStep = 0.015;
constexpr double kDecay = 0.0005;
constexpr double kCellPushSpeed = 0.1;
constexpr double kBounce = 0.6;
constexpr double kCreep = 0.05;
constexpr double kDashThreshold = 0.02;
constexpr int kCellTestOffset = 23;
constexpr DWORD kTurnIntervalMs = 10;
constexpr DWORD kMaxMoveGapMs = 1000;
constexpr DWORD kRechargeMs = 100;
constexpr int kDashPasses = 4;
constexpr int kSoundRefused = 123;
constexpr int kSoundBoosterStart = 136;
// Must hold the longest frame that BuildLocalShot writes, which is 28 bytes for the right weapon.
constexpr int kLocalShotCapacity = 32;

void SendToWindow(HWND window, const BYTE* frame, int length) {
  // The send is synchronous, so a frame built in the caller's stack buffer stays valid until the
  // window has handled it.
  plat::SendMessage(window, WM_PACKET_SEND, reinterpret_cast<WPARAM>(frame), length);
}

}  // namespace

// A robot at rest stays at rest and a speed of exactly c or -c stops: a
// floor never sets a robot at rest moving, and never doubles a speed. The
// decay never brings a speed to exactly 0 (it swings across 0 by less than
// one step), so a speed within one decay step of 0 is rest. The creep keeps
// a slow robot going into the cell it entered, along the axis it entered
// it by; along the other axis the floor stops a speed within c. Were that
// speed set creeping too, each row a robot crossed would set it creeping
// across the columns and each column back across the rows: it would wander
// from cell to cell for ever.
double Friction(double v, double c, bool entering) {
  // With c = 0.05, a speed of 0.2 becomes 0.15 and 0.05 becomes 0. A speed of 0.03 becomes 0
  // within the same row or column, but 0.05 when the robot has just entered along this axis.
  if (std::abs(v) <= kDecay) return 0;
  if (v >= c) return v - c;
  if (v <= -c) return v + c;
  if (!entering) return 0;
  return v > 0 ? kCreep : -kCreep;
}

ModuleState& Module() {
  // One state serves every robot object and outlives it. Initialize itself resets only firstPreset
  // here, so the shot, recharge and movement times carry over into the next game.
  static ModuleState state;
  return state;
}

CPlayerRobot::CPlayerRobot(const RobotVariant& variant) : variant_(variant) {
  // The window, keyboard and cursor are reached through these pointers, which can be replaced;
  // their users test them for null before calling.
  io_.sendFrame = SendToWindow;
  io_.keyState = plat::GetAsyncKeyState;
  io_.cursor = plat::GetCursorPos;
}

CPlayerRobot::~CPlayerRobot() {
  // The records of the equipped parts are the robot's; the map's cell lists
  // are gone by now (the map is destroyed first), so the nodes are not unlinked.
  if (!context_) return;
  // The slots are in the shared context, which must therefore outlive the robot. Clearing them
  // keeps other users of the context from finding deleted records.
  for (ItemRecord*& item : context_->equippedParts) {
    delete item;
    item = nullptr;
  }
}

void CPlayerRobot::Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule) {
  mainWindow_ = mainWindow;
  context_ = context;
  // When the table cannot be loaded, speedTable_ keeps what it held before.
  if (auto table = CCommonUtil::LoadConFloatTable(variant_.speedTablePath)) speedTable_ = *table;
  // Wipes the whole record, so the id, name, sword frame and weapon pictures have to be filled in
  // after this line.
  own_ = UserRecord{};
  entered_ = variant_.enteredAtStart;
  Module().firstPreset = true;
  if (variant_.ownIdFromContext && context_) own_.id = context_->ownUserId;
  ResetContext();
  fireRight_ = fireShoulder_ = fireSpecial_ = 0;
  dashActive_ = burstCount_ = boosterInUse_ = 0;
  // The name field has 11 bytes; copying at most 10 leaves room for the closing zero byte.
  if (context_) CCommonUtil::CopyStringToBufferN(own_.name, context_->gameId, 10);
  own_.swordFrame = -1;
  dashCount_ = 0;
  velocityX_ = 0;
  velocityY_ = -0.04;
  maxSpeedX_ = maxSpeedY_ = 0.1;
  own_.direction = 0;
  const int screenWidth = context_ ? context_->screenWidth : 0;
  const int screenHeight = context_ ? context_->screenHeight : 0;
  screenLeft_ = (screenWidth - kSize) / 2;
  screenTop_ = (screenHeight - kSize) / 2;
  // The robot is drawn at the middle of the screen, so aiming measures the cursor from this fixed
  // point inside its box. Turn relies on it, and a changed screen size needs it computed again.
  aimOriginX_ = screenLeft_ + 39;
  aimOriginY_ = screenTop_ + 42;
  Bind(hostModule);
  own_.turnFrame = 0;
  own_.bodyPicture = 0;
  own_.leftWeaponId = own_.rightWeaponId = 0xFFFF;
  own_.leftWeaponPicture = own_.rightWeaponPicture = -1;
  cellIndex_ = 20;
  own_.active = 1;
  leftButtonDown_ = leftPressUnseen_ = 0;
  boosterDrainGate_.Start(300);
  idleGate_.Start(50);
  sendGate_.Start(200);
  // Runs last, because the resets above would wipe anything a preset puts into the record, the
  // slots or the energies.
  if (variant_.preset && variant_.preset->at == PresetAt::kInitialize) RunPreset(*variant_.preset);
}

void CPlayerRobot::ResetContext() {
  if (!context_) return;
  SharedGameContext& c = *context_;
  c.headEnergyMax = c.bodyEnergyMax = c.armsEnergyMax = c.legsEnergyMax = 2;
  c.headEnergy = c.bodyEnergy = c.armsEnergy = c.legsEnergy = 0;
  c.boosterCapacity = 2;
  c.boosterEnergy = 0;
  c.bagWeight = 0;
  c.attackAbility = c.defenceAbility = 0;
  std::fill(std::begin(c.equippedParts), std::end(c.equippedParts), nullptr);
  c.selectedWeaponSlot = kWeaponSlotNone;
  c.money = c.minerals = 0;
}

void CPlayerRobot::Bind(HINSTANCE hostModule) {
  HMODULE blit = context_ ? context_->hBlitDll : nullptr;
  HMODULE audio = context_ ? context_->hAudioDll : nullptr;
  links_.fadeInOut = BIND_EXPORT(blit, BlitDllFadeInOut);
  links_.setPalette = BIND_EXPORT(blit, BlitDllSetPalette);
  links_.playSetting = BIND_EXPORT(audio, SoundMDllPlaySetting);
  links_.zoneMove = BIND_EXPORT(hostModule, GamesDllZoneMove);
  links_.setShake = BIND_EXPORT(hostModule, GamesDllSetShakeValue);
  // The getters are asked in this order: weapons, other players, screen view, items, special weapons.
  HMODULE munitions = HOST_COMPONENT(hostModule, GamesDllGetWeaponHandle);
  HMODULE rivals = HOST_COMPONENT(hostModule, GamesDllGetOtherUsersHandle);
  HMODULE screen = HOST_COMPONENT(hostModule, GamesDllGetScrViewHandle);
  HMODULE loot = HOST_COMPONENT(hostModule, GamesDllGetItemMHandle);
  HMODULE gadgets = HOST_COMPONENT(hostModule, GamesDllGetSpecialWeaponMHandle);
  // Only the solo hosts have an event processor; other hosts lack the getter.
  HMODULE events = variant_.cellEvents ? HOST_COMPONENT(hostModule, GamesDllGetEventM_SoloHandle) : nullptr;
  links_.otherUsers = BIND_EXPORT(rivals, RivalsDllGetOtheruserinfo);
  links_.drawOwn = BIND_EXPORT(rivals, RivalsDllDrawMytype);
  links_.selectedUser = BIND_EXPORT(rivals, RivalsDllGetSelectedOtherUserInfo);
  links_.partExpire = BIND_EXPORT(rivals, RivalsDllMytypePartExpire);
  links_.allyCheck = BIND_EXPORT(rivals, RivalsDllGetAllyCheck);
  // Some links are looked up only for variants that use them. A new use of such a link must extend
  // its condition here, as the Velka ending does for the item box list.
  if (variant_.data.bodyPictureAfter)
    links_.setBodyPicture = BIND_EXPORT(rivals, RivalDllSetBodyPicID_Mytype);
  links_.screenLeftDown = BIND_EXPORT(screen, ScrDllLButtonDown);
  links_.screenLeftUp = BIND_EXPORT(screen, ScrDllLButtonUp);
  links_.screenRightDown = BIND_EXPORT(screen, ScrDllRButtonDown);
  links_.screenRightUp = BIND_EXPORT(screen, ScrDllRButtonUp);
  links_.chatKeyDown = BIND_EXPORT(screen, ScrDllChattingKeyDown);
  links_.chatKeyUp = BIND_EXPORT(screen, ScrDllChattingKeyUp);
  links_.repaintItemBox = BIND_EXPORT(screen, ScrDllItemBoxRepaint);
  links_.loadAllies = BIND_EXPORT(screen, ScrDllInitialize_AllyData);
  links_.pickUp = BIND_EXPORT(loot, LootDllItemPicup);
  links_.bagWeight = BIND_EXPORT(loot, LootDllCalculateBagWeight);
  if (variant_.data.bag == BagArrival::kCopyIntoBox)
    links_.addToItemBox = BIND_EXPORT(loot, LootDllAddItemBoxList);
  const bool velkaBox = variant_.preset && variant_.preset->ending == PresetEnding::kVelka;
  if (variant_.data.keepsItemBox || velkaBox) links_.itemBoxList = BIND_EXPORT(loot, LootDllGetItemBoxList);
  links_.defeatUser = BIND_EXPORT(gadgets, GadgetsDllGetDefeatUser);
  if (variant_.weapons.localShots) links_.localShot = BIND_EXPORT(munitions, MunitionsDllSCProtocol);
  links_.cellChange = BIND_EXPORT(events, Event_SoloDllMytypeCellChange);
}

void CPlayerRobot::InitializeAfter() {
  // The nodes are members and can sit in one set of lists at a time, so an earlier registration is
  // undone first. Cell (0,0) is provisional: the next movement step registers the block where the
  // robot really is.
  LeaveBlock();
  occupiedCell_ = blockCell_ = Cell{0, 0};
  EnterBlock(Cell{0, 0});
  if (variant_.data.keepsItemBox) itemBox_ = Call(links_.itemBoxList);
  otherUserAnchor_ = Call(links_.otherUsers);
  if (variant_.preset && variant_.preset->at == PresetAt::kInitializeAfter) RunPreset(*variant_.preset);
}

void CPlayerRobot::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  // A new map comes with fresh cell lists: the nodes in the old ones are
  // forgotten, and the block is registered again at the next movement step.
  if (states == mapCellStates_) LeaveBlock();
  std::fill(std::begin(nodeLists_), std::end(nodeLists_), nullptr);
  registered_ = false;
  mapHeader_ = header;
  mapCells_ = cells;
  mapCellStates_ = states;
  // A missing header or a main layer outside the layer count gives a size of 0. CellAt and StateAt
  // then return null for every cell, and Move falls back to its wide position limits.
  const bool sized = header && header->layerSizes && header->mainLayer < header->layerCount;
  mapWidth_ = sized ? std::max(0, header->MainSize().width) : 0;
  mapHeight_ = sized ? std::max(0, header->MainSize().height) : 0;
}

void CPlayerRobot::Draw() { Call(links_.drawOwn); }

std::int32_t CPlayerRobot::Energy() const { return context_ ? context_->bodyEnergy : 0; }

void CPlayerRobot::SetFullBooster() {
  if (context_) context_->boosterEnergy = context_->boosterCapacity;
}

void CPlayerRobot::SetEmptyBooster() {
  if (context_) context_->boosterEnergy = 0;
}

// Every frame waits for the admission where the build has one, the item-used
// reports included: the server takes no frames from a robot it has not admitted.
void CPlayerRobot::Send(const BYTE* frame, int length) {
  if (variant_.frames.sends && Admitted() && io_.sendFrame) io_.sendFrame(mainWindow_, frame, length);
}

void CPlayerRobot::PlaySound(int id) {
  if (links_.playSetting) links_.playSetting(&own_.x, id);
}

bool CPlayerRobot::KeyHeld(int virtualKey) const {
  // The high bit tells that the key is down at this moment. The low bit, a press since an earlier
  // query, is ignored.
  return io_.keyState && (io_.keyState(virtualKey) & 0x8000) != 0;
}

// ---- Map cells -------------------------------------------------------------

MapCell* CPlayerRobot::CellAt(int cellX, int cellY) const {
  if (!mapCells_ || cellX < 0 || cellY < 0 || cellX >= mapWidth_ || cellY >= mapHeight_) return nullptr;
  // Cells are stored row by row: on a map 100 cells wide, cell (5,2) is entry 205. The bounds test
  // above must come first, because cell 100 of row 2 would otherwise read the start of row 3.
  return &mapCells_[cellY * mapWidth_ + cellX];
}

MapCellState* CPlayerRobot::StateAt(int cellX, int cellY) const {
  if (!mapCellStates_ || cellX < 0 || cellY < 0 || cellX >= mapWidth_ || cellY >= mapHeight_) {
    return nullptr;
  }
  return &mapCellStates_[cellY * mapWidth_ + cellX];
}

bool CPlayerRobot::OnNoFireCell() const {
  const MapCell* cell = CellAt(blockCell_.x, blockCell_.y);
  // The top two bits of this byte are the cell's kind. Kind 2 forbids firing, while ApplyCellRule
  // lets a solid cell bounce the robot when the kind is 1.
  return cell && (cell->bytes[1] >> 6) == 2;
}

std::vector<std::uint32_t> CPlayerRobot::Occupants(int cellX, int cellY) const {
  std::vector<std::uint32_t> ids;
  if (const MapCellState* state = StateAt(cellX, cellY)) {
    for (const MapCellNode* n = state->first; n; n = n->next) ids.push_back(n->objectId);
  }
  return ids;
}

// ---- Occupancy ---------------------------------------------------------------

void CPlayerRobot::EnterBlock(Cell cell) {
  const std::uint32_t id = context_ ? context_->ownUserId : 0;
  int i = 0;
  // The robot occupies six cells, three columns in rows 1 and 2 below the given cell; row 0 is
  // left out. For cell (10,20) these are columns 10 to 12 in rows 21 and 22.
  for (int row = 1; row <= 2; ++row) {
    for (int column = 0; column < 3; ++column, ++i) {
      MapCellState* state = StateAt(cell.x + column, cell.y + row);
      // Remembers which list took the node, so LeaveBlock can find it after the robot has moved.
      // Null marks a cell outside the map, where nothing was linked.
      nodeLists_[i] = state;
      if (!state) continue;
      nodes_[i] = MapCellNode{id, nullptr};
      // Appends at the tail, so occupants that were there before keep their places. The node is a
      // member of the robot and must be unlinked before it is written again, or the rest of the
      // old list would be cut off.
      MapCellNode** link = &state->first;
      while (*link) link = &(*link)->next;
      *link = &nodes_[i];
    }
  }
  occupiedCell_ = cell;
  registered_ = true;
}

void CPlayerRobot::LeaveBlock() {
  for (int i = 0; i < kBlockCells; ++i) {
    MapCellState* state = nodeLists_[i];
    nodeLists_[i] = nullptr;
    if (!state) continue;
    // Walking the links instead of the nodes lets the first node be removed like any other. The
    // match is by node address, not by id, so another entry with the same id stays.
    for (MapCellNode** link = &state->first; *link; link = &(*link)->next) {
      if (*link == &nodes_[i]) {
        *link = nodes_[i].next;
        break;
      }
    }
  }
  registered_ = false;
}

// ---- Idle work -----------------------------------------------------------------

void CPlayerRobot::OnIdle() {
  // Turning sits before the gate, so the robot can follow the cursor more often than it moves, and
  // a dash below already uses the new direction.
  if (variant_.turn != TurnPace::kWhileMoving) Turn();
  if (!idleGate_.IsElapsed()) return;
  const DWORD now = plat::GetTickCount();
  // The order matters: booster and keys set the velocity that Move consumes in the same pass.
  if (context_ && (!variant_.booster.needsBooster || context_->equippedParts[kSlotBooster])) Booster(now);
  ArrowKeys();
  Move(now);
  HitFlash();
}

void CPlayerRobot::Turn() {
  const bool paced = variant_.turn == TurnPace::kPacedWithSnap;
  if (paced) {
    ModuleState& m = Module();
    const DWORD now = plat::GetTickCount();
    // Unsigned subtraction keeps the interval right when the tick count wraps around to 0.
    if (now - m.lastTurn < kTurnIntervalMs) return;
    m.lastTurn = now;
  }
  POINT cursor{};
  if (io_.cursor) io_.cursor(&cursor);
  const auto target =
      static_cast<std::int8_t>(common::DirectionOf(cursor.x - aimOriginX_, cursor.y - aimOriginY_));
  // The facing jumps to the cursor at once, while the direction follows one step per call. A half
  // turn of 18 steps therefore takes about 18 calls.
  own_.facing = target;
  own_.direction = static_cast<BYTE>(TurnToward(static_cast<std::int8_t>(own_.direction), target, paced));
}

void CPlayerRobot::Booster(DWORD now) {
  ModuleState& m = Module();
  SharedGameContext& c = *context_;
  if (now - m.lastRecharge >= kRechargeMs) {
    m.lastRecharge = now;
    // Recharging is slower when nearly empty: below 30 each 100 ms adds 1, from 30 on it adds 2.
    // The capacity limit is applied afterwards, so 99 of 100 becomes 100 and not 101.
    c.boosterEnergy = common::AddSaturated(c.boosterEnergy, c.boosterEnergy < 30 ? 1 : 2);
    c.boosterEnergy = std::min(c.boosterEnergy, c.boosterCapacity);
  }
  if (dashActive_) {
    // While the booster is in use the count is put back to 0 below in each pass, so the dash goes
    // on. After that the count runs 1, 2, 3 with a push each, and the fourth pass ends it.
    if (++dashCount_ >= kDashPasses) {
      dashActive_ = 0;
    } else {
      const double f = 0.015 * PushFactor();
      // On each axis a held arrow key decides the push. Without one, the dash strengthens the
      // present motion, and a nearly still axis is pushed along the robot's direction. Holding
      // both keys cancels out.
      auto push = [&](double& v, int lowKey, int highKey, double axis) {
        const bool low = KeyHeld(lowKey), high = KeyHeld(highKey);
        if (low || high) {
          if (low) v -= f;
          if (high) v += f;
        } else if (v < -kDashThreshold) {
          v -= f;
        } else if (v > kDashThreshold) {
          v += f;
        } else {
          // The axis value is already negated, so subtracting pushes forward: for direction 0 it
          // is -1 and v grows by 2f.
          v -= 2 * f * axis;
        }
      };
      push(velocityX_, VK_LEFT, VK_RIGHT, DirectionX(own_.direction));
      push(velocityY_, VK_UP, VK_DOWN, DirectionY(own_.direction));
    }
  }
  if (boosterInUse_ && c.boosterEnergy > 0) {
    dashActive_ = 1;
    dashCount_ = 0;
    if (boosterDrainGate_.IsElapsed()) {
      const BoosterRule& rule = variant_.booster;
      c.boosterEnergy = common::SubtractSaturated(c.boosterEnergy, rule.drain);
      // Falling below the floor sets the energy to the rest value and switches the booster off; it
      // takes another right click to start it again.
      if (c.boosterEnergy < rule.floor) {
        c.boosterEnergy = rule.rest;
        boosterInUse_ = 0;
      }
    }
  }
}

void CPlayerRobot::ArrowKeys() {
  // The flags describe this pass alone, so they are cleared before the keys are read.
  keyUp_ = keyDown_ = keyLeft_ = keyRight_ = 0;
  auto step = [this](int key, double& v, double delta, double limit, BYTE& flag) {
    if (!KeyHeld(key)) return;
    v += delta;
    // Only a step past the limit in the key's own direction is taken back:
    // the opposite key brakes at any speed.
    if (delta < 0 ? v < -limit : v > limit) v -= delta;
    flag = 1;
  };
  step(VK_UP, velocityY_, -kArrowStep, maxSpeedY_, keyUp_);
  step(VK_DOWN, velocityY_, kArrowStep, maxSpeedY_, keyDown_);
  step(VK_LEFT, velocityX_, -kArrowStep, maxSpeedX_, keyLeft_);
  step(VK_RIGHT, velocityX_, kArrowStep, maxSpeedX_, keyRight_);
  for (double* v : {&velocityX_, &velocityY_}) {
    if (*v > 0) *v -= kDecay;
    else if (*v < 0) *v += kDecay;
  }
}

void CPlayerRobot::Move(DWORD now) {
  ModuleState& m = Module();
  // The first pass only sets the clock: its gap is 0, so the robot does not leap by the time since
  // the system started.
  if (!m.moveStarted) {
    m.moveStarted = true;
    m.lastMove = now;
  }
  // Returns before lastMove is renewed. When the robot can move again after more than a second,
  // the long gap is dropped below instead of being travelled in one step.
  if (!context_ || context_->bodyEnergy <= 0 || context_->quitRequested) return;
  const DWORD dt = now - m.lastMove;
  m.lastMove = now;
  if (dt > kMaxMoveGapMs) return;
  // The robot's box stays on the map: a speed that would carry it past an
  // edge (a hard knockback passes one-cell walls) is spent there. Without a
  // map its place still stays in the range that the sums over it (cells,
  // boxes, the last sent place) rely on.
  auto advance = [&](std::int32_t& position, double& velocity, std::int32_t cells) {
    const double low = cells > 0 ? 0 : -kPositionLimit;
    const double high = cells > 0 ? std::max(0, cells * 32 - kSize) : kPositionLimit;
    // Fractions of a pixel are lost, not saved: at 50 ms a speed of 0.1 moves 5 pixels, and 0.015
    // gives 0.75 and does not move at all.
    const double next = position + std::trunc(dt * velocity);
    if (next < low || next > high) velocity = 0;
    position = static_cast<std::int32_t>(std::clamp(next, low, high));
  };
  advance(own_.x, velocityX_, mapWidth_);
  advance(own_.y, velocityY_, mapHeight_);

  // Shifting by 5 divides by 32, the cell size in pixels, and rounds down for negative positions
  // too, so -1 falls in cell -1 and not in cell 0.
  const Cell occupied{own_.x >> 5, own_.y >> 5};
  const bool newCell = !(occupied == occupiedCell_);
  // The block is registered again even in the same cell when SetMapInfo has dropped the
  // registration. Leaving comes first because both steps use the same nodes.
  if (!registered_ || newCell) {
    LeaveBlock();
    EnterBlock(occupied);
  }
  if (newCell && variant_.cellEvents) {
    own_.cellX = occupied.x;
    own_.cellY = occupied.y;
    Call(links_.cellChange, occupied.x, occupied.y);
  }
  // Cell rules go by a point 23 pixels inside the box, not by its corner. At x = 110 the corner is
  // in column 3, but the tested point, 133, is in column 4.
  const Cell candidate{(own_.x + kCellTestOffset) >> 5, (own_.y + kCellTestOffset) >> 5};
  if (!(candidate == blockCell_)) {
    cellIndex_ = static_cast<std::int32_t>(std::int64_t{candidate.y} * mapWidth_ + candidate.x);
    PickUpItems(candidate);
    // A refused cell does not become the block cell, so the robot still counts as being in the one
    // it came from. Items are picked up before the rule, thus also when the cell then bounces the
    // robot.
    if (ApplyCellRule(candidate)) blockCell_ = candidate;
  }
  if (variant_.turn == TurnPace::kWhileMoving) Turn();
  if (variant_.frames.pacedReports && sendGate_.IsElapsed()) {
    // A report needs a change of more than 2 pixels or 2 direction steps since the last one, so a
    // resting robot stays quiet. Passing from 35 to 0 differs by 35 and counts as a change.
    if (std::abs(own_.x - m.lastSentX) > 2 || std::abs(own_.y - m.lastSentY) > 2 ||
        std::abs(own_.direction - m.lastSentDirection) > 2) {
      SendUserAction();
      m.lastSentX = own_.x;
      m.lastSentY = own_.y;
      m.lastSentDirection = own_.direction;
    }
  }
}

void CPlayerRobot::PickUpItems(Cell cell) {
  // Looks at the two by two cells that start at the tested one; those outside the map are skipped.
  for (const Cell c :
       {cell, Cell{cell.x + 1, cell.y}, Cell{cell.x, cell.y + 1}, Cell{cell.x + 1, cell.y + 1}}) {
    const MapCellState* state = StateAt(c.x, c.y);
    if (!state) continue;
    for (const MapCellNode* n = state->first; n; n = n->next) {
      if (n->objectId >= kFirstMapItemId && n->objectId <= kLastMapItemId) {
        Call(links_.pickUp, n->objectId);
        // Takes at most one item per cell. Leaving the loop at once also avoids reading the node
        // again after a call that may have changed the list.
        break;
      }
    }
  }
}

bool CPlayerRobot::ApplyCellRule(Cell candidate) {
  const MapCell* cell = CellAt(candidate.x, candidate.y);
  if (!cell) return true;  // outside the map counts as empty
  const BYTE* b = cell->bytes;
  if (!(b[0] & kCellRule)) return true;
  if (b[0] & kCellGate) {
    // The entry's bytes are packed: six bits and four bits for the first two arguments, then two
    // bytes doubled, so the last two are even numbers up to 510.
    Call(links_.zoneMove, b[1] & 0x3F, b[2] >> 4, b[5] * 2, b[4] * 2);
    return true;
  }
  // With a damage value set, the push flag means harm, and neither pushing nor friction is
  // applied.
  if (variant_.combat.damageCellAttack > 0) {
    // The matches' cells: flag 0x20 hurts, and a solid cell still bounces.
    if (b[0] & kCellPush) DamageCell();
    if ((b[0] & kCellSolid) && (b[1] >> 6) == 1) {
      Bounce(candidate);
      return false;
    }
    return true;
  }
  if (b[0] & kCellSolid) {
    if ((b[1] >> 6) != 1) return true;
    Bounce(candidate);
    return false;
  }
  if (b[0] & kCellPush) {
    // The low six bits are the push direction. Direction 9 points down: its Y value is -1, so the
    // vertical speed grows by 0.1. Values of 36 and above have no vector and push nothing.
    velocityX_ -= kCellPushSpeed * DirectionX(b[1] & 0x3F);
    velocityY_ -= kCellPushSpeed * DirectionY(b[1] & 0x3F);
  }
  if (b[0] & kCellFriction) {
    // Four bits give a floor strength from 0.01 to 0.16. Comparing with blockCell_ tells which
    // axis was crossed, so the block cell must not be updated before this.
    const double c = 0.01 * ((b[2] >> 4) + 1);
    velocityX_ = Friction(velocityX_, c, candidate.x != blockCell_.x);
    velocityY_ = Friction(velocityY_, c, candidate.y != blockCell_.y);
  }
  return true;
}

void CPlayerRobot::Bounce(Cell candidate) {
  if (candidate.x != blockCell_.x) {
    // Puts the tested point just outside the solid cell. Going right from column 4 into 5, x
    // becomes 136 and the point 159, still column 4; going left into 3, x becomes 106 and the
    // point 129. A speed of 0.1 turns into -0.06.
    own_.x = candidate.x > blockCell_.x ? candidate.x * 32 - kCellTestOffset - 1
                                        : blockCell_.x * 32 - kCellTestOffset + 1;
    velocityX_ = -kBounce * velocityX_;
  }
  if (candidate.y != blockCell_.y) {
    own_.y = candidate.y > blockCell_.y ? candidate.y * 32 - kCellTestOffset - 1
                                        : blockCell_.y * 32 - kCellTestOffset + 1;
    velocityY_ = -kBounce * velocityY_;
  }
}

void CPlayerRobot::HitFlash() {
  int& n = Module().hitFlash;
  // Counts down one step per idle pass: 3 becomes 2 and fades with 100, 90, 80. The step from 1 to
  // 0 sets the palette again, and 0 means no flash is running.
  if (n == 1) {
    n = 0;
    Call(links_.setPalette);
  } else if (n > 1) {
    --n;
    Call(links_.fadeInOut, 100, 100 - 5 * n, 100 - 10 * n);
  }
}

// ---- Input and fire --------------------------------------------------------------

void CPlayerRobot::GetWindowMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_EDIT_KEYDOWN: Call(links_.chatKeyDown, wParam); break;
    case WM_KEYUP:
    case WM_EDIT_KEYUP: Call(links_.chatKeyUp, wParam); break;
    case WM_LBUTTONDOWN: LeftButton(); break;
    case WM_LBUTTONUP:
      Call(links_.screenLeftUp);
      leftButtonDown_ = 0;
      break;
    case WM_RBUTTONDOWN: RightButton(); break;
    case WM_RBUTTONUP:
      boosterInUse_ = 0;
      Call(links_.screenRightUp);
      break;
    default: break;
  }
}

void CPlayerRobot::LeftButton() {
  leftButtonDown_ = 1;
  leftPressUnseen_ = 1;
  // A nonzero answer means the screen view has used the click, for instance on a control, so no
  // shot is fired.
  if (Call(links_.screenLeftDown) != 0 || !context_) return;
  if (variant_.weapons.fireNeedsLife && context_->bodyEnergy <= 0) return;
  switch (context_->selectedWeaponSlot) {
    case kWeaponSlotRight: FireRight(); break;
    case kWeaponSlotShoulder: FireShoulder(); break;
    case kWeaponSlotSpecial: FireSpecial(); break;
    default: break;
  }
}

// An empty weapon leaves its slot; the slot owned the record, which goes.
void CPlayerRobot::EmptySlot(int slot) {
  delete context_->equippedParts[slot];
  context_->equippedParts[slot] = nullptr;
  Call(links_.repaintItemBox);
}

void CPlayerRobot::UseUp(int slot, BYTE kind) {
  // References into the record, such as the caller's part, are dead from here on; callers must
  // finish with them first.
  delete context_->equippedParts[slot];
  context_->equippedParts[slot] = nullptr;
  SendItemUsed(kind, 0);
  Call(links_.partExpire);
  Call(links_.repaintItemBox);
}

void CPlayerRobot::FireRight() {
  ItemRecord* weapon = context_->equippedParts[kSlotRightWeapon];
  if (!weapon) return;
  if (OnNoFireCell()) return PlaySound(kSoundRefused);
  ModuleState& m = Module();
  const DWORD now = plat::GetTickCount();
  ItemPartEntry& part = weapon->part;
  // The field counts tenths of a second, so 3 means 300 ms.
  const DWORD interval = part.U8(part_field::kFireInterval) * 100u;
  switch (part.U8(part_field::kFireKind)) {
    case kFireOncePerSecond:
      if (now - m.lastRightShot < 1000) return;
      break;
    case kFireBurst:
    case kFireBurstAlt: {
      const std::int32_t ammunition = part.I32(part_field::kAmmunition);
      if (!variant_.weapons.bursts) {
        // Without bursts kind 5 fires freely and kind 2 keeps its interval.
        if (part.U8(part_field::kFireKind) == kFireBurstAlt) break;
        if (ammunition == 0 && variant_.weapons.emptyLeavesSlot) {
          EmptySlot(kSlotRightWeapon);
          return PlaySound(kSoundRefused);
        }
        if (ammunition == 0) return PlaySound(kSoundRefused);
        if (now - m.lastRightShot < interval) return;
        part.SetU32(part_field::kAmmunition, static_cast<DWORD>(common::SubtractSaturated(ammunition, 1)));
        break;
      }
      if (ammunition == 0) return PlaySound(kSoundRefused);
      // With an interval of 500 ms and a burst size of 3, shots at 0, 100 and 200 ms pass, one at
      // 300 ms is refused, and one at 500 ms opens a new burst with the count at 1.
      if (burstCount_ == 0) burstStart_ = now;
      if (now - burstStart_ < interval) {
        if (burstCount_ >= part.U8(part_field::kBurstSize)) return;
        ++burstCount_;
      } else {
        burstCount_ = 1;
        burstStart_ = now;
      }
      part.SetU32(part_field::kAmmunition, static_cast<DWORD>(common::SubtractSaturated(ammunition, 1)));
      break;
    }
    case kFireBoosterEnergy: {
      const std::int32_t cost = part.I32(part_field::kBoosterValue);
      // The energy is tested before the interval, so a click with too little energy gives the
      // refusal sound, while one that comes too early is silent.
      if (context_->boosterEnergy < cost) return PlaySound(kSoundRefused);
      if (now - m.lastRightShot < interval) return;
      context_->boosterEnergy = common::SubtractSaturated(context_->boosterEnergy, cost);
      break;
    }
    default: break;
  }
  if (context_->bodyEnergy < 0 || context_->quitRequested) return;
  m.lastRightShot = now;
  BYTE shot[kLocalShotCapacity];
  int shotLength = 0;
  if (variant_.weapons.localShots) {
    shotLength = BuildLocalShot(kSlotRightWeapon, shot);
  } else {
    // The flag is up only during this send, so a later movement report does not find it set.
    fireRight_ = 1;
    SendUserAction();
    fireRight_ = 0;
  }
  const std::int32_t energy = common::SubtractSaturated(part.I32(part_field::kEnergy), 1);
  // The lowered value is stored before the test, because UseUp deletes the record that part refers
  // to.
  part.SetU32(part_field::kEnergy, static_cast<DWORD>(energy));
  if (energy == 0) UseUp(kSlotRightWeapon, kItemRightWeapon);
  // The shot was copied into a local buffer, so it can be handed over even if the weapon is gone.
  // A length of 0 means none was built, and the buffer is not read.
  HandOverShot(shot, shotLength);
}

void CPlayerRobot::FireShoulder() {
  ItemRecord* weapon = context_->equippedParts[kSlotShoulderWeapon];
  if (!weapon) return;
  ItemPartEntry& part = weapon->part;
  const std::int32_t ammunition = part.I32(part_field::kAmmunition);
  if (ammunition == 0 && variant_.weapons.emptyLeavesSlot) return EmptySlot(kSlotShoulderWeapon);
  if (context_->bodyEnergy < 0 || context_->quitRequested) return;
  if (ammunition == 0) return;
  if (OnNoFireCell()) return PlaySound(kSoundRefused);
  ModuleState& m = Module();
  const DWORD now = plat::GetTickCount();
  // The time runs from the last shoulder shot, not from the start of a burst as with the right
  // weapon, so each shot fired within a burst starts the wait anew.
  if (now - m.lastShoulderShot < part.U8(part_field::kFireInterval) * 100u) {
    if (!variant_.weapons.bursts || burstCount_ >= part.U8(part_field::kBurstSize)) return;
    ++burstCount_;
  } else {
    burstCount_ = 1;
  }
  m.lastShoulderShot = now;
  fireShoulder_ = 1;
  SendUserAction();
  fireShoulder_ = 0;
  part.SetU32(part_field::kAmmunition, static_cast<DWORD>(common::SubtractSaturated(ammunition, 1)));
  BYTE shot[kLocalShotCapacity];
  const int shotLength = variant_.weapons.localShots ? BuildLocalShot(kSlotShoulderWeapon, shot) : 0;
  const std::int32_t energy = common::SubtractSaturated(part.I32(part_field::kEnergy), 1);
  part.SetU32(part_field::kEnergy, static_cast<DWORD>(energy));
  if (energy == 0) UseUp(kSlotShoulderWeapon, kItemShoulderWeapon);
  HandOverShot(shot, shotLength);
}

// The shot as the weapons plug-in reads a relayed one. It is built while the
// weapon is still in its slot: the used-up step that may follow releases it.
int CPlayerRobot::BuildLocalShot(int slot, BYTE* f) const {
  const ItemRecord* weapon = context_->equippedParts[slot];
  const bool right = slot == kSlotRightWeapon;
  const int length = right ? 28 : 27;
  // Bytes not set below go out as 0, among them the last one of the frame.
  std::memset(f, 0, static_cast<std::size_t>(length));
  f[0] = 0xF1;
  f[1] = static_cast<BYTE>(length);
  f[2] = kMsgUserAction;
  common::StoreU32(f + 3, context_->ownUserId);
  common::StoreU16(f + 7, static_cast<WORD>(own_.x));
  common::StoreU16(f + 9, static_cast<WORD>(own_.y));
  f[11] = own_.direction;
  f[12] = kActionFire;
  f[13] = right ? kWeaponSlotRight : kWeaponSlotShoulder;
  if (right) common::StoreU16(f + 14, weapon->itemId);
  common::StoreU32(f + 20, static_cast<DWORD>(context_->attackAbility));
  // The right weapon's frame has one extra byte at 24, which moves the speed index and range to 25
  // and 26; for the shoulder weapon they are at 24 and 25.
  BYTE* further = right ? f + 25 : f + 24;
  if (right) f[24] = 1;
  further[0] = weapon->part.U8(part_field::kSpeedIndex);
  further[1] = weapon->part.U8(part_field::kRange);
  return length;
}

void CPlayerRobot::HandOverShot(const BYTE* frame, int length) {
  if (length > 0) Call(links_.localShot, frame);
}

void CPlayerRobot::FireSpecial() {
  // A reference to the slot itself, so setting it to null below empties the slot and not just a
  // local copy.
  ItemRecord*& weapon = context_->equippedParts[kSlotSpecialWeapon];
  if (!weapon || context_->bodyEnergy < 0 || context_->quitRequested) return;
  if (OnNoFireCell()) return PlaySound(kSoundRefused);
  fireSpecial_ = 1;
  // Sent while the weapon is still in its slot; the record is deleted only afterwards, as a
  // special weapon lasts for one shot.
  SendUserAction();
  fireSpecial_ = 0;
  delete weapon;
  weapon = nullptr;
  ItemRecord* const* parts = context_->equippedParts;
  // The used weapon can no longer stay selected: the right weapon takes over if there is one, else
  // the shoulder weapon.
  context_->selectedWeaponSlot = parts[kSlotRightWeapon]      ? kWeaponSlotRight
                                 : parts[kSlotShoulderWeapon] ? kWeaponSlotShoulder
                                 : parts[kSlotSpecialWeapon]  ? kWeaponSlotSpecial
                                                              : kWeaponSlotNone;
  Call(links_.repaintItemBox);
}

void CPlayerRobot::RightButton() {
  if (Call(links_.screenRightDown) != 0 || !context_) return;
  ItemRecord* booster = context_->equippedParts[kSlotBooster];
  if (booster && !Admitted()) context_->boosterEnergy = 1000;
  if (!booster || booster->part.I32(part_field::kEnergy) <= 0 ||
      context_->boosterEnergy <= variant_.booster.startAbove)
    return;
  boosterInUse_ = 1;
  const std::int32_t energy = booster->part.I32(part_field::kEnergy) - 1;
  booster->part.SetU32(part_field::kEnergy, static_cast<DWORD>(energy));
  ModuleState& m = Module();
  if (energy == 0) {
    delete booster;
    context_->equippedParts[kSlotBooster] = nullptr;
    SendItemUsed(kItemBooster, 0);
    Call(links_.partExpire);
  } else if (static_cast<std::uint32_t>(m.lastReportedBooster - energy) > 40) {
    SendItemUsed(kItemBooster, energy);
    m.lastReportedBooster = energy;
  }
  PlaySound(kSoundBoosterStart);
  for (double* v : {&velocityX_, &velocityY_}) {
    // An axis faster than 0.4 is cut to 0.4 and the booster goes off again before Booster sees it,
    // so this press starts no dash, though its energy point is spent.
    if (*v > 0.4 || *v < -0.4) {
      *v = std::clamp(*v, -0.4, 0.4);
      boosterInUse_ = 0;
    }
  }
}

}  // namespace robot
