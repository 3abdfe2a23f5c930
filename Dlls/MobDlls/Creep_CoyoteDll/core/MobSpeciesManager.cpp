// The species object's life, its slots and cell lists, the creation of a
// monster, the hit of a projectile and the position queries.
#include "MobSpeciesManager.h"

#include "WorldSprites/FrameLoader.h"
#include "WorldSprites/MonsterMessages.h"
#include "common/CommonUtil.h"
#include "common/Saturating.h"
#include "common/SpriteSet.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace creep {

namespace {

// One sprite set holds the pictures of the whole family; the species' record picks its animations
// out of it by name.
constexpr const char* kSpeciesSetMin = ".\\Picdata\\GameData\\Mob\\Coyote_Family.min";
constexpr const char* kSpeciesSetBit = ".\\Picdata\\GameData\\Mob\\Coyote_Family.bit";
constexpr const char* kEtcSetMin = ".\\Picdata\\GameData\\GameInterface\\GameInt_Etc.min";
constexpr const char* kEtcSetBit = ".\\Picdata\\GameData\\GameInterface\\GameInt_Etc.bit";
constexpr int kBarFirstPicture = 9;
constexpr int kBarPictures = 4;
constexpr int kUploadFlag = 1;

}  // namespace

// A new map or a new manager does not reset these, so the speed cycle goes on where it stopped.
LibraryCounters& Counters() {
  static LibraryCounters counters;
  return counters;
}

// With base 160, spawn counts 0 to 3 give 111, 143, 160 and 176, and count 4 starts again at 111.
int SpeciesVariant::SpeedIndexOf(unsigned spawnCount) const {
  // The factors are 32-bit floats and the product is taken in double: 0.7f
  // lies just below 0.7, so 160 × 0.7f is 111.99... and truncates to 111
  // (a float product would round it up to 112).
  static constexpr float kFactors[4] = {0.7f, 0.9f, 1.0f, 1.1f};
  return static_cast<int>(static_cast<double>(speedBase) * static_cast<double>(kFactors[spawnCount % 4]));
}

CMobSpeciesManager::CMobSpeciesManager(const SpeciesVariant& variant) : variant_(variant) {}

CMobSpeciesManager::~CMobSpeciesManager() {
  // The map outlives this plug-in: its lists must not keep nodes of ours.
  for (MobRecord& m : slots_) Unlist(m);
  // Must follow the loop above: it clears every listed flag, after which Unlist would return
  // without removing anything.
  DropCellNodes();
  ReleasePictures();
}

// Sizes the slot arrays first, then binds the other modules' functions, then loads the pictures
// and starts the gates. The arrays keep one entry per slot, so a slot number indexes all of them.
void CMobSpeciesManager::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  context_ = context;
  mainWindow_ = mainWindow;
  hostModule_ = hostModule;
  slots_.assign(static_cast<std::size_t>(variant_.slots), MobRecord{});
  positions_.assign(static_cast<std::size_t>(variant_.slots), MobLocation{});
  live_.assign(static_cast<std::size_t>(variant_.slots), MobLocation{});
  ResetSlots();
  // If the table cannot be loaded, speeds_ stays empty and the rest of the initialisation goes on.
  if (auto table = CCommonUtil::LoadConSpeedTable(".\\Data\\SpeedAbility.con")) speeds_ = std::move(*table);

  HMODULE blit = context ? context->hBlitDll : nullptr;
  blit_.Bind(blit);
  if (variant_.hitPointBarPictures) blitCopy_ = BIND_EXPORT(blit, BlitDllSpriteToSpriteCopy);
  HMODULE audio = context ? context->hAudioDll : nullptr;
  loadSound_ = BIND_EXPORT(audio, SoundMDllLoadSound);
  playSound_ = BIND_EXPORT(audio, SoundMDllPlaySetting);
  // A sound with an id but no path is not loaded here, because another role loads it under the
  // same id.
  if (loadSound_)
    for (const SpeciesSound* sound :
         {&variant_.attackSound, &variant_.moveSound, &variant_.hitSound, &variant_.deathSound})
      if (sound->id && sound->path) loadSound_(sound->path, sound->id, 1);

  const HINSTANCE robot = HOST_COMPONENT(hostModule, GamesDllGetMyTypeHandle);
  robotLocation_ = BIND_EXPORT(robot, RobotDllGetLocation);
  robotScreenLocation_ = BIND_EXPORT(robot, RobotDllGetAbsoluteMytypeLoc);
  robotHitTest_ = BIND_EXPORT(robot, RobotDllCheckBombCrash);
  if (robotScreenLocation_) robotScreenLocation_(&robotScreen_);
  if (variant_.fires) {
    const HINSTANCE weapons = HOST_COMPONENT(hostModule, GamesDllGetWeaponHandle);
    fire_ = BIND_EXPORT(weapons, MunitionsDllMobWeaponFire);
  }

  // Needs blit_ bound: without its upload function LoadPictures returns at once.
  LoadPictures();
  behaviourGate_.Start(variant_.behaviourMs);
  animationGate_.Start(variant_.animationMs);
  walkGate_.Start(variant_.walkMs);
}

// Roles missing from the species' load list, or not loaded for want of an upload function, keep an
// empty vector, for which Picture answers null.
void CMobSpeciesManager::LoadPictures() {
  if (!blit_.upload) return;
  CSpriteSet set;
  if (set.LoadSprite(kSpeciesSetMin, kSpeciesSetBit)) {
    for (int i = 0; i < variant_.pictureLoads; ++i) {
      const PictureLoad& load = variant_.loads[i];
      pictures_[load.role] =
          world::LoadFrames(set, load.animation.name, 0, load.animation.frames, blit_.upload, kUploadFlag);
    }
  }
  if (variant_.hitPointBarPictures)
    bar_ = world::LoadFrames(kEtcSetMin, kEtcSetBit, "GameInt_Etc", kBarFirstPicture, kBarPictures,
                             blit_.upload, kUploadFlag);
}

void CMobSpeciesManager::ReleasePictures() {
  for (auto& pictures : pictures_) world::ReleaseFrames(pictures, blit_.release);
  world::ReleaseFrames(bar_, blit_.release);
}

// Null for a frame outside the loaded range, so callers have to test the result, as GetDamage
// does.
SpriteRecord* CMobSpeciesManager::Picture(PictureRole role, int frame) {
  std::vector<SpriteRecord>& pictures = pictures_[role];
  if (frame < 0 || static_cast<std::size_t>(frame) >= pictures.size()) return nullptr;
  return &pictures[static_cast<std::size_t>(frame)];
}

// Setting frame to deathFrames marks a slot as free: CreateMob takes only a dead slot whose death
// animation has run out. The records are overwritten without Unlist, so the caller must deal with
// the cell nodes itself.
void CMobSpeciesManager::ResetSlots() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i] = MobRecord{};
    slots_[i].slot = static_cast<std::int32_t>(i);
    slots_[i].frame = variant_.deathFrames;
  }
}

// Ends every monster of the old map. A null header gives a 0 by 0 map, in which no cell counts as
// inside, so nothing is listed.
void CMobSpeciesManager::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  header_ = header;
  cells_ = cells;
  states_ = states;
  width_ = header ? header->MainSize().width : 0;
  height_ = header ? header->MainSize().height : 0;
  // The new map's lists start empty: the old nodes are no one's now.
  DropCellNodes();
  ResetSlots();
}

// The block array is kept by pointer, not copied; a null one counts as 0 by 0.
void CMobSpeciesManager::SetCrashBlock(const BYTE* blocks, std::int32_t width, std::int32_t height) {
  blocks_ = blocks;
  blockWidth_ = blocks ? width : 0;
  blockHeight_ = blocks ? height : 0;
  // The cell lists keep the map's own size: a block map of another size
  // must not index past them.
}

// The drop function is bound only for local play, since GetDamage returns before any drop in mode
// 0.
void CMobSpeciesManager::SetPlayMode(BYTE mode) {
  playMode_ = mode;
  if (mode == 0) return;
  const HINSTANCE events = HOST_COMPONENT(hostModule_, GamesDllGetEventM_SoloHandle);
  dropItem_ = BIND_EXPORT(events, Event_SoloDllDropItem);
}

// Only the low 12 bits of the distance from the base count: base + 0x4003 gives slot 3. The
// species code is not compared and the slot may be dead, so callers check both where it matters.
MobRecord* CMobSpeciesManager::SlotOf(std::uint32_t id) {
  // Slot 0 is never a monster's: every entry refuses it.
  const std::uint32_t slot = MobSlotOf(id);
  if (slot == 0 || slot >= slots_.size()) return nullptr;
  return &slots_[slot];
}

// Unlist comes first because it needs the old id and cell, which the fresh record wipes out. Only
// the slot number is carried over.
void CMobSpeciesManager::ClearForNewMonster(MobRecord& m) {
  // A reused slot starts as one never used: no wound, attack, turn, walk or
  // death state of the monster before.
  Unlist(m);
  const std::int32_t slot = m.slot;
  m = MobRecord{};
  m.slot = slot;
}

// Uses the lowest free slot. When every slot holds a living or still dying monster, the request is
// dropped without a report.
void CMobSpeciesManager::CreateMob(const MobSpawnRequest* request, const std::int32_t* chaseTarget) {
  if (!request) return;
  MobRecord* free = nullptr;
  // Die sets frame to 0, so a dead monster holds its slot until frame has reached deathFrames.
  for (std::size_t i = 1; i < slots_.size() && !free; ++i)
    if (!slots_[i].alive && slots_[i].frame >= variant_.deathFrames) free = &slots_[i];
  if (!free) return;
  MobRecord& m = *free;
  ClearForNewMonster(m);
  LibraryCounters& counters = Counters();
  m.alive = true;
  // The request and the chase target are kept as pointers; both must stay valid while the monster
  // uses them.
  m.request = request;
  m.itemKind = request->data.spawn.itemKind;
  m.itemId = request->data.spawn.itemId;
  m.lastMoveTick = plat::GetTickCount();
  m.attackPower = variant_.attackPower;
  m.hitPoints = variant_.hitPoints;
  m.speedIndex = static_cast<std::uint32_t>(variant_.SpeedIndexOf(counters.spawn));
  ++counters.spawn;
  // Cells of the request are clamped so that the pixels stay in range.
  auto pixels = [](std::int32_t cells) { return common::ClampToI32(std::int64_t{cells} * 32); };
  MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  at = {pixels(request->cellX), pixels(request->cellY)};
  m.chaseTarget = chaseTarget;
  m.next = at;
  m.area = {pixels(request->roamingArea.left), pixels(request->roamingArea.top),
            pixels(request->roamingArea.right), pixels(request->roamingArea.bottom)};
  m.movementMode = 1;
  // Taken after the increment, so the first monster starts at frame 1; the BYTE cast wraps count
  // 256 to 0.
  m.frame = static_cast<BYTE>(counters.spawn);
  m.id = MobIdOf(variant_.code, m.slot);
  // Undoes the × 32 (3200 >> 5 = 100). Id and cell must both be set before List, which files the
  // id under that cell.
  m.cellX = at.x >> 5;
  m.cellY = at.y >> 5;
  List(m);
  if (variant_.creationSound) QueueSound(&at, variant_.creationSound);
}

// Gives the kill points only in local play, when the hit takes the last hit points. A hit that
// does not kill, or one in server-directed play, returns 0 but still marks projectile and monster.
std::int32_t CMobSpeciesManager::GetDamage(ProjectileRecord* projectile, std::uint32_t id,
                                           const std::int32_t* attacker) {
  MobRecord* found = SlotOf(id);
  if (!projectile || !found || !found->alive) return 0;
  MobRecord& m = *found;
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  // The box is the first right-walk picture, right and bottom edges excluded: at x = 100 and width
  // 64 it covers 100 to 163. Without that picture the box is empty and every projectile misses.
  // The 64-bit size keeps the sums from overflowing near the clamped maximum.
  if (variant_.hitTest) {
    const SpriteRecord* body = Picture(kWalkRight, 0);
    const std::int64_t w = body ? body->width : 0, h = body ? body->height : 0;
    if (projectile->x < at.x || projectile->y < at.y || projectile->x >= at.x + w ||
        projectile->y >= at.y + h)
      return 0;
  }
  m.hitPoints = common::SubtractSaturated(m.hitPoints, projectile->damage);
  // Turns the monster on its attacker by keeping the pointer, so the target moves with it; null
  // leaves the former target.
  if (attacker) m.chaseTarget = attacker;
  projectile->hit = 1;
  m.wounded = true;
  m.woundFrames = variant_.woundFramesPerHit;
  // Only hits by the own user's projectiles are reported, with the damage as value. The monster
  // stays alive here even at 0 hit points, until a remove message arrives.
  if (playMode_ == 0) {
    // The server decides about the monster's death.
    if (context_ && projectile->ownerId == context_->ownUserId)
      SendDefeat(m.id, static_cast<std::uint32_t>(projectile->damage));
    QueueSound(&at, variant_.hitSound.id);
    return 0;
  }
  if (m.hitPoints > 0) {
    if (variant_.barFullHitPoints) m.barCountdown = 100;
    QueueSound(&at, variant_.hitSound.id);
    return 0;
  }
  Die(m);
  QueueSound(&at, variant_.deathSound.id);
  // Die leaves the item fields and the position untouched, so they are still good here. Item kind
  // 0 means nothing to drop.
  if (m.itemKind != 0 && dropItem_) dropItem_(m.itemKind, m.itemId, at.x, at.y);
  return variant_.killPoints;
}

// Frame 0 starts the death animation and keeps the slot from being reused. The id leaves the cell
// lists at once, while the death is still to be drawn.
void CMobSpeciesManager::Die(MobRecord& m) {
  m.frame = 0;
  m.alive = false;
  m.exploded = false;
  Unlist(m);
}

// Id 0 stands for no sound, so callers pass a record's id without testing it.
void CMobSpeciesManager::QueueSound(const void* at, int id) const {
  if (id && playSound_) playSound_(at, id);
}

// One member buffer serves every report, so its contents last only until the next one.
void CMobSpeciesManager::SendDefeat(std::uint32_t id, std::uint32_t value) {
  world::SendMobDefeat(mainWindow_, sendBuffer_, id, value);
}

// Unlike SlotOf this accepts slot 0 and dead slots; a dead monster's slot answers its last
// position.
MobLocation CMobSpeciesManager::PositionOf(std::uint32_t id) const {
  const std::uint32_t slot = MobSlotOf(id);
  return slot < positions_.size() ? positions_[slot] : MobLocation{};
}

// Packs the living monsters' positions together in slot order, so an index here is not a slot
// number. live_ has room for every slot, and entries from the count onward are leftovers.
MobLocation* CMobSpeciesManager::LivePositions(std::int32_t* count) {
  std::int32_t n = 0;
  for (std::size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].alive) live_[static_cast<std::size_t>(n++)] = positions_[i];
  if (count) *count = n;
  return live_.data();
}

// ---- Cell lists ------------------------------------------------------------------------

bool CMobSpeciesManager::BlockInsideMap(int cx, int cy) const {
  // No map has been set, so there is no cell state to index.
  if (!states_) return false;
  for (int i = 0; i < variant_.blockCells; ++i) {
    // Summed in 64 bits so that a cell near the 32-bit limits cannot wrap back into the map.
    const std::int64_t x = std::int64_t{cx} + variant_.blockOffsets[i][0];
    const std::int64_t y = std::int64_t{cy} + variant_.blockOffsets[i][1];
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  }
  return true;
}

// Lists the whole block or nothing: with one cell outside the map the monster stays unlisted, and
// UpdateCell tries again when it changes cell.
void CMobSpeciesManager::List(MobRecord& m) {
  if (m.listed || !BlockInsideMap(m.cellX, m.cellY)) return;
  for (int i = 0; i < variant_.blockCells; ++i) {
    cellNodes_.Append(CellState(m.cellX + variant_.blockOffsets[i][0], m.cellY + variant_.blockOffsets[i][1]),
                      m.id);
  }
  // From here on the id and cell must not change before Unlist, which finds the nodes by them.
  m.listed = true;
}

void CMobSpeciesManager::Unlist(MobRecord& m) {
  if (!m.listed) return;
  m.listed = false;
  if (!BlockInsideMap(m.cellX, m.cellY)) return;
  for (int i = 0; i < variant_.blockCells; ++i) {
    cellNodes_.RemoveFirst(
        CellState(m.cellX + variant_.blockOffsets[i][0], m.cellY + variant_.blockOffsets[i][1]), m.id);
  }
}

void CMobSpeciesManager::UpdateCell(MobRecord& m) {
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  // The shift rounds down, so x 64 to 95 is cell 2 and x = -1 is cell -1, outside the map rather
  // than in cell 0.
  const std::int32_t cx = at.x >> 5, cy = at.y >> 5;
  if (cx == m.cellX && cy == m.cellY) return;
  // The nodes must go while the record still names the old cell; changing the cell first would
  // leave them behind.
  Unlist(m);
  m.cellX = cx;
  m.cellY = cy;
  List(m);
}

void CMobSpeciesManager::DropCellNodes() {
  // Flags and nodes go together: a flag left set would send Unlist after nodes that no longer
  // exist.
  for (MobRecord& m : slots_) m.listed = false;
  cellNodes_.Clear();
}

}  // namespace creep
