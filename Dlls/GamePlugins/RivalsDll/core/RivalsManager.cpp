// The manager's life, its bindings, the server's messages and the queries of
// the other components.
#include "RivalsManager.h"

#include <cstring>

#include "MunitionsDll/ProjectileRecord.h"
#include "common/CommonUtil.h"
#include "common/PartRecords.h"
#include "common/Saturating.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace rivals {

namespace {

// The id of an empty part slot. It must not be looked up as a part: the weapon setters turn it
// into picture -1.
constexpr std::uint16_t kNoPart = 0xFFFF;
constexpr std::int32_t kEnterPosition = 900;
// A larger body id from the server is replaced by the variant's bodyIdAbove5, unless that is
// negative.
constexpr std::uint16_t kLargestBodyId = 5;
// The body part of the events' players, and the two teams' body pictures.
constexpr std::uint16_t kEventBody = 2, kTeamTwo = 2, kTeamThree = 3;
// Where a defeated player comes back in the events.
constexpr std::int32_t kRespawnPosition = 50;
constexpr int kDefeatSound = 1000;
constexpr BYTE kSplinterValue = 100;

}  // namespace

COtherUserManager::~COtherUserManager() {
  // The map outlives this component (the host destroys it later): take the
  // nodes out of its lists before the pool that holds them goes.
  for (UserRecord* r = anchor_.next; r; r = r->next) cells_.Unregister(r->id, r->cellX, r->cellY);
  DeleteAllUsers();
  // Strokes belong to this component whichever record shows them.
  if (own_) {
    // The own record belongs to the robot's component, so only its stroke is freed here. Clearing
    // the pointer and the frame leaves that record with no swing running.
    delete own_->swordAttack;
    own_->swordAttack = nullptr;
    own_->swordFrame = -1;
  }
  // Records retired by a leave or a defeat may still hold a stroke. Those retired by
  // DeleteAllUsers had theirs cleared, so nothing is freed twice.
  for (auto& record : retired_)
    if (record->swordAttack) delete record->swordAttack;
  // Blank records from a failed load have no surface and are skipped.
  auto release = [this](std::vector<SpriteRecord>& records) {
    for (SpriteRecord& r : records)
      if (r.GetSurface() && blit_.release) blit_.release(&r);
    records.clear();
  };
  for (auto& layer : layers_)
    for (auto& body : layer) release(body);
  for (auto* set :
       {&expire_, &partExpire_, &tagBack_, &buster_, &leftSwing_, &rightSwing_, &flash_, &f4Left_, &f4Right_,
        &f5Left_, &f5Right_, &splinterBig_, &splinterSmall_, &gameEtc_, &shieldHit_, &shieldNormal_})
    release(*set);
}

// Stores the host's handles, binds the other components' entries and then loads the pictures. The
// order matters: LoadSprites hands blit_.upload to the frame loader, so the blit bindings must be
// made first. The own robot's record is not fetched here but in InitializeAfter.
void COtherUserManager::Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  context_ = context;
  mainWindow_ = mainWindow;
  hostModule_ = hostModule;
  effects_.clear();
  const int width = context ? context->screenWidth : 0;
  const int height = context ? context->screenHeight : 0;
  // Centres the robot's box on the screen. ownScreen_ starts from the same place and is
  // overwritten further down if the robot's component can report its location.
  ownDraw_ = {(width - kRobotBox) >> 1, (height - kRobotBox) >> 1};
  ownScreen_ = ownDraw_;
  if (variant_.beginnerShields) {
    ownShield_.Start(150);
    ownHit_.Start(80);
    playersShield_.Start(150);
    playersHit_.Start(80);
  }

  HMODULE blit = context ? context->hBlitDll : nullptr;
  blit_.release = BIND_EXPORT(blit, BlitDllReleaseSprite);
  blit_.print = BIND_EXPORT(blit, BlitDllPreviousPrintSprite);
  blit_.upload = BIND_EXPORT(blit, BlitDllBitToSurfaceGxBmp);
  blit_.text = BIND_EXPORT(blit, BlitDllDrawText);
  blit_.initOutline = BIND_EXPORT(blit, BlitDllInitOutLine);
  blit_.releaseOutline = BIND_EXPORT(blit, BlitDllReleaseOutLine);
  blit_.addOutline = BIND_EXPORT(blit, BlitDllGetOutLineObjects);
  blit_.drawOutline = BIND_EXPORT(blit, BlitDllDrawOutLineObjects);
  blit_.printEffect = BIND_EXPORT(blit, BlitDllPreviousPrintPalettEffect);

  const HINSTANCE robot = HOST_COMPONENT(hostModule, GamesDllGetMyTypeHandle);
  robot_.location = BIND_EXPORT(robot, RobotDllGetLocation);
  robot_.screenLocation = BIND_EXPORT(robot, RobotDllGetAbsoluteMytypeLoc);
  robot_.data = BIND_EXPORT(robot, RobotDllGetMytypeData);
  robot_.accelUsing = BIND_EXPORT(robot, RobotDllGetAccelUsing);
  robot_.swordCrash = BIND_EXPORT(robot, RobotDllCheckSwordCrash);
  robot_.swordCrashOthers = BIND_EXPORT(robot, RobotDllCheckSwordCrash_OtherUser);
  // Without these two entries LevelOf answers 0 and a kill does not refresh the abilities.
  if (variant_.bindsLevelEntries) {
    robot_.level = BIND_EXPORT(robot, RobotDllCalcul_Level_Value);
    robot_.setAbilities = BIND_EXPORT(robot, RobotDllSet_Attack_DefenseAblity);
  }
  if (robot_.screenLocation) robot_.screenLocation(&ownScreen_);

  const HINSTANCE screen = HOST_COMPONENT(hostModule, GamesDllGetScrViewHandle);
  scrProtocol_ = BIND_EXPORT(screen, ScrDllSCProtocol);
  scrNewUser_ = BIND_EXPORT(screen, ScrDllSetNewUser);
  scrReleaseUser_ = BIND_EXPORT(screen, ScrDllReleaseUser);
  if (variant_.bindsUserInfo) scrUserInfo_ = BIND_EXPORT(screen, ScrDllDrawOtherUserInfo);
  const HINSTANCE weapons = HOST_COMPONENT(hostModule, GamesDllGetWeaponHandle);
  bombToMap_ = BIND_EXPORT(weapons, MunitionsDllCrashCheckBombToMap);
  const HINSTANCE monsters = HOST_COMPONENT(hostModule, GamesDllGetMobMHandle);
  searchMob_ = BIND_EXPORT(monsters, MSoloMobDllSearchMob);
  // Only one of the two monster entries is bound, the one that matches the variant's way of
  // reporting a sword hit. The other binding is not set here.
  if (variant_.monsterSwordHit == MonsterSwordHit::kDefeatReport) {
    mobDefeat_ = BIND_EXPORT(monsters, MSoloMobDllMakeProtocol_MobDefeat);
  } else {
    mobBombCrash_ = BIND_EXPORT(monsters, MSoloMobDllCheckBombCrash);
  }
  const HINSTANCE gadgets = HOST_COMPONENT(hostModule, GamesDllGetSpecialWeaponMHandle);
  defeatUser_ = BIND_EXPORT(gadgets, GadgetsDllGetDefeatUser);
  // A match asks the host to leave the field when someone falls.
  if (variant_.bindsZoneMove) zoneMove_ = BIND_EXPORT(hostModule, GamesDllZoneMove);
  playSound_ = BIND_EXPORT(context ? context->hAudioDll : nullptr, SoundMDllPlaySetting);

  LoadSprites();
  LoadSplinters();
  // A robot's place is its top left corner, so one standing up to a box left of or above the view
  // can still show a part of itself. The rectangle therefore starts one box before the screen.
  cull_ = {-kRobotBox, -kRobotBox, width, height};
  anchor_.next = nullptr;
}

// Until this runs own_ is null, and OwnId falls back on the id in the shared context.
void COtherUserManager::InitializeAfter() { own_ = robot_.data ? robot_.data() : nullptr; }

// The new map must be set before the loop below, or the players would be registered in the old
// map's cells. A null header gives a map of size 0 by 0.
void COtherUserManager::SetMapInfo(MapHeader* header, MapCell* /*cells*/, MapCellState* states) {
  const int width = header ? header->MainSize().width : 0;
  const int height = header ? header->MainSize().height : 0;
  cells_.SetMap(states, width, height);
  // Players still listed are registered in the new map's cells.
  for (UserRecord* r = anchor_.next; r; r = r->next) cells_.Register(r->id, r->cellX, r->cellY);
}

void COtherUserManager::DeleteAllUsers() {
  // The records leave the list but stay valid: the screen view, the weapons
  // and the alliance lists may still point at them. Their strokes end here.
  for (UserRecord* r = anchor_.next; r;) {
    // Saved first, because the record's own link is cleared before the step to the next one.
    UserRecord* next = r->next;
    delete r->swordAttack;
    r->swordAttack = nullptr;
    r->swordFrame = -1;
    r->next = nullptr;
    Retire(r);
    r = next;
  }
  anchor_.next = nullptr;
  // The hovered record may be one of those just retired, so it must not be offered as a selection
  // any longer.
  hovered_ = nullptr;
}

// Takes ownership of an unlinked record and keeps it until the manager itself goes, so pointers
// held elsewhere stay valid. The search for a duplicate matters: two owners of one record would
// free it twice.
void COtherUserManager::Retire(UserRecord* record) {
  for (auto& kept : retired_)
    if (kept.get() == record) return;
  retired_.emplace_back(record);
}

// The readers of the server's messages use this to skip the own player, whose record is not in the
// list. With neither a record nor a context the answer is 0.
std::uint32_t COtherUserManager::OwnId() const {
  if (own_) return own_->id;
  return context_ ? context_->ownUserId : 0;
}

std::int32_t COtherUserManager::LevelOf(std::int32_t points) const {
  return robot_.level ? robot_.level(points) : 0;
}

// Dispatches a frame by its id. The ids come from the variant, so they are compared at run time.
// The screen view gets an enter after the list has the new record, but a leave or a defeat before
// the record is taken out, so it can still find the player while it handles the frame.
void COtherUserManager::OnFrame(const BYTE* frame) {
  // Every reader checks the length byte; the id needs the first three bytes.
  if (!frame || frame[1] < 4) return;
  const MessageIds& ids = variant_.ids;
  const BYTE id = frame[2];
  if (id == ids.enter) {
    OnUserEnter(frame);
    if (scrProtocol_) scrProtocol_(frame);
  } else if (id == ids.action) {
    OnUserAction(frame);
  } else if (id == ids.leave) {
    if (scrProtocol_) scrProtocol_(frame);
    OnUserLeave(frame);
  } else if (id == ids.defeat) {
    if (scrProtocol_) scrProtocol_(frame);
    OnUserDefeat(frame);
  } else if (id == ids.partChange) {
    OnPartChange(frame);
  } else if (ids.teamPoints != 0 && id == ids.teamPoints) {
    // A team points id of 0 marks a variant without this message. The extra test keeps a frame
    // whose id is 0 from landing here.
    OnTeamPoints(frame);
  }
}

// Creates or refreshes the record of a player. The place, the cells, the direction and the list
// position are set only for a fresh record, so a repeated enter updates name, parts and points
// without moving the robot.
void COtherUserManager::OnUserEnter(const BYTE* frame) {
  const std::optional<UserEnter> e = ReadUserEnter(frame, variant_.entry);
  // The own player's enter is ignored, since its record lives in the robot's component and would
  // otherwise appear twice.
  if (!e || e->id == OwnId()) return;
  // A second enter of a listed id refreshes that record instead of leaving a
  // second one registered in the cells that no message could reach.
  UserRecord* record = nullptr;
  for (UserRecord* r = anchor_.next; r; r = r->next)
    if (r->id == e->id) record = r;
  const bool fresh = record == nullptr;
  if (fresh) {
    // The list holds this record by raw pointer, and ownership passes to retired_ when the record
    // leaves the list.
    record = new UserRecord{};
    // -1 means that no swing is running, while 0 would be the first frame of one.
    record->swordFrame = -1;
  }
  std::memcpy(record->name, e->name, sizeof record->name);
  record->id = e->id;
  record->headId = e->headId;
  record->bodyId = e->bodyId > kLargestBodyId && variant_.bodyIdAbove5 >= 0
                       ? static_cast<std::uint16_t>(variant_.bodyIdAbove5)
                       : e->bodyId;
  record->statS = e->statS;
  record->statS1 = e->statS1;
  record->statS2 = e->statS2;
  record->points = e->points;
  const bool bodyFromParts = variant_.entryBody == EntryBody::kParts;
  if (variant_.entryBody == EntryBody::kIdModulo5) {
    record->bodyId = kEventBody;
    // The remainder keeps the picture below kBodyTypes, and the same id gives the same body each
    // time.
    record->bodyPicture = static_cast<std::uint16_t>(record->id % kBodyTypes);
  } else if (variant_.entryBody == EntryBody::kTeamFlag) {
    // A flag of 1 is team 2 and anything else is team 3, including the 0 of a layout without the
    // flag. Other code compares bodyPicture to tell the teams apart, so it is more than a look
    // here.
    const bool teamTwo = e->teamFlag == 1;
    record->bodyId = record->bodyPicture = teamTwo ? kTeamTwo : kTeamThree;
    // Team 3 carries its points as a negative number: 120 from the server is stored as -120. The
    // saturated subtraction also copes with the smallest 32-bit value, whose plain negation would
    // overflow.
    if (!teamTwo) record->points = common::SubtractSaturated(0, e->points);
  }
  record->attack = e->attack;
  record->defence = e->defence;
  record->beginner = e->beginner ? 1 : 0;
  if (e->beginner) record->shieldFrame = 0;
  if (fresh) {
    record->x = record->y = kEnterPosition;
    // A cell is 32 units wide, so 900 falls in cell 28.
    record->cellX = record->cellY = kEnterPosition >> 5;
    record->direction = 0;
    cells_.Register(record->id, record->cellX, record->cellY);
    // Until its first move the robot stays at the entry place, where its
    // cells are registered, rather than gliding to (0, 0).
    record->targetX = record->targetY = kEnterPosition;
    record->active = 1;
  }
  SetRightWeapon(record, e->rightWeaponId);
  SetLeftWeapon(record, e->leftWeaponId);
  if (bodyFromParts && variant_.bodyPictureBeforeListing) {
    // No body (0xFFFF) and pictures past the sprite sets draw body type 0.
    if (record->bodyId == kNoPart) record->bodyPicture = kNoPart;
    else SetBodyPicture(record);
    if (record->bodyPicture >= kBodyTypes) record->bodyPicture = 0;
  }
  if (fresh) {
    // Appends at the end by walking the links themselves, so an empty list needs no case of its
    // own.
    UserRecord** tail = &anchor_.next;
    while (*tail) tail = &(*tail)->next;
    *tail = record;
  }
  // The level is taken from the stored points, after team 3's change of sign.
  if (variant_.levels) record->level = static_cast<std::int8_t>(LevelOf(record->points));
  // The view is told only about a new record, once it is listed and its weapons are set. In
  // variants that set the body picture after listing, that picture follows this call.
  if (fresh && scrNewUser_) scrNewUser_(record);
  if (bodyFromParts && !variant_.bodyPictureBeforeListing) SetBodyPicture(record);
}

// Sets the id and looks up the picture and the kind of fire. An empty slot gets picture -1 and
// leaves the earlier weaponKind as it was.
void COtherUserManager::SetRightWeapon(UserRecord* record, std::uint16_t partId) {
  record->rightWeaponId = partId;
  if (partId == kNoPart) {
    record->rightWeaponPicture = -1;
    return;
  }
  RWPartRecord part;
  if (context_) context_->characterData.GetRWData(partId, &part, nullptr);
  record->rightWeaponPicture = part.I16(part_field::kPictureId);
  record->weaponKind = part.U8(part_field::kFireKind);
}

// Works like SetRightWeapon, but the left weapon does not touch weaponKind.
void COtherUserManager::SetLeftWeapon(UserRecord* record, std::uint16_t partId) {
  record->leftWeaponId = partId;
  if (partId == kNoPart) {
    record->leftWeaponPicture = -1;
    return;
  }
  LWPartRecord part;
  if (context_) context_->characterData.GetLWData(partId, &part, nullptr);
  record->leftWeaponPicture = part.I16(part_field::kPictureId);
}

// The lookup goes by the record's bodyId, so the caller must store the new id first.
void COtherUserManager::SetBodyPicture(UserRecord* record) {
  if (!record) return;
  BodyPartRecord part;
  if (context_) context_->characterData.GetBodyData(record->bodyId, &part, nullptr);
  record->bodyPicture = part.U16(part_field::kPictureId);
}

// Only the target changes here, not the robot's current place or its cells. A refused direction
// leaves the old one, and an id that is not listed is ignored.
void COtherUserManager::OnUserAction(const BYTE* frame) {
  const std::optional<UserAction> a = ReadUserAction(frame);
  if (!a || a->id == OwnId()) return;
  for (UserRecord* r = anchor_.next; r; r = r->next) {
    if (r->id != a->id) continue;
    r->targetX = a->x;
    r->targetY = a->y;
    if (a->hasDirection) r->direction = a->direction;
    return;
  }
}

void COtherUserManager::OnUserLeave(const BYTE* frame) {
  const std::optional<std::uint32_t> id = ReadUserLeave(frame);
  if (!id) return;
  // Starting from the anchor gives the first record a predecessor too, so it is unlinked like any
  // other.
  for (UserRecord* prev = &anchor_; prev->next; prev = prev->next) {
    UserRecord* r = prev->next;
    if (r->id != *id) continue;
    // The cells are found by the record's id and cell position, so this must use the same values
    // it was registered with.
    cells_.Unregister(r->id, r->cellX, r->cellY);
    prev->next = r->next;
    r->next = nullptr;
    if (hovered_ == r) hovered_ = nullptr;
    // Retiring before the call below gives the record an owner while the view lets go of it.
    Retire(r);
    if (scrReleaseUser_) scrReleaseUser_(r);
    return;
  }
}

// Handles victim and killer in one walk over the list, then the own player's share, which the walk
// can't reach because the own record is not listed. Depending on the variant the victim is removed
// or put back at the corner, and the killer gains points or nothing.
void COtherUserManager::OnUserDefeat(const BYTE* frame) {
  const std::optional<UserDefeat> d = ReadUserDefeat(frame);
  if (!d) return;
  const bool victimOnly = variant_.defeat == DefeatRule::kVictimOnly;
  const bool respawn =
      variant_.defeat == DefeatRule::kRespawnAtCorner || variant_.defeat == DefeatRule::kTeamRespawn;
  const bool teams = variant_.defeat == DefeatRule::kTeamRespawn;
  // A gain of team 3, whose points are negative, counts down.
  auto gain = [&](const UserRecord& r) {
    // For example, a team 3 player at -300 who gains 50 goes to -350, while anyone else at 300
    // goes to 350. The sums stop at the ends of the 32-bit range instead of wrapping.
    return teams && r.bodyPicture == kTeamThree ? common::SubtractSaturated(r.points, d->points)
                                                : common::AddSaturated(r.points, d->points);
  };
  int matches = 0;
  // The loop has no step of its own: prev moves on only past a record that stays listed. After a
  // removal prev->next is already the next record. The walk ends early once both players are
  // found, or the victim alone where only it counts.
  for (UserRecord* prev = &anchor_; prev->next && matches < (victimOnly ? 1 : 2);) {
    UserRecord* r = prev->next;
    if (r->id == d->victim) {
      // This must come before the id is set to 0 and before the place changes, or the old cell
      // entry would not be found.
      cells_.Unregister(r->id, r->cellX, r->cellY);
      PlaySound(r->x, r->y, kDefeatSound);
      // Both effects copy the place now, so they stay where the robot fell even if it is moved to
      // the corner below.
      StartEffect(kEffectExplosion, 0, r->x, r->y);
      StartSplinters(r->x, r->y, r->direction, kSplinterValue);
      if (respawn) {
        // The events keep the victim listed and put it back at the corner.
        r->x = r->y = r->targetX = r->targetY = kRespawnPosition;
        // The cell must match the new place for later calls to Unregister: 50 >> 5 is 1.
        r->cellX = r->cellY = kRespawnPosition >> 5;
        cells_.Register(r->id, r->cellX, r->cellY);
        // The division rounds towards zero, so 301 becomes 150 and -301 becomes -150, and the sign
        // that goes with the team is kept.
        if (teams) r->points /= 2;
        ++matches;
        prev = r;
        continue;
      }
      // The solo missions leave the victim its id.
      if (!victimOnly) r->id = 0;
      if (scrReleaseUser_) scrReleaseUser_(r);
      // prev stays where it is, since its next link now leads to the record after the victim.
      prev->next = r->next;
      r->next = nullptr;
      if (hovered_ == r) hovered_ = nullptr;
      Retire(r);
      ++matches;
      continue;
    }
    if (victimOnly) {
      prev = r;
      continue;
    }
    if (r->id == d->killer) {
      // A player named as both victim and killer took the branch above, so it gains nothing.
      r->points = gain(*r);
      r->level = static_cast<std::int8_t>(LevelOf(r->points));
      ++matches;
    }
    prev = r;
  }
  if (variant_.defeat == DefeatRule::kLeaveFieldAlways) {
    // Whoever fell, the match is over for this client: no own gain, no
    // report, and back to the interface by way of the host's exit.
    if (zoneMove_) zoneMove_(0, 0, 0, 0);
    return;
  }
  const std::uint32_t own = OwnId();
  // Only the client whose own player made the kill reports it, and falling by one's own hand does
  // not count.
  if (!victimOnly && d->killer == own && d->victim != own) {
    // The points go in first, so that the abilities refreshed on the next line can follow the new
    // total.
    if (own_) own_->points = gain(*own_);
    if (robot_.setAbilities) robot_.setAbilities();
    // The message carries a pointer to this local array, which works because SendMessage returns
    // only after the window has handled it.
    std::array<BYTE, 13> report = KillReportFrame(d->score, d->points);
    if (mainWindow_)
      plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(report.data()), report.size());
    if (teams && own_) own_->level = static_cast<std::int8_t>(LevelOf(own_->points));
  }
}

// Attack and defence are updated for every listed player named, whatever the kind. Kinds 2, 5 and
// 6 also change the body, the right weapon and the left weapon. Other kinds change the two values
// alone.
void COtherUserManager::OnPartChange(const BYTE* frame) {
  const std::optional<PartChange> c = ReadPartChange(frame);
  if (!c || c->id == OwnId()) return;
  UserRecord* r = nullptr;
  for (UserRecord* it = anchor_.next; it && !r; it = it->next)
    if (it->id == c->id) r = it;
  if (!r) return;
  r->attack = c->attack;
  r->defence = c->defence;
  switch (c->kind) {
    case 2:
      r->bodyId = c->partId;
      // An empty body slot has no part data, so the marker itself is stored as the picture instead
      // of being looked up.
      if (c->partId == kNoPart) {
        r->bodyPicture = kNoPart;
      } else {
        SetBodyPicture(r);
      }
      break;
    case 5: SetRightWeapon(r, c->partId); break;
    case 6: SetLeftWeapon(r, c->partId); break;
    default: break;
  }
}

void COtherUserManager::OnTeamPoints(const BYTE* frame) {
  // The team is the body picture: team 2 carries its points as they are,
  // team 3 as a negative number. The own robot counts its own.
  const std::optional<TeamPoints> t = ReadTeamPoints(frame);
  if (!t) return;
  for (UserRecord* r = anchor_.next; r; r = r->next) {
    // An amount of 40 takes a team 2 player from 100 to 140 and a team 3 player from -100 to -140.
    if (t->teamTwo && r->bodyPicture == kTeamTwo) r->points = common::AddSaturated(r->points, t->amount);
    if (!t->teamTwo && r->bodyPicture == kTeamThree)
      r->points = common::SubtractSaturated(r->points, t->amount);
  }
}

// Clears statS only, for the listed players and the own one. Points and level stay.
void COtherUserManager::ZeroScores() {
  for (UserRecord* r = anchor_.next; r; r = r->next) r->statS = 0;
  if (own_) own_->statS = 0;
}

// The listed players come first and the own robot last. Retired records are not searched, so a
// player who has left gives null even though its record still exists.
UserRecord* COtherUserManager::Search(std::uint32_t id) {
  for (UserRecord* r = anchor_.next; r; r = r->next)
    if (r->id == id) return r;
  return own_ && id == own_->id ? own_ : nullptr;
}

UserRecord* COtherUserManager::SearchByName(const char* name) {
  if (!name) return nullptr;
  // strncmp stops at the size of the field, so a longer name could match on its first bytes alone.
  // The length test refuses such a name.
  for (UserRecord* r = anchor_.next; r; r = r->next)
    if (std::strncmp(r->name, name, sizeof r->name) == 0 && std::strlen(name) < sizeof r->name) return r;
  return own_ && std::strlen(name) < sizeof own_->name && std::strcmp(own_->name, name) == 0 ? own_ : nullptr;
}

namespace {
// The head node is embedded in the record and carries no ally, so the walk starts at its next.
// Allies are compared by record address, not by id.
bool ListsAlly(const UserRecord& holder, const UserRecord* ally) {
  for (const AllianceNode* n = holder.allies.next; n; n = n->next)
    if (n->ally == ally) return true;
  return false;
}
}  // namespace

// Asks whether the own robot lists the other as an ally. The variant's rule can settle the answer
// before any list is read, and a missing record on either side counts as no ally.
BYTE COtherUserManager::AllyCheckMytype(const UserRecord* other) const {
  if (variant_.allies == AllyRule::kEveryone) return 1;
  if (variant_.allies == AllyRule::kNobody) return 0;
  return own_ && other && ListsAlly(*own_, other) ? 1 : 0;
}

// The reverse question: whether the other's list holds the own robot. The two lists are separate,
// so the answers can differ.
BYTE COtherUserManager::AllyCheckOtherWithMytype(const UserRecord* other) const {
  if (variant_.allies == AllyRule::kEveryone) return 1;
  if (variant_.allies == AllyRule::kNobody) return 0;
  return own_ && other && ListsAlly(*other, own_) ? 1 : 0;
}

// Answers by id for any two players. Under the list rule only a's list is read, so swapping the
// arguments can change the answer.
BYTE COtherUserManager::AllyCheck(std::uint32_t a, std::uint32_t b) {
  // Everyone below the first monster id is an ally of everyone.
  if (variant_.allies == AllyRule::kEveryone) return a < kMonsterIdBase ? 1 : 0;
  if (variant_.allies == AllyRule::kNobody) return 0;
  if (variant_.allies == AllyRule::kTeams) {
    // The same team; a monster is never found.
    const UserRecord* first = Search(a);
    const UserRecord* second = Search(b);
    // Both must be found. An unknown id makes the answer 0 even if the other one is on a team.
    return first && second && first->bodyPicture == second->bodyPicture ? 1 : 0;
  }
  // Only ids below this bound are looked up for an alliance list.
  if (a >= kFirstNonPlayerId) return 0;
  const UserRecord* record = Search(a);
  if (!record) return 0;
  for (const AllianceNode* n = record->allies.next; n; n = n->next)
    if (n->ally && n->ally->id == b) return 1;
  return 0;
}

// Tests one bomb against one target and, on a hit, marks the bomb and passes the target's record
// on. Thrower and target must both be known, either as listed players or as the own robot.
void COtherUserManager::CheckBombCrash(ProjectileRecord* bomb, std::uint32_t targetId) {
  if (!bomb || !anchor_.next) return;
  // Where everyone is an ally, a player's bomb passes through every robot.
  if (variant_.allies == AllyRule::kEveryone && bomb->ownerId < kFirstNonPlayerId) return;
  UserRecord* thrower = nullptr;
  UserRecord* target = nullptr;
  auto look = [&](UserRecord* r) {
    if (!thrower && r->id == bomb->ownerId) thrower = r;
    if (!target && r->id == targetId) target = r;
  };
  // The own robot is not in the list, so it is looked at separately. The walk below then stops as
  // soon as both are found.
  if (own_) look(own_);
  for (UserRecord* r = anchor_.next; r && !(thrower && target); r = r->next) look(r);
  if (!thrower || !target) return;
  // The thrower's allies are spared: those of its list, or its team.
  const bool spared = variant_.allies == AllyRule::kTeams    ? thrower->bodyPicture == target->bodyPicture
                      : variant_.allies == AllyRule::kNobody ? false
                                                             : ListsAlly(*thrower, target);
  if (spared) return;
  // A bomb without a sprite is tested as a box of no size at its own place.
  const int w = bomb->sprite ? bomb->sprite->GetWidth() : 0;
  const int h = bomb->sprite ? bomb->sprite->GetHeight() : 0;
  const RECT targetBox{target->x, target->y, target->x + kRobotBox, target->y + kRobotBox};
  const RECT bombBox{bomb->x, bomb->y, bomb->x + w, bomb->y + h};
  // The bomb's box first: the test misses a second box that lies strictly
  // inside the first, and a small bomb inside a robot must hit it.
  if (!CCommonUtil::RectsOverlap(bombBox, targetBox)) return;
  bomb->hit = 1;
  if (defeatUser_) defeatUser_(target);
}

// Takes over the stroke and starts the attacker's swing at frame 0 with a fresh start tick. The
// caller must not use the stroke afterwards unless it knows that an attacker was found.
void COtherUserManager::ProcessSwordAttack(ProjectileRecord* stroke) {
  if (!stroke) return;
  UserRecord* attacker = nullptr;
  if (own_ && stroke->ownerId == own_->id) {
    attacker = own_;
  } else {
    for (UserRecord* r = anchor_.next; r && !attacker; r = r->next)
      if (r->id == stroke->ownerId) attacker = r;
  }
  // The stroke was handed over: with no attacker, or replacing a running
  // one, the record that is not kept is freed here.
  if (!attacker) {
    delete stroke;
    return;
  }
  // The comparison matters when the running stroke is handed in again: freeing it would leave the
  // record pointing at deleted memory. In that case the swing just starts over.
  if (attacker->swordAttack != stroke) delete attacker->swordAttack;
  attacker->swordAttack = stroke;
  attacker->swordFrame = 0;
  attacker->swordStartTick = plat::GetTickCount();
}

void COtherUserManager::MytypePartExpire() {
  // The picture starts 20 units left of the robot's corner. With a kind of 0 its end has no
  // further effect on the context.
  if (own_) StartEffect(kEffectPartExpire, 0, own_->x - 20, own_->y);
}

void COtherUserManager::PlaySound(std::int32_t x, std::int32_t y, int id) {
  if (!playSound_) return;
  // The place is handed over as an x, y pair in a local array that exists only during the call.
  const std::int32_t at[2] = {x, y};
  playSound_(at, id);
}

}  // namespace rivals
