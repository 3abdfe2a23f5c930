// The manager's life, the monster list and its cell listing, the server's
// monster messages, the hit test of projectiles and the defeat report.
#include "GenericMobManager.h"

#include <cstring>

#include "WorldSprites/FrameLoader.h"
#include "WorldSprites/MonsterMessages.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "common/Saturating.h"
#include "common/SpriteSet.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace creephost {

namespace {

// Keeps a singly linked list of monsters in step with the server's frames and mirrors each
// monster's id into the map's cell lists. OnFrame checks a frame's length and passes it to a
// handler, which changes a node's target, attack state or list membership; the per-frame pass then
// reads those fields to move and draw. Initialize must run before anything that needs pictures,
// sound or the other modules, and SetMapInfo before a spawn can be listed in cells. Both the
// monster list and the effect list hang from an anchor member with a tail pointer, and every
// removal has to keep that tail valid.
constexpr const char* kSetMin = ".\\Picdata\\GameData\\Mob\\Mob1.min";
constexpr const char* kSetBit = ".\\Picdata\\GameData\\Mob\\Mob1.bit";
// The order must match the direction groups 0 to 3 that the drawing code derives from a monster's
// direction, because the group number indexes both the picture arrays and these name endings.
constexpr const char* kDirectionNames[4] = {"Right", "Down", "Left", "Up"};
constexpr int kUploadFlag = 1;
// Wider than a monster's 60 pixels, so one sliding off the left or top edge is still drawn until
// it is wholly out of sight.
constexpr int kViewMargin = 96;
constexpr int kMobSize = 60;
constexpr int kDirections = 36;
constexpr int kRemoveSound = 407;
constexpr int kHitSound = 408;

// Total frame lengths that cover every byte a message reads, the end byte
// included; shorter frames are dropped.
constexpr BYTE kSpawnLength = 14;   // bytes 3-12
constexpr BYTE kRemoveLength = 8;   // bytes 3-6
constexpr BYTE kTargetLength = 14;  // bytes 3-12
// Byte 13 lies inside this span but is not read by the handler.
constexpr BYTE kAttackLength = 19;  // bytes 3-17
constexpr BYTE kUpdateLength = 34;  // bytes 3-32

// The 2 × 2 cells of a monster, in listing order.
constexpr int kBlock[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

MobLocation ReadPoint(const BYTE* at) { return {common::LoadU16(at), common::LoadU16(at + 2)}; }

}  // namespace

// Unlisting comes first because it needs the ids and cells of nodes that FreeMobs deletes, and the
// cell nodes can only be dropped once the map's lists no longer link to them.
CGenericMobManager::~CGenericMobManager() {
  // The map outlives the manager: its lists must not keep nodes of ours.
  for (MobNode* m = anchor_.next; m; m = m->next) Unlist(*m, m->cellX, m->cellY);
  FreeMobs();
  FreeEffects();
  DropCellNodes();
  ReleasePictures();
}

void CGenericMobManager::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  mainWindow_ = mainWindow;
  context_ = context;
  hostModule_ = hostModule;

  // Binding has to precede LoadPictures, which does nothing while there is no upload function.
  blit_.Bind(context ? context->hBlitDll : nullptr);
  playSound_ = BIND_EXPORT(context ? context->hAudioDll : nullptr, SoundMDllPlaySetting);

  mapModule_ = HOST_COMPONENT(hostModule, GamesDllGetMapHandle);
  robotModule_ = HOST_COMPONENT(hostModule, GamesDllGetMyTypeHandle);
  weaponsModule_ = HOST_COMPONENT(hostModule, GamesDllGetWeaponHandle);
  robot_.location = BIND_EXPORT(robotModule_, RobotDllGetLocation);
  robot_.screenLocation = BIND_EXPORT(robotModule_, RobotDllGetAbsoluteMytypeLoc);
  robot_.angle = BIND_EXPORT(robotModule_, RobotDllGetAngle);
  robot_.checkBombCrash = BIND_EXPORT(robotModule_, RobotDllCheckBombCrash);
  robot_.mytypeData = BIND_EXPORT(robotModule_, RobotDllGetMytypeData);
  fire_ = BIND_EXPORT(weaponsModule_, MunitionsDllMobWeaponFire);
  // The robot's screen position is read once here; Draw subtracts it from the robot's map position
  // to find the map point at the screen's top-left corner.
  if (robot_.screenLocation) robot_.screenLocation(&robotScreen_);

  LoadPictures();
  anchor_ = MobNode{};
  mobTail_ = &anchor_;
  effects_ = DeathEffect{};
  effectTail_ = &effects_;
  // In screen pixels, and tested against a monster's top-left corner only: the margin is needed on
  // the left and top, while on the right and bottom the plain screen size is enough.
  view_ = RECT{-kViewMargin, -kViewMargin, context ? context->screenWidth : 0,
               context ? context->screenHeight : 0};
  // Without the table speeds_ stays empty, and Move then treats every speed index as speed 0.
  if (auto table = CCommonUtil::LoadConSpeedTable(".\\data\\SpeedAbility.con")) speeds_ = std::move(*table);
}

void CGenericMobManager::LoadPictures() {
  if (!blit_.upload) return;
  auto frames = [this](CSpriteSet& set, const std::string& name, int first, int count) {
    return world::LoadFrames(set, name, first, count, blit_.upload, kUploadFlag);
  };
  // The set is read once for each kind (a missing set is reported by its
  // loader; the pictures then stay empty).
  CSpriteSet pump;
  if (pump.LoadSprite(kSetMin, kSetBit)) {
    pumpStay_ = frames(pump, "Pump_Stay", 0, 5);
    // Builds names such as "Pump_Attack_Right" for group 0. The two pictures match the attack
    // counter's start value of 2, as the Slime's three match its 3.
    for (int g = 0; g < 4; ++g)
      pumpAttack_[g] = frames(pump, std::string("Pump_Attack_") + kDirectionNames[g], 0, 2);
    pumpDeath_ = frames(pump, "Pump_Death", 0, 7);
  }
  CSpriteSet slime;
  if (slime.LoadSprite(kSetMin, kSetBit)) {
    // 26 pictures are the start picture plus 5 rows of 5, the layout PictureOf computes its index
    // for.
    slimeStay_ = frames(slime, "Slime_Stay", 0, 26);
    for (int g = 0; g < 4; ++g)
      slimeAttack_[g] = frames(slime, std::string("Slime_Attack_") + kDirectionNames[g], 0, 3);
    slimeDeath_ = frames(slime, "Slime_Death", 0, 7);
  }
}

void CGenericMobManager::ReleasePictures() {
  for (auto* group : {&pumpStay_, &pumpDeath_, &slimeStay_, &slimeDeath_})
    world::ReleaseFrames(*group, blit_.release);
  for (int g = 0; g < 4; ++g) {
    world::ReleaseFrames(pumpAttack_[g], blit_.release);
    world::ReleaseFrames(slimeAttack_[g], blit_.release);
  }
}

// Until this has run own_ is null, and the Pump's strikes make their sound but test no hit.
void CGenericMobManager::InitializeAfter() { own_ = robot_.mytypeData ? robot_.mytypeData() : nullptr; }

// Keeps the pointers without copying the map, so the three arrays must stay alive while the
// manager uses them. A null header gives a size of 0 × 0, which makes OnMap refuse every cell.
void CGenericMobManager::SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  header_ = header;
  cells_ = cells;
  states_ = states;
  width_ = header ? header->MainSize().width : 0;
  height_ = header ? header->MainSize().height : 0;
  // The new map's lists start empty, whatever nodes of ours the old ones hold.
  cellNodes_.ForgetTails();
}

// ---- Monster list -----------------------------------------------------------------------

MobNode* CGenericMobManager::Search(std::uint32_t id) {
  // Starts behind the anchor, which is a zero-filled placeholder and no monster. If two nodes
  // share an id, the one spawned earlier is found.
  for (MobNode* m = anchor_.next; m; m = m->next)
    if (m->id == id) return m;
  return nullptr;
}

void CGenericMobManager::FreeMobs() {
  for (MobNode* m = anchor_.next; m;) {
    // The successor is read before the delete, since the node's own link is gone afterwards.
    MobNode* next = m->next;
    delete m;
    m = next;
  }
  anchor_.next = nullptr;
  // The tail must return to the anchor, or the next spawn would write its link into a deleted
  // node.
  mobTail_ = &anchor_;
}

void CGenericMobManager::RemoveAllMobs() {
  // The cell lists are left alone: the host hands over a new map next. Their
  // nodes stay ours (never reused) until the manager goes, and the next
  // appends walk the new map's lists from their start.
  FreeMobs();
  cellNodes_.ForgetTails();
}

void CGenericMobManager::FreeEffects() {
  for (DeathEffect* e = effects_.next; e;) {
    DeathEffect* next = e->next;
    delete e;
    e = next;
  }
  effects_.next = nullptr;
  effectTail_ = &effects_;
}

void CGenericMobManager::MakeProtocol_MobDefeat(std::uint32_t id, std::uint32_t value) {
  world::SendMobDefeat(mainWindow_, sendBuffer_, id, value);
}

void CGenericMobManager::QueueSound(const MobLocation& at, int id) const {
  if (playSound_) playSound_(&at, id);
}

void CGenericMobManager::CheckBombCrash(ProjectileRecord* projectile, std::uint32_t id) {
  // A null projectile skips the search and ends in the same early return as an unknown id.
  MobNode* m = projectile ? Search(id) : nullptr;
  if (!m) return;
  using common::AddSaturated;
  // A monster at x 100 covers 100 to 160. The saturating sum keeps the right and bottom edges from
  // wrapping round for positions near the 32-bit limit.
  const RECT mob{m->position.x, m->position.y, AddSaturated(m->position.x, kMobSize),
                 AddSaturated(m->position.y, kMobSize)};
  const SpriteRecord* sprite = projectile->sprite;
  // A projectile without a sprite is tested as a rectangle of no width and height at its position.
  const RECT shot{projectile->x, projectile->y, AddSaturated(projectile->x, sprite ? sprite->width : 0),
                  AddSaturated(projectile->y, sprite ? sprite->height : 0)};
  // The rectangle test reports the edges of its first rectangle inside the
  // second: asked both ways, a shot inside the monster hits as well.
  if (!CCommonUtil::RectsOverlap(shot, mob) && !CCommonUtil::RectsOverlap(mob, shot)) return;
  projectile->hit = 1;
  // The shot is marked and the sound played whoever fired it, but only the client whose user owns
  // the projectile reports the damage, so other clients seeing the same hit do not report it too.
  if (context_ && projectile->ownerId == context_->ownUserId)
    MakeProtocol_MobDefeat(m->id, static_cast<std::uint32_t>(projectile->damage));
  QueueSound(m->position, kHitSound);
}

// ---- Cells ------------------------------------------------------------------------------

bool CGenericMobManager::OnMap(std::int64_t cx, std::int64_t cy) const {
  // Takes 64-bit coordinates so that callers can add 1 to a cell without overflow. It also covers
  // a missing state array, so CellState may be called only after this test has passed. With a
  // width of 100, cell 99 is on the map and 100 is not.
  return states_ && cx >= 0 && cy >= 0 && cx < width_ && cy < height_;
}

void CGenericMobManager::List(const MobNode& m, std::int32_t cx, std::int32_t cy) {
  // The top-left cell decides for the whole block: if it is off the map, nothing is listed. At the
  // last column of the map only the two cells of that column are used.
  if (!OnMap(cx, cy)) return;
  for (const auto& d : kBlock) {
    if (!OnMap(std::int64_t{cx} + d[0], std::int64_t{cy} + d[1])) continue;
    cellNodes_.Append(CellState(cx + d[0], cy + d[1]), m.id);
  }
}

void CGenericMobManager::Unlist(const MobNode& m, std::int32_t cx, std::int32_t cy) {
  // Applies the same tests as List, so that for the same cell and map it visits exactly the cells
  // that List filled.
  if (!OnMap(cx, cy)) return;
  for (const auto& d : kBlock) {
    if (!OnMap(std::int64_t{cx} + d[0], std::int64_t{cy} + d[1])) continue;
    cellNodes_.RemoveFirst(CellState(cx + d[0], cy + d[1]), m.id);
  }
}

void CGenericMobManager::UpdateCell(MobNode& m) {
  // Cells are 32 pixels wide, so x 100 gives cell 3. Most calls end at the comparison, because a
  // monster stays in one cell for several frames.
  const std::int32_t cx = m.position.x >> 5, cy = m.position.y >> 5;
  if (cx == m.cellX && cy == m.cellY) return;
  // The old block has to be cleared while cellX and cellY still name it; storing the new cell
  // first would leave the id behind in the old lists.
  Unlist(m, m.cellX, m.cellY);
  List(m, cx, cy);
  m.cellX = cx;
  m.cellY = cy;
}

void CGenericMobManager::DropCellNodes() { cellNodes_.Clear(); }

// ---- Messages ---------------------------------------------------------------------------

void CGenericMobManager::OnFrame(const BYTE* frame) {
  if (!frame) return;
  // Byte 1 holds the frame's total length and byte 2 its type. Each handler reads fixed offsets
  // without checks of its own, so the length must be tested here first.
  const BYTE length = frame[1];
  switch (frame[2]) {
    case kMsgMobSpawn:
      if (length >= kSpawnLength) OnSpawn(frame);
      break;
    case kMsgMobRemove:
      if (length >= kRemoveLength) OnRemove(frame);
      break;
    case kMsgMobTarget:
      if (length >= kTargetLength) OnTarget(frame);
      break;
    case kMsgMobAttack:
      if (length >= kAttackLength) OnAttack(frame);
      break;
    case kMsgMobUpdate:
      if (length >= kUpdateLength) OnUpdate(frame);
      break;
    default: break;
  }
}

void CGenericMobManager::OnSpawn(const BYTE* frame) {
  auto* m = new MobNode{};
  m->id = common::LoadU32(frame + 3);
  m->kind = frame[7];
  m->position = ReadPoint(frame + 8);
  // With the target equal to the position, the new monster stands still until a target or attack
  // message arrives.
  m->target = m->position;
  m->speedIndex = frame[12];
  mobTail_->next = m;
  mobTail_ = m;
  // The cell is stored along with the listing, because UpdateCell and Unlist later rely on it to
  // find the lists that hold the id.
  m->cellX = m->position.x >> 5;
  m->cellY = m->position.y >> 5;
  List(*m, m->cellX, m->cellY);
}

void CGenericMobManager::OnRemove(const BYTE* frame) {
  const std::uint32_t id = common::LoadU32(frame + 3);
  // Walking by predecessor lets the first monster be unlinked like any other, as the anchor is
  // itself a node.
  for (MobNode* prev = &anchor_; prev->next; prev = prev->next) {
    MobNode* m = prev->next;
    if (m->id != id) continue;
    prev->next = m->next;
    // When the last node goes, the tail steps back to its predecessor, which is the anchor if the
    // list is now empty.
    if (mobTail_ == m) mobTail_ = prev;
    Unlist(*m, m->cellX, m->cellY);
    QueueSound(m->position, kRemoveSound);
    // The effect copies kind and position, so the death animation no longer depends on the monster
    // deleted below.
    auto* effect = new DeathEffect{};
    effect->kind = m->kind;
    effect->position = m->position;
    effect->startTick = plat::GetTickCount();
    effectTail_->next = effect;
    effectTail_ = effect;
    delete m;
    return;
  }
}

void CGenericMobManager::OnTarget(const BYTE* frame) {
  MobNode* m = Search(common::LoadU32(frame + 3));
  if (!m) return;
  // Only the goal changes here; Move carries the position towards it frame by frame.
  m->target = ReadPoint(frame + 7);
  // A direction outside the 36 is not one: the monster keeps its own.
  if (frame[11] < kDirections) m->direction = static_cast<std::int8_t>(frame[11]);
  m->targetExtra = frame[12];
  UpdateCell(*m);
}

void CGenericMobManager::OnAttack(const BYTE* frame) {
  const std::uint32_t id = common::LoadU32(frame + 3);
  // Goes on after a match, so every node carrying the id takes up the attack.
  for (MobNode* m = anchor_.next; m; m = m->next) {
    if (m->id != id) continue;
    m->target = ReadPoint(frame + 7);
    // Must be set before Fire, which puts this power into the shot.
    m->attackPower = common::LoadU16(frame + 11);
    m->attackExtra = common::LoadU32(frame + 14);
    if (m->kind == kCreepPump) {
      // A new attack restarts the Pump's animation even if one is running. The strike itself
      // happens while the monster is drawn.
      m->attackCounter = 2;
    } else if (m->kind == kCreepSlime) {
      Fire(*m);
      // The shot leaves with every message, but a running animation is not restarted: at counter 2
      // it plays on to its end.
      if (m->attackCounter == 0) m->attackCounter = 3;
    } else {
      m->attackCounter = 0;
    }
  }
}

void CGenericMobManager::OnUpdate(const BYTE* frame) {
  MobNode* m = Search(common::LoadU32(frame + 3));
  if (!m) return;
  // The fields follow one another in the frame: bytes 7-10 here, 11-12 the power and 13-32 the
  // extra block.
  std::memcpy(m->updateBlock, frame + 7, sizeof m->updateBlock);
  m->attackPower = common::LoadU16(frame + 11);
  std::memcpy(m->updateExtra, frame + 13, sizeof m->updateExtra);
}

void CGenericMobManager::Fire(const MobNode& m) {
  if (!fire_) return;
  MobFireRecord shot{
      m.id,         m.attackPower, m.updateBlock[0], m.updateBlock[1], static_cast<BYTE>(m.direction),
      m.position.x, m.position.y};
  fire_(&shot);
}

}  // namespace creephost
