// The tests of a projectile that enters a new map cell: the robots and
// monsters registered in the cell, then the cell itself; the end effect of
// a hit and the report of a destroyed block.
#include "WeaponManager.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace munitions {

namespace {

// Bits of a cell's first attribute byte as the projectiles read them.
constexpr BYTE kObstacle = 0x80;
constexpr BYTE kHighObstacle = 0x40;  // stops a projectile when byte 1 is 64 or more
constexpr BYTE kStopsProjectiles = 0x20;
constexpr BYTE kDestroyableBlock = 0x04;
constexpr BYTE kHighObstacleLevel = 64;

constexpr std::uint32_t kLastPlayerId = 0xFF000000u;

}  // namespace

bool CWeaponManager::CheckCell(ProjectileRecord* p) {
  std::int32_t tx = p->x, ty = p->y;
  const int d = p->direction;
  // The compact form tests every projectile at its place.
  const bool tipped = !variant_.compactArsenal;
  const bool longBomb = tipped && p->state == kProjectileBomb && p->type == 5;
  if (longBomb) {
    tx += Item5TipTable()[d].dx;
    ty -= Item5TipTable()[d].dy;
  } else if (tipped && p->state == kProjectileShot && (p->type == 3 || p->type == 4)) {
    tx += ShotTipTable()[d].dx;
    ty -= ShotTipTable()[d].dy;
  } else if (IsSwordFire(*p)) {
    tx += d == 18 ? 2 : -10;
    ty += 19;
  }
  const std::int32_t cx = tx >> 5, cy = ty >> 5;
  if (cx == p->cellX && cy == p->cellY) return true;
  p->cellX = cx;
  p->cellY = cy;
  if (!OnMap(cx, cy)) return false;
  if (longBomb) {
    // The long bomb is tested at its tip.
    const std::int32_t x = p->x, y = p->y;
    p->x = tx;
    p->y = ty;
    TestCellObjects(p);
    p->x = x;
    p->y = y;
  } else {
    TestCellObjects(p);
  }
  if (!p->hit) TestMapCell(p);
  if (!p->hit) return true;
  StartExpiry(p);
  return false;
}

void CWeaponManager::TestCellObjects(ProjectileRecord* p) {
  if (!mapCellObjects_ || !OnMap(p->cellX, p->cellY)) return;
  const std::uint32_t own = OwnId();
  // A monster keeps the own place it is handed and chases it: the own
  // record's x and y, which follow the robot; without a robot, none.
  std::int32_t* ownPosition = ownRecord_ ? &ownRecord_->x : nullptr;
  for (const MapCellNode* node = mapCellObjects_[p->cellY * mapWidth_ + p->cellX].first; node;) {
    // A hit may take the object, and its node, off the map.
    const MapCellNode* next = node->next;
    const std::uint32_t id = node->objectId;
    if (id <= kLastPlayerId && id != p->ownerId) {
      if (ownRecord_ && id == own) {
        if (robot_.checkBombCrash) robot_.checkBombCrash(p);
      } else if (rivalsCheckBombCrash_) {
        rivalsCheckBombCrash_(p, id);
      }
      if (p->hit) p->targetId = id;
    } else if (id > kMonsterIdBase && p->ownerId < kLastPlayerId && mobCheckBombCrash_) {
      mobCheckBombCrash_(p, id, ownPosition);
      if (p->hit && variant_.oneMonsterPerProjectile) return;
    }
    node = next;
  }
}

void CWeaponManager::TestMapCell(ProjectileRecord* p) {
  if (!p || !mapCells_ || !OnMap(p->cellX, p->cellY)) return;
  const int index = p->cellY * mapWidth_ + p->cellX;
  const MapCell& cell = mapCells_[index];
  if (!(cell.bytes[0] & kObstacle)) return;
  if ((cell.bytes[0] & kHighObstacle) && cell.bytes[1] >= kHighObstacleLevel) p->hit = 1;
  if (cell.bytes[0] & kStopsProjectiles) p->hit = 1;
  if (cell.bytes[0] & kDestroyableBlock) {
    if (ownRecord_ && p->ownerId == OwnId()) SendBlockDestroy(index);
    p->hit = 1;
  }
}

void CWeaponManager::SendBlockDestroy(int index) {
  const std::optional<int> report = FindBlockReportCell(mapCells_, mapWidth_, mapHeight_, index);
  if (!report) return;
  const std::array<BYTE, 9> frame = BlockDestroyFrame(static_cast<BYTE>(mapCells_[index].bytes[1] >> 4),
                                                      *report % mapWidth_, *report / mapWidth_);
  std::copy(frame.begin(), frame.end(), outFrame_);
  if (mainWindow_)
    plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(outFrame_),
                      static_cast<LPARAM>(frame.size()));
}

void CWeaponManager::StartExpiry(ProjectileRecord* p) {
  switch (p->state) {
    case kProjectileShot:
      if (p->ownerId > kLastPlayerId) break;
      if (IsSwordFire(*p)) {
        AddEffect(kEffectSwordFireImpact, p->direction == 18 ? 0 : 1, p->kind, p->x, p->y);
      } else {
        AddEffect(kEffectShotImpact, p->type, ShownClass(*p), p->x, p->y);
      }
      break;
    case kProjectileMonsterShot:
      if (p->species == 3 || p->species == 4) {
        AddEffect(kEffectSpitImpact, 0, 0, p->x, p->y);
      } else if (p->species == 2 && searchUser_) {
        if (UserRecord* robot = searchUser_(p->targetId)) AddRobotEffect(kEffectMissileHold, 0, 0, robot);
      }
      break;
    case kProjectileBomb: AddEffect(kEffectBombExpiry, BombKind(*p), p->direction, p->x, p->y); break;
    default: break;
  }
}

}  // namespace munitions
