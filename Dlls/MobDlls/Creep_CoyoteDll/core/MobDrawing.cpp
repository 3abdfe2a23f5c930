// Drawing of one monster: poses, wound, turn, death, the hit point bar, the
// score text and the hover name and outline.
#include <cmath>
#include <cstdio>

#include "MobSpeciesManager.h"

namespace creep {

namespace {

// Draws one monster and, while doing so, moves its state on: picture frames, turns, wounds, attack
// and bar countdowns all advance here, so leaving out a Draw call also delays behaviour. Draw
// turns the map position into a screen position, takes a picture for the living or the dying, and
// adds the bar, score, name and outline. Some counters move only on an animation step, others on
// each call.
constexpr COLORREF kNameColour = 9565183;
constexpr int kOutlinePaletteIndex = 32;
constexpr int kBarShownSteps = 100;

}  // namespace

void CMobSpeciesManager::Draw(MobRecord& m, bool step) {
  POINT own{};
  if (robotLocation_) robotLocation_(&own);
  // The robot's map position less its screen place gives the map point at the screen's corner.
  // With the robot at x 1000 shown at 400 the origin is 600, so a monster at 1100 is drawn at 500.
  origin_ = {own.x - robotScreen_.x, own.y - robotScreen_.y};
  const MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
  const int sx = at.x - origin_.x, sy = at.y - origin_.y;
  SpriteRecord* picture = nullptr;
  if (m.alive) {
    picture = AlivePicture(m, step);
    if (variant_.barFullHitPoints && m.barCountdown > 0) DrawHitPointBar(m, sx, sy);
  } else {
    // A species without left death pictures uses the right ones for both facings.
    const bool oneDeath = Picture(kDeathLeft, 0) == nullptr;
    picture = Picture(m.facing && !oneDeath ? kDeathLeft : kDeathRight, m.frame);
    // PlayFrame stops drawing the monster once this reaches deathFrames. The death counter below
    // moves on each draw instead, so the score text rises smoothly between steps.
    if (step) ++m.frame;
    ++m.deathCounter;
    if (playMode_ != 0 && !m.exploded) DrawScore(m, sx, sy);
  }
  if (!picture) return;
  picture->SetPosition(sx, sy);
  if (picture->GetSurface() && blit_.print) blit_.print(picture, 0);
  if (m.alive && cursor_.x >= sx && cursor_.y >= sy && cursor_.x < sx + picture->width &&
      cursor_.y < sy + picture->height)
    DrawHover(*picture, sx, sy);
}

SpriteRecord* CMobSpeciesManager::AlivePicture(MobRecord& m, bool step) {
  if (m.wounded && variant_.woundCycle > 0) {
    // The frame may come from a longer walk or attack cycle, so it is folded into the wound table
    // before use.
    m.frame %= variant_.woundCycle;
    SpriteRecord* picture = Picture(m.facing ? kWoundLeft : kWoundRight, variant_.woundTable[m.frame]);
    ++m.frame;
    if (--m.woundFrames <= 0) {
      m.woundFrames = 0;
      m.wounded = false;
    }
    if (variant_.knockBack && step) {
      MobLocation& at = positions_[static_cast<std::size_t>(m.slot)];
      // Half a turn from the monster's direction, so it is pushed back 5 pixels. Only the position
      // changes; m.next stays, and Walk brings the monster back toward it.
      const int k = (m.direction + 18) % 36;
      at.x = static_cast<std::int32_t>(std::trunc(at.x + 5 * DirectionCos(k)));
      at.y = static_cast<std::int32_t>(std::trunc(at.y + 5 * DirectionSin(k)));
    }
    // Returning here skips the step block below, so the attack and bar countdowns stand still
    // while a wound animation plays.
    return picture;
  }
  if (m.wounded && --m.woundFrames <= 0) {
    // A species without a wound animation stays wounded while its frames run.
    m.woundFrames = 0;
    m.wounded = false;
  }
  const int target = FacingOf(m.direction);
  const int walkFrames = static_cast<int>(pictures_[kWalkRight].size());
  SpriteRecord* picture = nullptr;
  if (variant_.pose == PoseRule::kWalkWhileAttacking && m.attackCounter > 0) {
    m.frame %= 4;
    picture = Picture(m.facing ? kWalkLeft : kWalkRight, m.frame);
  } else if (m.facing == target) {
    if (variant_.pose == PoseRule::kAttackPictures && m.attackCounter > 0) {
      // Pictures 0 to 4 show once, then 5 to 11 repeat: frame 5 gives 5 + 5 % 7 = 10, frame 7
      // gives 5.
      picture = Picture(m.facing ? kAttackLeft : kAttackRight, m.frame < 5 ? m.frame : 5 + m.frame % 7);
    } else if (variant_.pose == PoseRule::kStandWhenStill &&
               m.next.x == positions_[static_cast<std::size_t>(m.slot)].x) {
      m.frame %= 4;
      picture = Picture(kStand, m.frame);
    } else {
      // The test avoids a modulo by zero when the species has no walk pictures.
      m.frame = walkFrames > 0 ? m.frame % walkFrames : 0;
      picture = Picture(m.facing ? kWalkLeft : kWalkRight, m.frame);
    }
  } else {
    picture = TurnPicture(m, target);
  }
  if (step) {
    ++m.frame;
    if (variant_.barFullHitPoints) ++m.frameCount;
    // The behaviour step tests this counter, so an attack lasts as many animation steps as it was
    // loaded with.
    if (m.attackCounter > 0) --m.attackCounter;
    if (variant_.barFullHitPoints && m.barCountdown > 0) --m.barCountdown;
  }
  return picture;
}

// Shows one turn picture per call and changes facing only after the last, so the walk pictures
// keep the old side until then. An empty picture list ends the turn on the first call.
SpriteRecord* CMobSpeciesManager::TurnPicture(MobRecord& m, int target) {
  if (variant_.turn == TurnRule::kOneAnimationBothWays) {
    const int length = static_cast<int>(pictures_[kTurnRightToLeft].size());
    if (m.facing < target) {
      SpriteRecord* picture = Picture(kTurnRightToLeft, m.turnFrame);
      if (++m.turnFrame >= length) {
        m.facing = static_cast<std::int8_t>(target);
        m.turnFrame = 0;
      }
      return picture;
    }
    // Left to right: the same pictures backwards.
    if (m.turnFrame <= 0 || m.turnFrame > length) m.turnFrame = static_cast<std::int8_t>(length);
    SpriteRecord* picture = Picture(kTurnRightToLeft, m.turnFrame - 1);
    if (--m.turnFrame <= 0) {
      m.facing = static_cast<std::int8_t>(target);
      m.turnFrame = 0;
    }
    return picture;
  }
  const PictureRole role = m.facing < target ? kTurnRightToLeft : kTurnLeftToRight;
  SpriteRecord* picture = Picture(role, m.turnFrame);
  if (++m.turnFrame >= static_cast<int>(pictures_[role].size())) {
    m.facing = static_cast<std::int8_t>(target);
    m.turnFrame = 0;
  }
  return picture;
}

void CMobSpeciesManager::DrawHitPointBar(MobRecord& m, int sx, int sy) {
  // Needs the frame sprite and three colour sprites.
  if (bar_.size() < 4) return;
  SpriteRecord& frame = bar_[0];
  frame.SetPosition(sx + 20, sy - 10);
  if (frame.GetSurface() && blit_.print) blit_.print(&frame, 0);
  const std::int64_t full = variant_.barFullHitPoints;
  RECT inner{frame.x + 1, frame.y + 1, 0, frame.y + frame.height - 1};
  // The fill is in proportion to the frame's width: 500 of 1000 points on a 60-pixel frame gives
  // 30 pixels. The caller has already made sure that full is not 0.
  inner.right = inner.left + static_cast<std::int32_t>(std::int64_t{m.hitPoints} * frame.width / full);
  const std::int64_t percent = std::int64_t{m.hitPoints} * 100 / full;
  auto fill = [&](SpriteRecord& colour) {
    if (blitCopy_ && colour.GetSurface()) blitCopy_(nullptr, &colour, inner, RECT{0, 0, 1, 1}, 0, 0x1000000);
  };
  if (percent > 70) {
    fill(bar_[1]);
  } else if (percent > 40) {
    fill(bar_[2]);
  } else {
    fill(bar_[2]);
    // The last colour covers the middle one on four of five frame counts, which makes a low bar
    // blink.
    if (m.frameCount % 5 != 0) fill(bar_[3]);
  }
  // Drawing a low bar also changes behaviour: the monster starts to flee, which stops its attacks
  // in Think, and regains 2 points per draw on three of four frame counts. This happens only while
  // the bar is being shown.
  if (percent <= 40 && m.frameCount % 4 != 0) {
    m.fleeing = true;
    m.hitPoints += 2;
    if (m.hitPoints > 1000) m.fleeing = false;
  }
}

void CMobSpeciesManager::DrawScore(const MobRecord& m, int sx, int sy) {
  if (!blit_.text) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", variant_.killPoints);
  // The text rises faster with time: 10 pixels at count 20, 40 pixels at count 40.
  const int top = sy - (m.deathCounter * m.deathCounter) / 40;
  const int rising = variant_.scoreColourByFrame ? m.frame : m.deathCounter;
  // Only the low byte, red, is set, so the text darkens from 207. The double modulo keeps it in
  // range past that: 210 gives -3, which becomes 253.
  const COLORREF colour = static_cast<COLORREF>(((207 - rising) % 256 + 256) % 256);
  blit_.text(RECT{sx + 15, top, sx + 120, top + 20}, text, colour, 8, 0, 0);
}

void CMobSpeciesManager::DrawHover(SpriteRecord& picture, int sx, int sy) {
  if (blit_.text)
    blit_.text(RECT{sx - 60, sy + picture.height + 6, sx + picture.width + 60, sy + picture.height + 26},
               variant_.name, kNameColour, 1, 1, 0);
  // The outline does not depend on the text function, so it is drawn even when no name can be.
  blit_.DrawOutlined(picture, sx, sy, kOutlinePaletteIndex);
}

}  // namespace creep
