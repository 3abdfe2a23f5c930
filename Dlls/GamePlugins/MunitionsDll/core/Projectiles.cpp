// Projectiles from the relayed fire frames and the monsters' requests, their
// flight and their drawing.
#include <cstring>

#include "WeaponManager.h"
#include "common/PartRecords.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace munitions {

namespace {

// Sizes the two tables below and bounds the part ids that CreateBomb accepts in the full form.
constexpr BYTE kBombKinds = 6;
// Kinds 3 and 5 animate, and their counts are the divisors in FlyProjectile, so those must not be
// zero. The other kinds use the direction as their frame.
constexpr std::uint32_t kBombFrames[kBombKinds] = {36, 36, 36, 8, 36, 3};
constexpr int kBombSounds[kBombKinds] = {113, 458, 452, 451, 453, 454};
constexpr BYTE kItem5Speed = 120;
constexpr int kGunSound = 122, kBeamSound = 409, kEnergySound = 450, kSwordFireSound = 455;
// The sword-fire wave shows records 0 to 3, then 5 to 10, and ends at 880 ms.
constexpr std::uint32_t kWaveTurnMs = 400, kWaveStepMs = 80;
constexpr std::int32_t kWaveEndFrame = 11;
// Monster species and the shots' start offsets, facing right and left.
constexpr BYTE kSpeciesLicue = 2, kSpeciesKoshare = 3, kSpeciesCoyote = 4;

// Offsets count dy upwards while map y grows downwards, hence the minus: y 100 with dy 20 gives
// 80.
Offset Apply(std::int32_t x, std::int32_t y, Offset o) { return {x + o.dx, y - o.dy}; }

}  // namespace

// Shots and bombs at or above the damage limit are dropped without a trace. A special weapon hands
// on the raw frame, because ReadFireOrder fills in only the kind for it.
void CWeaponManager::OnFrame(const BYTE* frame) {
  const std::optional<FireOrder> order = ReadFireOrder(frame, variant_.fireMessageId);
  if (!order) return;
  switch (order->kind) {
    case kFireShot:
      if (order->damage < variant_.damageLimit) CreateShot(*order);
      break;
    case kFireBomb:
      if (order->damage < variant_.damageLimit) CreateBomb(*order);
      break;
    case kFireSpecial:
      if (gadgetsProtocol_) gadgetsProtocol_(frame);
      break;
    default: break;
  }
}

// Returns a record that is not yet in the list: the caller must Append it, hand it on or delete
// it.
ProjectileRecord* CWeaponManager::CommonStart(const FireOrder& order) {
  auto* p = new ProjectileRecord{};
  p->ownerId = order.ownerId;
  p->targetId = order.targetId;
  p->damage = order.damage;
  p->speedIndex = order.speedIndex;
  // The range byte counts tenths of a second of flight: 15 gives 1500 ms, which FlyProjectile
  // compares with the elapsed time.
  p->rangeMs = order.range * 100u;
  p->startTick = plat::GetTickCount();
  return p;
}

// The list owns the record from here on. Clearing `next` matters for salvos: a copy of the first
// missile also copies its link, which would otherwise put a false chain behind the tail.
void CWeaponManager::Append(ProjectileRecord* p) {
  p->next = nullptr;
  projectilesTail_->next = p;
  projectilesTail_ = p;
}

// Builds the record step by step and links it only when it is known to fly. Sword strokes and the
// sword-fire wave leave early, since their records go to the sword handler instead of this list.
void CWeaponManager::CreateShot(const FireOrder& order) {
  RWPartRecord part;
  if (context_) context_->characterData.GetRWData(order.partId, &part, nullptr);
  ProjectileRecord* p = CommonStart(order);
  p->state = kProjectileShot;
  p->kind = part.U8(part_field::kFireKind);
  const bool swordFire = order.partId == kSwordFirePart && !variant_.compactArsenal;
  p->type = swordFire ? kSwordFireType : part.U16(part_field::kShotType);
  UserRecord* robot = searchUser_ ? searchUser_(p->ownerId) : nullptr;
  // The direction indexes the muzzle tables below, so it is checked first. The record is not
  // linked yet, so deleting it is enough.
  if (!robot || robot->direction >= kDirections) {
    delete p;
    return;
  }
  const int body = BodyIndex(robot->bodyPicture), d = robot->direction;
  const Offset start = Apply(robot->x, robot->y, MuzzleGunTable()[body][d]);
  p->startX = p->x = start.dx;
  p->startY = p->y = start.dy;
  p->direction = static_cast<std::int8_t>(d);
  // Shifting by 5 divides by the 32-unit cell size: x 100 lies in column 3.
  p->cellX = start.dx >> 5;
  p->cellY = start.dy >> 5;
  if (swordFire) return CreateSwordFire(order, p, robot);
  if (p->kind == kClassSword) {
    // The stroke belongs to the other players from here on.
    if (processSwordAttack_) {
      processSwordAttack_(p);
    } else {
      // The handler takes the record over; without one, nobody else would free it.
      delete p;
    }
    return;
  }
  // Strokes have already left above, so a known speed index is demanded only of records that fly.
  if (!SpeedKnown(p->speedIndex)) {
    delete p;
    return;
  }
  AddRobotEffect(kEffectMuzzleFlash, ShownClass(*p), d, robot);
  Append(p);
  int sound = kGunSound;
  if (p->kind == kClassBeam) {
    p->sprite = beam_.data();
    sound = kBeamSound;
    if (variant_.beamMuzzle) {
      // The flight starts at the beam muzzle; the place and cell stay at the
      // gun muzzle until the first flight step.
      const Offset muzzle = Apply(robot->x, robot->y, MuzzleBeamTable()[body][d]);
      p->startX = muzzle.dx;
      p->startY = muzzle.dy;
    }
  } else if (p->kind == kClassEnergy && !variant_.compactArsenal) {
    // One record per direction. The frame of a straight shot stays 0, so DrawProjectile shows
    // exactly the record chosen here.
    p->sprite = &energy_[static_cast<std::size_t>(d)];
    const Offset muzzle = Apply(robot->x, robot->y, MuzzleEnergyTable()[body][d]);
    p->startX = muzzle.dx;
    p->startY = muzzle.dy;
    sound = kEnergySound;
  } else {
    p->sprite = gun_.data();
  }
  PlaySound(p->startX, p->startY, sound);
}

void CWeaponManager::CreateSwordFire(const FireOrder& /*order*/, ProjectileRecord* stroke,
                                     UserRecord* robot) {
  // Copied first because the stroke is handed over or deleted just below and must not be read
  // after that.
  const std::int32_t soundX = stroke->startX, soundY = stroke->startY;
  if (processSwordAttack_) {
    processSwordAttack_(stroke);
  } else {
    delete stroke;
  }
  RWPartRecord first;
  // Part 1 serves as the template for the queued attack. Its range and attack are overwritten in a
  // local copy, so the part data itself stays unchanged.
  if (context_) context_->characterData.GetRWData(1, &first, nullptr);
  BYTE data[64];
  std::memcpy(data, first.bytes, sizeof data);
  data[part_field::kRange] = 7;
  common::StoreU16(data + part_field::kAttack, 40);
  QueueSwordAttack(robot, data, kSwordFirePart);
  PlaySound(soundX, soundY, kSwordFireSound);
}

// Creates one to six records from a single order, depending on the bomb's kind. The first record
// is linked once and then serves as the model for the others.
void CWeaponManager::CreateBomb(const FireOrder& order) {
  // The compact form makes every bomb the single bomb; its kind only fills `type`.
  if (order.partId >= kBombKinds && !variant_.compactArsenal) return;
  // `kind` chooses sprites, path and sound, while `type` keeps the part id from the order. In the
  // compact form this lets ids beyond the tables through as kind 0.
  const BYTE kind = variant_.compactArsenal ? BYTE{0} : static_cast<BYTE>(order.partId);
  SWPartRecord part;
  if (context_) context_->characterData.GetSWData(order.partId, &part, nullptr);
  ProjectileRecord* p = CommonStart(order);
  p->state = kProjectileBomb;
  p->kind = part.U8(part_field::kFireKind);
  p->type = order.partId;
  p->frameCount = kBombFrames[kind];
  // The fixed speed is set before SpeedKnown runs, so for this bomb the check sees 120 and not the
  // payload's index.
  if (kind == 5 && !variant_.item5PayloadSpeed) p->speedIndex = kItem5Speed;
  UserRecord* robot = searchUser_ ? searchUser_(p->ownerId) : nullptr;
  if (!robot || robot->direction >= kDirections || !SpeedKnown(p->speedIndex)) {
    delete p;
    return;
  }
  const int body = BodyIndex(robot->bodyPicture), d = robot->direction;
  p->direction = static_cast<std::int8_t>(d);
  // Every rejection must come before this line, because a linked record may no longer simply be
  // deleted here.
  Append(p);
  // Sets the start and the cell but not x and y; FlyProjectile derives those from the start before
  // the cell test and the drawing use them.
  auto place = [](ProjectileRecord* r, Offset start) {
    r->startX = start.dx;
    r->startY = start.dy;
    r->cellX = start.dx >> 5;
    r->cellY = start.dy >> 5;
  };
  // The missiles of a salvo: copies of the first, each on its own path. Each
  // starts at the first point of its group, but the two of the smallest
  // salvo start at the first two points of the first group.
  auto salvo = [&](std::vector<SpriteRecord>& sprites, int file, int missiles) {
    const Offset launch = Apply(robot->x, robot->y, LaunchOffsetTable()[d]);
    const std::vector<Pattern>& groups = patterns_[static_cast<std::size_t>(file)];
    ProjectileRecord* r = p;
    for (int k = 1; k <= missiles; ++k) {
      if (k > 1) {
        r = new ProjectileRecord(*p);
        Append(r);
      }
      r->sprite = sprites.data();
      // Groups count from 1 because 0 means that no path is left and the missile flies straight.
      r->patternGroup = static_cast<BYTE>(k);
      const bool pair = missiles == 2;
      // The groups are indexed directly, so the pattern file must have supplied one group for a
      // pair and otherwise one for each missile.
      const std::vector<POINT>& points = groups[pair ? 0 : static_cast<std::size_t>(k - 1)].points;
      const std::size_t at = pair ? static_cast<std::size_t>(k - 1) : 0;
      // A group without this point starts its missile at the launch place itself.
      const POINT start = at < points.size() ? points[at] : POINT{0, 0};
      place(r, Apply(launch.dx, launch.dy, Offset{start.x, start.y}));
    }
  };
  switch (kind) {
    case 0:
      p->sprite = bomb_.data();
      place(p, Apply(robot->x, robot->y, MuzzleGunTable()[body][d]));
      break;
    case 1: salvo(item1_, 0, 2); break;
    case 2: salvo(item2_, 1, 4); break;
    case 4: salvo(item4_, 2, 6); break;
    case 3: {
      p->sprite = item3_.data();
      // The two bombs start three direction steps to either side. Adding kDirections first keeps
      // the index from going negative: direction 1 gives kDirections - 2. Unlike in Apply, this
      // table's dy is added.
      const Offset a = TwinRingTable()[static_cast<std::size_t>((d + kDirections - 3) % kDirections)];
      const Offset b = TwinRingTable()[static_cast<std::size_t>((d + 3) % kDirections)];
      place(p, {robot->x + a.dx, robot->y + a.dy});
      // Copied after the sprite and start are set, so only its place has to be changed.
      auto* second = new ProjectileRecord(*p);
      Append(second);
      place(second, {robot->x + b.dx, robot->y + b.dy});
      break;
    }
    default:
      // Each direction has three records: direction 2 begins at record 6, and the flight's frame 0
      // to 2 is added when drawing.
      p->sprite = &item5_[static_cast<std::size_t>(3 * d)];
      place(p, Apply(robot->x, robot->y, MuzzleItem5Table()[d]));
      break;
  }
  // Played once for the whole order, at the first record's start.
  PlaySound(p->startX, p->startY, kBombSounds[kind]);
}

// Turns a monster's request into a projectile owned by the monster's id. The request is only read,
// and every check precedes the allocation.
void CWeaponManager::MobWeaponFire(const MobFireRecord* request) {
  if (!request || request->direction >= kDirections || !SpeedKnown(request->speedIndex)) return;
  // The species sits above the low 12 bits of the id's distance from the base: a distance of
  // 0x3005 gives species 3.
  const std::uint32_t species = (request->mobId - kMonsterIdBase) >> 12;
  // Only these species have pictures, and so a box for the hit tests.
  if (species != kSpeciesLicue && species != kSpeciesKoshare && species != kSpeciesCoyote) return;
  auto* p = new ProjectileRecord{};
  p->rangeMs = request->range * 100u;
  p->damage = request->damage;
  p->speedIndex = request->speedIndex;
  p->ownerId = request->mobId;
  p->startTick = plat::GetTickCount();
  p->state = kProjectileMonsterShot;
  p->species = static_cast<BYTE>(species);
  p->startX = p->x = request->x;
  p->startY = p->y = request->y;
  p->direction = static_cast<std::int8_t>(request->direction);
  // The cell is that of the requested point, even when the start moves to the mouth below;
  // CheckCell updates it once the shot has flown.
  p->cellX = request->x >> 5;
  p->cellY = request->y >> 5;
  Append(p);
  // The right-hand half runs across direction 0, hence the `or`: 30 and 5 face right, 15 faces
  // left.
  const bool right = request->direction >= 28 || request->direction <= 8;
  if (species == kSpeciesLicue) {
    p->sprite = missile_.data();
    if (variant_.missileFromMouth) {
      // From the mouth like the spit, but without its flash.
      const Offset start = Apply(request->x, request->y, right ? Offset{29, -20} : Offset{2, -20});
      p->startX = p->x = start.dx;
      p->startY = p->y = start.dy;
    }
    return;
  }
  const Offset offset = species == kSpeciesCoyote ? (right ? Offset{58, -40} : Offset{11, -36})
                                                  : (right ? Offset{33, -12} : Offset{-2, -10});
  const Offset start = Apply(request->x, request->y, offset);
  p->sprite = spit_.data();
  p->startX = p->x = start.dx;
  p->startY = p->y = start.dy;
  // The impact effect doubles as the flash at the mouth when the spit is fired.
  AddEffect(kEffectSpitImpact, 0, 0, start.dx, start.dy);
}

// Moves, tests and then draws each projectile. The order of the conditions matters: CheckCell
// needs the new position, and a projectile whose range runs out never reaches it, so it ends
// without an impact effect.
void CWeaponManager::RunProjectiles() {
  for (ProjectileRecord* prev = &projectiles_; prev->next;) {
    ProjectileRecord* p = prev->next;
    const bool goesOn = OnMap(p->cellX, p->cellY) && FlyProjectile(p) && CheckCell(p);
    if (!goesOn) {
      prev->next = p->next;
      if (projectilesTail_ == p) projectilesTail_ = prev;
      delete p;
      continue;
    }
    DrawProjectile(p);
    prev = p;
  }
}

// Returns null for group 0 or a group that was not loaded. Types 1 and 2 map to files 0 and 1, and
// any other type to file 2.
const CWeaponManager::Pattern* CWeaponManager::PatternOf(const ProjectileRecord& p) const {
  const int file = p.type == 1 ? 0 : p.type == 2 ? 1 : 2;
  const std::vector<Pattern>& groups = patterns_[static_cast<std::size_t>(file)];
  if (p.patternGroup == 0 || p.patternGroup > groups.size()) return nullptr;
  return &groups[p.patternGroup - 1u];
}

// Computes the place from the start and the elapsed time instead of adding to the last place, so
// the speed does not depend on how often Draw runs. Returns false when the flight is over.
bool CWeaponManager::FlyProjectile(ProjectileRecord* p) {
  const DWORD now = plat::GetTickCount();
  const std::uint32_t elapsed = now - p->startTick;
  // Time is cut to whole steps of 4 units: a product of 12.7 gives 12 steps and a distance of 48.
  const auto c = static_cast<std::int64_t>(elapsed * Speed(p->speedIndex));
  const double distance = 4.0 * static_cast<double>(c);
  const int d = p->direction;
  auto straight = [&] { MoveAlong(p->startX, p->startY, distance, d, &p->x, &p->y); };
  auto trail = [&] { AddTrail(BombKind(*p), p->frame, p->x, p->y, static_cast<BYTE>(d), p->speedIndex, 0); };
  switch (p->state) {
    case kProjectileShot:
      if (IsSwordFire(*p)) {
        // Direction 18 flies left and any other direction flies right; y is left alone.
        p->x = d == 18 ? p->startX - static_cast<std::int32_t>(distance)
                       : p->startX + static_cast<std::int32_t>(distance);
        // At 399 ms the frame is 3 and at 400 ms it is 5, which skips record 4. At 880 ms it is 5
        // + 480 / 80 = 11, and the wave ends.
        p->frame = elapsed < kWaveTurnMs
                       ? static_cast<std::int32_t>(elapsed / 100)
                       : static_cast<std::int32_t>(5 + (elapsed - kWaveTurnMs) / kWaveStepMs);
        if (p->frame >= kWaveEndFrame) return false;
      } else {
        straight();
      }
      break;
    case kProjectileMonsterShot:
      // Here frameCount is the current picture, not a total. It advances once per pass, and
      // DrawProjectile adds it to the sprite.
      p->frameCount = (p->frameCount + 1) % 10;
      straight();
      break;
    case kProjectileBomb:
      switch (BombKind(*p)) {
        case 1:
        case 2:
        case 4:
          if (p->patternGroup != 0) {
            p->frame = d;
            const Pattern* path = PatternOf(*p);
            const std::size_t count = path ? path->points.size() : 0;
            // Two steps advance the missile by one path point: c = 9 selects point 4.
            const auto step = static_cast<std::size_t>(c / 2);
            // The missile moves against its path's points, measured from the
            // path's first point: it leaves from where it was launched.
            auto pointAt = [&](std::size_t s, std::int32_t* x, std::int32_t* y) {
              const POINT& first = path->points.front();
              const POINT& at = path->points[s];
              *x = p->startX - (at.x - first.x);
              *y = p->startY - (at.y - first.y);
            };
            if (step < count) {
              pointAt(step, &p->x, &p->y);
            } else {
              // When the points run out, the last one becomes the new start and the clock
              // restarts, so the next pass flies straight from there with the full range ahead. An
              // empty path does the same from the launch place.
              if (count > 0) pointAt(count - 1, &p->startX, &p->startY);
              p->x = p->startX;
              p->y = p->startY;
              p->startTick = now;
              p->patternGroup = 0;
            }
            trail();
            break;
          }
          [[fallthrough]];
        case 0:
        default:
          p->frame = d;
          straight();
          trail();
          break;
        case 3:
        case 5: {
          if (p->type == 3) {
            // Loops through the 8 pictures every 240 ms: at 250 ms, 8 % 8 is picture 0 again.
            p->frame = static_cast<std::int32_t>((elapsed / 30) % p->frameCount);
          } else if (p->frame < 2) {
            // Moves on every 200 ms and stays at picture 2 once it is reached, because the
            // condition then fails.
            p->frame = static_cast<std::int32_t>((elapsed / 200) % p->frameCount);
          }
          p->x = static_cast<std::int32_t>(p->startX - distance * CosOf(d) + 1);
          p->y = static_cast<std::int32_t>(p->startY - distance * SinOf(d) + 1);
          break;
        }
      }
      break;
    default: straight(); break;
  }
  // Tested after the move with the time taken at the top, so even a missile that has just
  // restarted its clock is judged by its old elapsed time in this pass.
  return p->rangeMs >= elapsed;
}

void CWeaponManager::DrawProjectile(ProjectileRecord* p) {
  if (!p->sprite) return;
  SpriteRecord* record = p->sprite;
  if (p->state == kProjectileMonsterShot) {
    // Species 2 has a single picture, so its counter is left out here.
    if (p->species != kSpeciesLicue) record += p->frameCount;
  } else {
    record += p->frame;
  }
  Print(*record, p->x - camera_.x, p->y - camera_.y, p->state == kProjectileBomb && BombKind(*p) == 5);
}

// The map point at the screen's top-left corner: the own robot's place less its place on the
// screen. With a robot at x 500 shown at 400, it is 100.
POINT CWeaponManager::CameraOrigin() const {
  POINT own{0, 0};
  if (robot_.location) robot_.location(&own);
  return {own.x - robotScreen_.x, own.y - robotScreen_.y};
}

void CWeaponManager::Print(SpriteRecord& record, std::int32_t sx, std::int32_t sy, bool palette) {
  if (record.GetSurface() == 0) return;
  // Records wholly off the screen are left out.
  const int width = context_ ? context_->screenWidth : 0, height = context_ ? context_->screenHeight : 0;
  // An unknown screen size of 0 turns this test off, and the record is then drawn wherever it
  // lies.
  if (width > 0 &&
      (sx >= width || sy >= height || sx + record.GetWidth() <= 0 || sy + record.GetHeight() <= 0))
    return;
  // The position is stored in the record, which many effects and projectiles share, so it must be
  // set anew right before each blit.
  record.SetPosition(sx, sy);
  if (palette) {
    if (blit_.printEffect) blit_.printEffect(&record, 0, 0);
  } else if (blit_.print) {
    blit_.print(&record, 0);
  }
}

// The camera comes first because effects and projectiles subtract it. Projectiles run last, so
// they are drawn over the effects, and an effect started by a hit first appears in the next call.
void CWeaponManager::Draw() {
  camera_ = CameraOrigin();
  RunSwordAttacks();
  RunEffects();
  RunProjectiles();
}

}  // namespace munitions
