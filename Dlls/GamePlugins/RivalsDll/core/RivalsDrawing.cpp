// Drawing the robots from their part layers, with name tags, levels, ally
// marks and beginner shields; the sword attacks; the own robot with its turn
// and booster flame.
#include <cstdio>
#include <cstdlib>

#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsManager.h"
#include "common/CommonUtil.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace rivals {

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kLightBlue = RGB(150, 234, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kValueLines = 0xFFEA96;
constexpr int kValueLineSize = 1, kValueLineStep = 14;
constexpr int kTagTextSize = 7;
constexpr int kOutlineColour = 40;
constexpr int kSwordFrameMs = 50;
constexpr int kSwordLastFrame = 14;
constexpr int kSwordHitFrame = 7;
// Swing pictures cover stroke frames 7 to 10, which become columns 0 to 3 of the offset tables.
constexpr int kSwingFirst = 7, kSwingLast = 10;
constexpr int kSwordStrokeSound = 400;
constexpr int kSwordHitSound = 401;
constexpr std::uint32_t kFirstMobId = 0xFF299999u, kLastMobId = 0xFF399999u;

// Directions 10 to 27 face left; 28 and up, and 0 to 9, face right.
bool FacesRight(BYTE direction) { return direction >= 28 || direction <= 9; }
// An unknown body type is drawn as type 0, which keeps the result usable as an index into the
// layer and flame tables.
int BodyType(const UserRecord& r) { return r.bodyPicture < kBodyTypes ? r.bodyPicture : 0; }
COLORREF PointsColour(std::int32_t points) { return points < 0 ? kRed : points > 0 ? kLightBlue : kGreen; }
// The size of a number of points, as the tags show it: -2^31 has one too.
long long PointsSize(std::int32_t points) { return std::llabs(static_cast<long long>(points)); }
// Answers null for a frame outside the set, which Picture takes as nothing to draw. Missing
// pictures and odd frame numbers from a record thus need no check at the call.
SpriteRecord* FrameOf(std::vector<SpriteRecord>& set, std::int64_t frame) {
  return frame >= 0 && frame < static_cast<std::int64_t>(set.size()) ? &set[static_cast<std::size_t>(frame)]
                                                                     : nullptr;
}

// Sword swings: sprite offsets by body type and swing frame, facing right
// and facing left; body types 3 and 4 have no fourth frame.
struct Swing {
  int dx, dy;
};
constexpr Swing kSwingRight[kBodyTypes][4] = {{{44, 4}, {44, 4}, {44, 4}, {44, 4}},
                                              {{44, 4}, {44, 4}, {44, 4}, {44, 4}},
                                              {{50, 4}, {50, 4}, {50, 4}, {50, 4}},
                                              {{85, 15}, {85, 16}, {85, 44}, {0, 0}},
                                              {{68, 6}, {57, 7}, {55, 35}, {0, 0}}};
constexpr Swing kSwingLeft[kBodyTypes][4] = {{{-3, -4}, {-3, -4}, {-3, -4}, {-3, -4}},
                                             {{-6, -4}, {-6, -4}, {-6, -4}, {-6, -4}},
                                             {{-10, -4}, {-10, -4}, {-10, -4}, {-10, -4}},
                                             {{-17, 12}, {-17, 21}, {-17, 49}, {0, 0}},
                                             {{-10, 4}, {-3, 11}, {-1, 41}, {0, 0}}};

// Booster flame of robots without a gun: x added, y subtracted, by body type.
constexpr Swing kFlameLeft[kBodyTypes] = {{28, -28}, {28, -25}, {32, -28}, {24, -24}, {28, -28}};
constexpr Swing kFlameRight[kBodyTypes] = {{25, -28}, {15, -28}, {18, -28}, {28, -28}, {27, -28}};

// Gun flame offsets by body type and direction: x added, y subtracted.
constexpr std::int8_t kGunFlame[kBodyTypes][36][2] = {
    {{13, -26}, {13, -24}, {13, -21}, {13, -21}, {14, -19}, {14, -19}, {17, -18}, {21, -15}, {25, -17},
     {26, -17}, {27, -18}, {26, -18}, {26, -20}, {27, -19}, {27, -21}, {27, -23}, {28, -24}, {30, -26},
     {31, -25}, {31, -27}, {31, -27}, {32, -26}, {30, -27}, {32, -28}, {32, -28}, {31, -27}, {29, -26},
     {29, -27}, {29, -26}, {23, -26}, {21, -27}, {17, -26}, {15, -26}, {15, -25}, {16, -26}, {14, -24}},
    {{7, -18},  {8, -18},  {8, -18},  {8, -16},  {9, -15},  {15, -14}, {19, -13}, {22, -14}, {25, -14},
     {27, -14}, {28, -15}, {29, -17}, {28, -18}, {26, -17}, {27, -18}, {29, -18}, {28, -21}, {28, -21},
     {27, -24}, {28, -23}, {29, -24}, {31, -23}, {29, -25}, {29, -25}, {29, -25}, {28, -25}, {26, -25},
     {25, -23}, {22, -26}, {19, -24}, {15, -25}, {13, -21}, {11, -22}, {8, -23},  {8, -19},  {6, -19}},
    {{12, -27}, {11, -27}, {11, -26}, {10, -25}, {11, -25}, {13, -25}, {11, -21}, {16, -21}, {19, -21},
     {21, -19}, {22, -18}, {24, -19}, {26, -17}, {28, -20}, {27, -20}, {29, -22}, {31, -22}, {32, -25},
     {31, -28}, {31, -28}, {33, -28}, {32, -29}, {34, -32}, {33, -32}, {32, -29}, {29, -29}, {29, -30},
     {30, -30}, {21, -30}, {18, -31}, {18, -28}, {15, -28}, {14, -28}, {14, -27}, {12, -29}, {13, -29}},
    {{10, -23}, {12, -23}, {12, -21}, {14, -20}, {13, -19}, {14, -17}, {17, -16}, {21, -15}, {27, -16},
     {30, -19}, {32, -19}, {32, -18}, {32, -19}, {32, -20}, {32, -21}, {36, -21}, {37, -20}, {35, -20},
     {37, -20}, {34, -24}, {35, -24}, {34, -24}, {37, -25}, {37, -26}, {37, -30}, {37, -28}, {31, -29},
     {29, -30}, {29, -28}, {26, -26}, {23, -24}, {20, -24}, {17, -25}, {14, -25}, {14, -23}, {13, -22}},
    {{13, -30}, {16, -28}, {16, -26}, {16, -25}, {16, -22}, {21, -22}, {22, -19}, {28, -18}, {31, -18},
     {34, -17}, {34, -17}, {34, -19}, {35, -21}, {35, -21}, {35, -24}, {38, -27}, {39, -26}, {38, -26},
     {40, -26}, {40, -27}, {40, -29}, {40, -29}, {40, -31}, {39, -31}, {39, -31}, {39, -31}, {32, -29},
     {32, -29}, {30, -30}, {29, -31}, {26, -31}, {22, -31}, {18, -28}, {18, -27}, {16, -30}, {14, -31}},
};

// Gun flame offsets of the team events: one row for every body type.
constexpr std::int8_t kSharedGunFlame[36][2] = {
    {16, -29}, {13, -28}, {11, -22}, {14, -21}, {12, -21}, {15, -24}, {20, -19}, {23, -18}, {27, -19},
    {29, -19}, {28, -17}, {29, -19}, {29, -18}, {30, -19}, {30, -20}, {31, -18}, {35, -25}, {36, -26},
    {35, -26}, {37, -24}, {36, -26}, {38, -28}, {38, -27}, {38, -27}, {38, -27}, {41, -26}, {36, -26},
    {38, -29}, {25, -32}, {21, -31}, {21, -29}, {17, -30}, {17, -28}, {14, -29}, {16, -26}, {16, -27}};

}  // namespace

// The map point at the screen's top left corner, found from the own robot's place on the map and
// on the screen. With the robot at x 1000 and drawn at x 370 the origin is 630, so a player at x
// 700 appears at 70. The robot's own report of its place goes before the record's.
POINT COtherUserManager::ViewOrigin() const {
  POINT own{0, 0};
  if (robot_.location) {
    robot_.location(&own);
  } else if (own_) {
    own = {own_->x, own_->y};
  }
  return {own.x - ownScreen_.x, own.y - ownScreen_.y};
}

// Effects come last so that they lie over the players.
void COtherUserManager::Draw() {
  MoveStep();
  DrawPlayers();
  DrawEffects();
}

// Works in two modes. While outlining_ is set the record only adds its shape to the outline being
// collected, and sx and sy are unused; otherwise it is printed there.
void COtherUserManager::Picture(SpriteRecord* record, int sx, int sy) {
  if (!record || record->GetSurface() == 0) return;
  if (outlining_) {
    if (blit_.addOutline) blit_.addOutline(record);
    return;
  }
  record->SetPosition(sx, sy);
  if (blit_.print) blit_.print(record, 0);
}

void COtherUserManager::Layer(enum Layer layer, int body, int frame, int sx, int sy) {
  Picture(FrameOf(layers_[layer][body], frame), sx, sy);
}

// Chooses the pictures that make up a robot, in drawing order, without changing the record. A
// weapon picture of -1 means that side is empty. Without a right weapon the pose selects the
// frame, with a gun the direction does, and with a sword the turn or the stroke does.
std::vector<LayerPick> RobotLayers(const UserRecord& r, bool own) {
  const int b = BodyType(r);
  const bool hasRight = r.rightWeaponPicture != -1, hasLeft = r.leftWeaponPicture != -1;
  // The own robot turns gradually through poses 0 to 10, while others have just the two ends, 0
  // for right and 10 for left.
  const int pose = own ? r.turnFrame : FacesRight(r.direction) ? 0 : 10;
  if (!hasRight && hasLeft) return {{kSSTurn, b, pose}, {kSSShield, b, pose}};
  if (!hasRight) return {{kTurn, b, pose}};
  if (r.weaponKind != 1) return {{hasLeft ? kGunShield : kGun, b, r.direction}};
  // For other players this is right only because DrawRobotLayers sets turnFrame from the direction
  // before it calls here.
  const int turn = r.turnFrame;
  // A swordFrame of -1 means no stroke is running, so the resting sword layers follow the turn.
  if (r.swordFrame == -1) {
    std::vector<LayerPick> picks{{kSSSword, b, turn}, {kSSTurn, b, turn}};
    if (hasLeft) picks.push_back({kSSShield, b, turn});
    return picks;
  }
  // Attack layers exist for the two end poses only and take the stroke's frame, not the turn.
  if (turn == 10) {
    std::vector<LayerPick> picks{{kSALeftAttack, b, r.swordFrame}};
    if (hasLeft) picks.push_back({kSALeftShield, b, r.swordFrame});
    return picks;
  }
  if (turn == 0) {
    std::vector<LayerPick> picks{{kSARightAttack, b, r.swordFrame}};
    if (hasLeft) picks.push_back({kSARightShield, b, r.swordFrame});
    return picks;
  }
  return {};  // the own robot half turned: no robot this frame
}

// Advances the sword stroke as well as drawing, so it must be called once per robot and draw; a
// second call could move the stroke on again.
void COtherUserManager::DrawRobotLayers(UserRecord& r, int sx, int sy, bool own) {
  const bool sword = r.rightWeaponPicture != -1 && r.weaponKind == 1;
  if (sword) {
    if (!own) r.turnFrame = FacesRight(r.direction) ? 0 : 10;
    SwordStep(r);
    // A stroke needs an end pose, so a half-made turn goes to the nearer one: 6 becomes 10 and 4
    // becomes 0. A turn begun during the stroke is undone in the same way, from 0 to 1 and back to
    // 0. Pose 5 has no nearer end and is left for the next frame's turn to settle.
    if (own && r.swordFrame != -1 && r.turnFrame != 5) r.turnFrame = r.turnFrame > 5 ? 10 : 0;
  }
  for (const LayerPick& pick : RobotLayers(r, own)) Layer(pick.layer, pick.body, pick.frame, sx, sy);
}

void COtherUserManager::SwordStep(UserRecord& r) {
  if (r.swordFrame == -1) return;
  const DWORD now = plat::GetTickCount();
  // One frame per draw at most: a slow frame rate slows the swing.
  if (now - r.swordStartTick > static_cast<DWORD>(kSwordFrameMs)) {
    // Moves on by the frame length rather than to now, which keeps the remainder. With a start at
    // 1000 and a draw at 1120 the start becomes 1050, so a draw at 1130 steps again.
    r.swordStartTick += kSwordFrameMs;
    ++r.swordFrame;
  }
  if (r.swordFrame > kSwordLastFrame) {
    r.swordFrame = -1;
    // The record owns its stroke; it is freed as frame 14 is passed, and the null keeps SwordHits
    // from using it afterwards.
    delete r.swordAttack;
    r.swordAttack = nullptr;
  }
}

void COtherUserManager::SwordHits(UserRecord& r, bool own) {
  if (r.swordFrame != kSwordHitFrame) return;
  // Another player's stroke is tested against the own robot alone. The tests against the map,
  // players and monsters are made for the own stroke only.
  if (!own) {
    if (own_ && robot_.swordCrash && robot_.swordCrash(&r)) {
      StartEffect(kEffectFlash, 0, own_->x + 30, own_->y + 30);
      PlaySound(own_->x, own_->y, kSwordHitSound);
      if (defeatUser_) defeatUser_(own_);
    }
    return;
  }
  if (ProjectileRecord* stroke = r.swordAttack) {
    const bool right = FacesRight(r.direction);
    // The blade's place in 32-pixel cells, taken from the side the robot faces. Facing left at
    // (100, 100) gives cell 100 >> 5 = 3 across and 140 >> 5 = 4 down.
    stroke->cellX = (right ? r.x + kRobotBox : r.x) >> 5;
    stroke->cellY = (r.y + 40) >> 5;
    if (bombToMap_) bombToMap_(stroke);
    // The hit mark is read only after the map test has been given the stroke.
    if (stroke->hit == 1) {
      StartEffect(kEffectFlash, 0, stroke->cellX * 32, stroke->cellY * 32);
      PlaySound(r.x, r.y, kSwordHitSound);
    }
  }
  const std::uint32_t hit = robot_.swordCrashOthers ? robot_.swordCrashOthers() : 0;
  // The id tells what was hit: 0 is nothing, ids from 1 up to kFirstNonPlayerId are players, and
  // those above kFirstMobId up to and including kLastMobId are monsters. Other ids are ignored.
  if (hit >= 1 && hit <= kFirstNonPlayerId) {
    if (!variant_.swordHitsPlayers) return;
    if (UserRecord* victim = Search(hit)) {
      StartEffect(kEffectFlash, 0, victim->x + 30, victim->y + 30);
      PlaySound(victim->x, victim->y, kSwordHitSound);
      if (defeatUser_) defeatUser_(victim);
    }
  } else if (hit > kFirstMobId && hit <= kLastMobId) {
    // The monster may not be found. The defeat report needs only its id and is still sent, while
    // the flash and the projectile test need its place and are skipped.
    MobPosition* mob = searchMob_ ? searchMob_(hit) : nullptr;
    if (mob) StartEffect(kEffectFlash, 0, mob->x + 20, mob->y + 20);
    const std::int32_t attack = context_ ? context_->attackAbility : 0;
    if (variant_.monsterSwordHit == MonsterSwordHit::kDefeatReport) {
      if (mobDefeat_) mobDefeat_(attack, hit);
    } else if (mob && mobBombCrash_) {
      // The monster manager's projectile test applies the stroke's damage.
      // The monster keeps the own place it is handed and chases it: the
      // own record's x and y, which follow the robot.
      ProjectileRecord stroke{};
      stroke.x = mob->x;
      stroke.y = mob->y;
      stroke.damage = attack;
      mobBombCrash_(&stroke, hit, &r.x);
    }
  }
}

// Draws the blade's trail over the robot. It relies on DrawRobotLayers having run first in the
// same draw, which steps swordFrame and sets turnFrame to an end pose.
void COtherUserManager::SwordSwing(UserRecord& r, int sx, int sy) {
  if (r.swordFrame < kSwingFirst || r.swordFrame > kSwingLast) return;
  if (r.swordFrame == kSwingFirst) PlaySound(r.x, r.y, kSwordStrokeSound);
  if (r.bodyPicture >= kBodyTypes) return;
  const int b = r.bodyPicture, e = r.swordFrame - kSwingFirst;
  // Stays null when the turn is at neither end, and then no trail is drawn.
  std::vector<SpriteRecord>* set = nullptr;
  Swing at{};
  if (r.turnFrame == 0) {
    set = b == 3 ? &f4Right_ : b == 4 ? &f5Right_ : &rightSwing_;
    at = kSwingRight[b][e];
  } else if (r.turnFrame == 10) {
    set = b == 3 ? &f4Left_ : b == 4 ? &f5Left_ : &leftSwing_;
    at = kSwingLeft[b][e];
  }
  // A set with fewer than four pictures gives null for the last frame, so the trail ends early and
  // the zero offsets in the tables go unused.
  SpriteRecord* sprite = set ? FrameOf(*set, e) : nullptr;
  if (!sprite || sprite->GetSurface() == 0 || !blit_.printEffect) return;
  sprite->SetPosition(sx + at.dx, sy + at.dy);
  blit_.printEffect(sprite, 0, 0);
}

// The two timer answers are passed in, so one reading can serve many robots. While shieldHits is
// above 0 the hit picture shows and each hitFired uses up one; after that the normal picture runs
// on shieldFired.
void COtherUserManager::DrawBeginnerShield(UserRecord& r, int sx, int sy, bool hitFired, bool shieldFired) {
  if (!variant_.beginnerShields || r.beginner != kBeginnerShieldActive) return;
  if (r.shieldHits > 0) {
    // shieldFrame only counts up, and the remainder turns it into one of 11 pictures: 12 shows
    // picture 1.
    Picture(FrameOf(shieldHit_, r.shieldFrame % 11), sx - 10, sy);
    if (hitFired) {
      --r.shieldHits;
      ++r.shieldFrame;
    }
  } else {
    Picture(FrameOf(shieldNormal_, r.shieldFrame % 11), sx - 10, sy);
    if (shieldFired) ++r.shieldFrame;
  }
}

// The sign is shown by colour and mark, not in the digits: level -12 prints 12 in red with picture
// 3, level 12 prints it in light blue with picture 4, and level 0 is green with no mark.
void COtherUserManager::DrawLevel(std::int32_t level, int sx, int sy) {
  if (!variant_.levels || !variant_.levelDigits) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", std::abs(level));
  const COLORREF colour = PointsColour(level);
  if (blit_.text) blit_.text(sx + 47, sy + 80, digits, colour, 0, 0);
  if (level != 0) Picture(FrameOf(gameEtc_, level < 0 ? 3 : 4), sx + 27, sy + 80);
}

void COtherUserManager::DrawTag(const UserRecord& r, int sx, int sy, const char* text) {
  if (variant_.tags == TagStyle::kPlainName) {
    Picture(FrameOf(tagBack_, 0), sx + 60, sy + 80);
    if (blit_.text) blit_.text(sx + 74, sy + 80, text, kGreen, kTagTextSize, 0);
    return;
  }
  // The events' tags are all drawn as for negative points.
  const std::int32_t sign = variant_.tags == TagStyle::kPoints ? r.points : -1;
  // The background follows the same sign as the text colour: 1 for negative, 2 for positive, 0 for
  // zero.
  Picture(FrameOf(tagBack_, sign < 0 ? 1 : sign > 0 ? 2 : 0), sx + 60, sy + 80);
  if (blit_.text) blit_.text(sx + 74, sy + 80, text, PointsColour(sign), kTagTextSize, 0);
  DrawLevel(r.level, sx, sy);
  if (variant_.allyMarks && r.allyMark) Picture(FrameOf(gameEtc_, 2), sx + 20, sy + 70);
}

// Three lines, at 20, 34 and 48 pixels below the robot's top.
void COtherUserManager::DrawValueLines(const UserRecord& r, int sx, int sy) {
  if (!blit_.text) return;
  char line[48];
  std::snprintf(line, sizeof line, "A:%d", r.attack);
  blit_.text(sx + 70, sy + 20, line, kValueLines, kValueLineSize, 0);
  std::snprintf(line, sizeof line, "D:%d", r.defence);
  blit_.text(sx + 70, sy + 20 + kValueLineStep, line, kValueLines, kValueLineSize, 0);
  std::snprintf(line, sizeof line, "S:%d(%d/%d)", r.statS, r.statS1, r.statS2);
  blit_.text(sx + 70, sy + 20 + 2 * kValueLineStep, line, kValueLines, kValueLineSize, 0);
}

void COtherUserManager::DrawPlayers() {
  const POINT origin = ViewOrigin();
  POINT cursor{0, 0};
  plat::GetCursorPos(&cursor);
  // Brings the mouse into map coordinates, the ones the robots' boxes are in.
  cursor = {cursor.x + origin.x, cursor.y + origin.y};
  // Found anew in each draw. Where robots overlap, the first in the list is taken.
  hovered_ = nullptr;
  // Both timers are read once ahead of the loop, so all robots in this pass get the same answer
  // and their shields keep step.
  const bool hitFired = playersHit_.IsElapsed();
  const bool shieldFired = playersShield_.IsElapsed();
  char text[40];
  // The anchor is only the head of the list; the players start after it.
  for (UserRecord* r = anchor_.next; r; r = r->next) {
    if (!r->active) continue;
    const int sx = r->x - origin.x, sy = r->y - origin.y;
    if (variant_.tags == TagStyle::kEventScore) {
      std::snprintf(text, sizeof text, "%.10s(%d)", r->name, r->statS);
    } else {
      std::snprintf(text, sizeof text, "%.10s", r->name);
    }
    // A robot outside this area has no body, sword or shield work done in this pass, so its stroke
    // stands still. Its tag is still handed on below.
    if (CCommonUtil::IsPointInRect(cull_, POINT{sx, sy})) {
      const RECT box{r->x, r->y, r->x + kRobotBox, r->y + kRobotBox};
      if (!hovered_ && CCommonUtil::IsPointInRect(box, cursor)) {
        hovered_ = r;
        if (blit_.initOutline) blit_.initOutline(kRobotBox, kRobotBox);
        // Set only around the layer calls: they must add their shapes between initOutline and
        // drawOutline, and a mark left on would keep later pictures from being printed.
        outlining_ = true;
        DrawRobotLayers(*r, sx, sy, false);
        outlining_ = false;
        const POINT at{sx, sy};
        if (blit_.drawOutline) blit_.drawOutline(&at, kOutlineColour);
        if (blit_.releaseOutline) blit_.releaseOutline();
        if (variant_.hover == HoverInfo::kScreenView && scrUserInfo_) scrUserInfo_(r);
        if (variant_.hover == HoverInfo::kOwnLines) DrawValueLines(*r, sx, sy);
        // Replaces the plain name made above, so in these styles a player's points show only under
        // the mouse. The sign is left to the tag's colour, if the style shows it.
        if (variant_.tags == TagStyle::kPoints || variant_.tags == TagStyle::kEnemy)
          std::snprintf(text, sizeof text, "%.10s(%lld)", r->name, PointsSize(r->points));
      } else {
        DrawRobotLayers(*r, sx, sy, false);
      }
      SwordHits(*r, false);
      SwordSwing(*r, sx, sy);
      DrawBeginnerShield(*r, sx, sy, hitFired, shieldFired);
    }
    DrawTag(*r, sx, sy, text);
  }
}

// Draws the own robot's booster flame, on every second call so that it flickers. Guns place it by
// direction, other robots by the end pose, and each way has its own call counter.
void COtherUserManager::DrawFlame(const UserRecord& own, bool gun) {
  const int b = BodyType(own);
  const bool boosting = robot_.accelUsing && robot_.accelUsing();
  if (variant_.flameOnlyWhileBoosting && !boosting) return;
  // Builds that show the flame only while boosting use picture 0 for it; the others keep 0 for
  // idling and 1 for boosting.
  SpriteRecord* sprite = FrameOf(buster_, boosting && !variant_.flameOnlyWhileBoosting ? 1 : 0);
  if (gun) {
    if (gunFlameCalls_++ % 2 != 0 || own.direction >= kDirections) return;
    const auto& at =
        variant_.sharedGunFlameRow ? kSharedGunFlame[own.direction] : kGunFlame[b][own.direction];
    // The table's y is subtracted, so its negative values move the flame down: body type 0 at
    // direction 0 has {13, -26}, which is 13 right and 26 down.
    Picture(sprite, ownScreen_.x + at[0], ownScreen_.y - at[1]);
    return;
  }
  // There are no offsets for the poses between 0 and 10, so the flame is left out while the robot
  // turns.
  if (flameCalls_++ % 2 != 0 || (own.turnFrame != 0 && own.turnFrame != 10)) return;
  const Swing at = own.turnFrame == 10 ? kFlameLeft[b] : kFlameRight[b];
  if (!sprite || sprite->GetSurface() == 0 || !blit_.printEffect) return;
  sprite->SetPosition(ownScreen_.x + at.dx, ownScreen_.y - at.dy);
  blit_.printEffect(sprite, 0, 0);
}

// Draws the own robot at its fixed screen place rather than through ViewOrigin. The order matters:
// the turn is settled first, the flame goes before or after the layers, and the sword's hits and
// trail follow the layers because those step the stroke.
void COtherUserManager::DrawMytype() {
  if (!own_) return;
  UserRecord& own = *own_;
  if (context_ && context_->bodyEnergy < 0) {
    // A negative bodyEnergy is a state, not an amount. Moving this one on to kBodyExploding makes
    // the explosion and splinters start once, not in each frame.
    if (context_->bodyEnergy == kBodyDestroyedReported) {
      StartEffect(kEffectExplosion, 1, own.x, own.y);
      StartSplinters(own.x, own.y, own.direction, 100);
      context_->bodyEnergy = kBodyExploding;
    }
    return;
  }
  if (!own.active) return;
  const int px = ownDraw_.x, py = ownDraw_.y;
  const bool hasRight = own.rightWeaponPicture != -1, hasLeft = own.leftWeaponPicture != -1;
  const bool gun = hasRight && own.weaponKind != 1;
  if (!gun) {
    // The turn toward the cursor, one pose per frame.
    const bool facingLeft = own.facing >= 10 && own.facing <= 27;
    // Pose 0 faces right and 10 left, so a full turn takes ten draws, and a change of facing
    // midway turns back from the pose reached.
    if (facingLeft && own.turnFrame < 10) ++own.turnFrame;
    else if (!facingLeft && own.turnFrame > 0) --own.turnFrame;
  }
  // Which side of the robot the flame is on: behind it is drawn first.
  bool flameFirst;
  if (gun) {
    // The range of directions with the flame behind the robot comes from the build's variant; both
    // ends count.
    flameFirst = own.direction >= variant_.gunFlameBehindFrom && own.direction <= variant_.gunFlameBehindTo;
  } else if (!hasRight) {
    // Without a right weapon the flame sits on the shield's side, or on the
    // other side in the builds that swap it.
    const bool firstAtTen = hasLeft != variant_.bareFlameSwapped;
    // With a shield and no swap the flame is behind at pose 10; with either one changed it is
    // behind at pose 0, and with both changed at 10 again.
    flameFirst = own.turnFrame == (firstAtTen ? 10 : 0);
  } else {
    flameFirst = own.turnFrame == 0;
  }
  if (flameFirst) DrawFlame(own, gun);
  DrawRobotLayers(own, px, py, true);
  if (!flameFirst) DrawFlame(own, gun);
  SwordHits(own, true);
  SwordSwing(own, px, py);
  // The own shield runs on timers of its own, apart from the pair that the other players share.
  DrawBeginnerShield(own, px, py, ownHit_.IsElapsed(), ownShield_.IsElapsed());
  Picture(FrameOf(tagBack_, 0), px + 60, py + 80);
  char text[40];
  // The own tag shows its points or score without the mouse over it, as a size without a sign.
  if (variant_.tags == TagStyle::kPlainName) {
    std::snprintf(text, sizeof text, "%.10s", own.name);
  } else if (variant_.tags == TagStyle::kEventScore) {
    std::snprintf(text, sizeof text, "%.10s(%lld)", own.name, PointsSize(own.statS));
  } else {
    std::snprintf(text, sizeof text, "%.10s(%lld)", own.name, PointsSize(own.points));
  }
  if (blit_.text) blit_.text(px + 74, py + 80, text, kGreen, kTagTextSize, 0);
  DrawLevel(own.level, px, py);
}

}  // namespace rivals
