// The right-hand panel (radar or item box), the radar screen with its dots,
// sweep and overlays, the total map and the gateway arrow.
#include "CHudView.h"
#include "HudText.h"

#include <cstdio>

#include "RivalsDll/UserRecord.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

namespace {

// Draws the right-hand panel with its sliding item box, the radar inside it, the total map and the
// gateway arrow. DrawRightPanel leads: it advances the slide by one step per call, then draws the
// minimap and the radar screen while the head has energy, and the overlays last. Dots are not
// drawn on the screen but painted into radarScreenBack, which is restored at intervals and copied
// through the same window arithmetic as the minimap. Map pictures hold one pixel per cell, so
// cells serve directly as picture coordinates.
constexpr int kSweepEffect = 1;
constexpr DWORD kOverlayStepMs = 80;
constexpr WORD kWideRadarHead = 2;  // a head with this item id doubles the radar windows
// COLORREF keeps red in the lowest byte, so this is red 255, green 100, blue 100.
constexpr COLORREF kDotEnemy = 0x6464FF;
constexpr COLORREF kDotAlly = 0xF0FBFF;
constexpr COLORREF kBoardText = 0xFFEA96;

}  // namespace

// The variant's flag decides first, and the minimap and the dot picture have separate flags.
// Without a context or a head the window stays single.
bool CHudView::RadarDoubled(bool buildDoubles) const {
  if (!buildDoubles) return false;
  const ItemRecord* head = context_ ? context_->equippedParts[kSlotHead] : nullptr;
  return head && head->itemId == kWideRadarHead;
}

// The window is centred on the player's own cell and may reach past the map; RadarWindowCopy trims
// it. With a half width of 40 at cell 100 it covers 60 to 140, or 20 to 180 when doubled.
RECT CHudView::RadarCellWindow(bool doubled) const {
  const POINT c = OwnCell();
  const int scale = doubled ? 2 : 1;
  const int hw = radarHalfWidth_ * scale, hh = radarHalfHeight_ * scale;
  return RECT{c.x - hw, c.y - hh, c.x + hw, c.y + hh};
}

RadarCopy RadarWindowCopy(RECT source, RECT dest, int mapWidth, int mapHeight, bool doubled) {
  // Each edge past the map moves the destination's edge toward the inside by
  // the cells cut off (half as many pixels when the window is doubled).
  const auto inward = [doubled](int edge, int cut) { return doubled ? (2 * edge + cut) >> 1 : edge + cut; };
  if (source.left < 0) {
    // The destination moves before the source is reset, because the cut is read from the source.
    // With source left -10 and destination left 705 the new edge is 715, or (1410 + 10) >> 1 = 710
    // when doubled.
    dest.left = inward(dest.left, -source.left);
    source.left = 0;
  }
  if (source.right > mapWidth) {
    dest.right = inward(dest.right, -(source.right - mapWidth));
    source.right = mapWidth;
  }
  if (source.top < 0) {
    dest.top = inward(dest.top, -source.top);
    source.top = 0;
  }
  if (source.bottom > mapHeight) {
    dest.bottom = inward(dest.bottom, -(source.bottom - mapHeight));
    source.bottom = mapHeight;
  }
  return RadarCopy{source, dest};
}

void CHudView::CopyRadarWindow(SpriteRecord& picture, bool doubled, int clipCells) {
  // A fixed clip never reaches past a smaller map: there the picture ends,
  // and a window past it would be stretched over the radar.
  const auto edge = [clipCells](int mapCells) {
    // A clip of 0 or less means the map's own size. A clip of 400 gives 400 on a 512-cell map, 256
    // on a 256-cell map, and 400 while the map size is still 0.
    return clipCells <= 0 ? mapCells : (mapCells > 0 && mapCells < clipCells ? mapCells : clipCells);
  };
  const int width = edge(mapWidth_), height = edge(mapHeight_);
  // For a window from -140 to -60 the cut of 140 moves the destination's left edge from 705 to
  // 845, past its right edge at 785, and the test below ends the copy.
  const RadarCopy copy =
      RadarWindowCopy(RadarCellWindow(doubled), layout_.radarScreen, width, height, doubled);
  // A window wholly off the map shows nothing.
  if (copy.dest.right <= copy.dest.left || copy.dest.bottom <= copy.dest.top) return;
  if (copy.source.right <= copy.source.left || copy.source.bottom <= copy.source.top) return;
  CopyToScreen(picture, copy.dest, copy.source, kCopyKeyed);
}

void CHudView::DrawRightPanel() {
  const int W = screenWidth_;
  HudPictures& p = pictures_;
  Print(p.mainRadar);
  const int w = p.itemBox.GetWidth(), h = p.itemBox.GetHeight();
  // The lit button follows the mouse button's state and is drawn only while hover_ is 1.
  SpriteRecord& lit = leftDown_ ? p.radarButtonDown : p.radarButtonSelect;
  // The radar button's place while the item box shows.
  const int by = layout_.radarButtonItemBox.y, bt = layout_.radarButtonRectItemBox.top;
  switch (rightPanelMode_) {
    case kPanelClosed:
      Print(p.radarButton, W - 81, 87);
      if (hover_ == 1) Print(lit, W - 39, 95);
      break;
    case kPanelOpen:
      Print(p.itemBox, W - 81, 101);
      Print(p.radarButton, W - 81, by);
      if (hover_ == 1) Print(lit, W - 40, bt);
      DrawBagLoad();
      if (hover_ == 3) Print(p.scrollUp);
      else if (hover_ == 4) Print(p.scrollDown);
      break;
    case kPanelOpening:
      // The slide is counted in drawings, not in time. The lowest itemBoxOffset_ rows of the box
      // appear at y 101, so the box seems to come down from behind the radar with the button
      // riding on its lower edge.
      itemBoxOffset_ += 20;
      if (itemBoxOffset_ < h) {
        CopyToScreen(p.itemBox, RECT{W - 81, 101, W - 81 + w, 101 + itemBoxOffset_},
                     RECT{0, h - itemBoxOffset_, w, h}, kCopyKeyed);
        Print(p.radarButton, W - 81, 87 + itemBoxOffset_);
      } else if (itemBoxOffset_ < h + 20) {
        // Since the offset grows by 20, exactly one drawing falls in this range: the button
        // overshoots its resting place by 5 pixels before it settles.
        Print(p.itemBox, W - 81, 101);
        Print(p.radarButton, W - 81, by + 5);
      } else {
        rightPanelMode_ = kPanelOpen;
        Print(p.itemBox, W - 81, 101);
        Print(p.radarButton, W - 81, by);
        // Opening and closing share the offset and both count up from 0, so it has to be cleared
        // when either ends.
        itemBoxOffset_ = 0;
      }
      break;
    case kPanelClosing:
      // Closes at twice the opening speed, cutting rows off the top of the picture so that it
      // slides up.
      itemBoxOffset_ += 40;
      if (itemBoxOffset_ < h) {
        CopyToScreen(p.itemBox, RECT{W - 81, 101, W - 81 + w, 101 + h - itemBoxOffset_},
                     RECT{0, itemBoxOffset_, w, h}, kCopyKeyed);
        Print(p.radarButton, W - 81, by - itemBoxOffset_);
      } else {
        rightPanelMode_ = kPanelClosed;
        Print(p.radarButton, W - 81, 87);
        itemBoxOffset_ = 0;
      }
      break;
    default: break;
  }
  // With the head's energy at 0 the radar stays dark, and DrawRadarOverlay shows the destroyed
  // pictures in its place.
  if (context_ && context_->headEnergy != 0) {
    DrawMinimap();
    DrawRadarScreen();
  }
  if (variant_.explainBoard) DrawRadarExplainBoard();
  DrawRadarOverlay();
}

void CHudView::DrawMinimap() {
  CopyRadarWindow(pictures_.minimap, RadarDoubled(variant_.minimapDoubles), variant_.minimapClipCells);
}

void CHudView::DrawRadarScreen() {
  SpriteRecord& band = pictures_.radarSearch;
  // One sweep is 90 steps of 30 ms, or 2.7 seconds, taken from the clock, so its speed does not
  // depend on the frame rate.
  const int t = static_cast<int>((plat::GetTickCount() / 30) % 90);
  const int x0 = layout_.radarSweep.x, y0 = layout_.radarSweep.y;
  const int w = band.GetWidth(), h = band.GetHeight();
  RECT dest{}, source{};
  // The band enters at the top, crosses the radar and leaves at the bottom, trimmed to the radar's
  // 70 rows. At step 10 its last 10 rows fill rows 0 to 10; at step 80 its first 10 rows fill rows
  // 60 to 70. The fixed 20 below fits a band 20 rows high.
  if (t < 21) {
    source = {0, h - t, w, h};
    dest = {x0, y0, x0 + w, y0 + t};
  } else if (t < 71) {
    source = {0, 0, w, h};
    dest = {x0, y0 - 20 + t, x0 + w, y0 - 20 + t + h};
  } else {
    source = {0, 0, w, 90 - t};
    dest = {x0, y0 - 20 + t, x0 + w, y0 + 70};
  }
  if (links_.blit.copyEffect && band.GetSurface() != 0)
    links_.blit.copyEffect(nullptr, &band, dest, source, 0, kSweepEffect);
  // Refreshing comes before the copy, so newly painted dots show in the same drawing.
  RefreshRadarBack();
  CopyRadarWindow(pictures_.radarScreenBack, RadarDoubled(variant_.radarBackDoubles));
  if (gates_.ownMarkerBlink.IsElapsed())
    Print(pictures_.radarMytype, layout_.radarMarker.x, layout_.radarMarker.y);
}

void CHudView::RefreshRadarBack() {
  // Between refreshes the picture is copied with the dots it already has. At a refresh it is
  // restored first, because dots painted into it would otherwise remain at their old cells.
  if (!gates_.radarRefresh.IsElapsed()) return;
  if (links_.blit.restore && pictures_.radarScreenBack.GetSurface() != 0)
    links_.blit.restore(&pictures_.radarScreenBack);
  DrawRadarUserDots();
  RequestRadarMobs();
}

void CHudView::DrawRadarUserDots() {
  if (!others_ || !links_.blit.rectSurface || pictures_.radarScreenBack.GetSurface() == 0) return;
  const RECT inner = RadarCellWindow(RadarDoubled(variant_.radarBackDoubles));
  const HudRadarDots style = variant_.radarDots;
  // The walk begins at the entry after others_, so the list's first record itself gets no dot.
  for (UserRecord* r = others_->next; r; r = r->next) {
    if (r->specialWeapon) continue;
    const POINT p{r->cellX, r->cellY};
    // Only kAllByAlly tells allies apart in this branch; the other style that reaches it paints
    // every player in the enemy colour.
    if (style != HudRadarDots::kInWindow) {
      // Every player, wherever he is: the radar window decides what shows.
      const COLORREF colour = style == HudRadarDots::kAllByAlly && r->allyMark ? kDotAlly : kDotEnemy;
      links_.blit.rectSurface(RECT{p.x, p.y, p.x + 2, p.y + 2}, colour, &pictures_.radarScreenBack);
      continue;
    }
    // Players outside the window are left as they are: their records'
    // positions belong to the other players' movement.
    if (!InRect(inner, p)) continue;
    links_.blit.rectSurface(RECT{p.x, p.y, p.x + 4, p.y + 4}, r->allyMark ? kDotAlly : kDotEnemy,
                            &pictures_.radarScreenBack);
  }
}

void CHudView::RequestRadarMobs() {
  if (links_.requestMobs) links_.requestMobs();
}

void CHudView::DrawRadarDataMob(int count, const std::int32_t* positions) {
  if (count <= 0 || !positions || !links_.blit.rectSurface || pictures_.radarScreenBack.GetSurface() == 0)
    return;
  for (int i = 0; i < count; ++i) {
    // The array holds x, y pairs, so it needs 2 * count numbers. The shift divides by the 32
    // position units of a cell: x 1000 falls in cell 31.
    const POINT p{positions[2 * i] >> 5, positions[2 * i + 1] >> 5};
    links_.blit.rectSurface(RECT{p.x, p.y, p.x + 2, p.y + 2}, variant_.monsterDotColour,
                            &pictures_.radarScreenBack);
  }
}

// Only stores the request; the next DrawRadarExplainBoard draws it. The pointer is kept, not the
// record, so the record has to live until then.
void CHudView::DrawOtherUserInfo(UserRecord* user) {
  pointedUser_ = user;
  explainRequest_ = 1;
}

void CHudView::DrawRadarExplainBoard() {
  if (!explainRequest_) return;
  // Cleared before the other tests, so a request counts for one drawing even if nothing can be
  // shown. The board stays visible only while requests keep coming.
  explainRequest_ = 0;
  SpriteRecord& board = pictures_.explainBoard;
  SpriteRecord& clean = pictures_.explainBoardBuffer;
  if (!pointedUser_ || board.GetSurface() == 0) return;
  // Copying the clean board over the whole picture removes the text of the user shown before.
  const RECT whole{0, 0, clean.GetWidth(), clean.GetHeight()};
  if (links_.blit.copy && clean.GetSurface() != 0)
    links_.blit.copy(&board, &clean, whole, whole, 0, kCopyPlain);
  const UserRecord& u = *pointedUser_;
  if (links_.blit.spriteText) {
    char text[64];
    if (u.beginner == 0) {
      std::snprintf(text, sizeof text, "A:%d", u.attack);
      links_.blit.spriteText(&board, RECT{5, 5, 80, 70}, text, kBoardText, 1, 0, 0);
      std::snprintf(text, sizeof text, "D:%d", u.defence);
      links_.blit.spriteText(&board, RECT{5, 19, 80, 84}, text, kBoardText, 1, 0, 0);
      std::snprintf(text, sizeof text, "S:%d(%d/%d)", u.statS, u.statS1, u.statS2);
      links_.blit.spriteText(&board, RECT{5, 33, 80, 98}, text, kBoardText, 1, 0, 0);
    } else {
      links_.blit.spriteText(&board, RECT{5, 5, 80, 70}, "Beginner", kBoardText, 1, 0, 0);
    }
  }
  board.SetPosition(layout_.radarScreen.left, layout_.radarScreen.top);
  if (links_.blit.printEffect) links_.blit.printEffect(&board, 0, 0);
}

void CHudView::DrawRadarOverlay() {
  const DWORD t = plat::GetTickCount();
  if (context_ && context_->headEnergy == 0) {
    // The unsigned difference stays right when the tick count wraps to 0. The step is taken at
    // most once per drawing, so slow drawing slows the animation.
    if (t - overlayTick_ > kOverlayStepMs) {
      overlayFrame_ = (overlayFrame_ + 1) % 3;
      overlayTick_ = t;
    }
    Print(pictures_.radarDestroyed[static_cast<std::size_t>(overlayFrame_ % 3)]);
  } else if (links_.host.shake && links_.host.shake() != 0) {
    if (t - overlayTick_ > kOverlayStepMs) {
      overlayFrame_ = (overlayFrame_ + 1) % 2;
      overlayTick_ = t;
    }
    // The frame is shared with the destroyed animation's three frames.
    Print(pictures_.radarNoise[static_cast<std::size_t>(overlayFrame_ % 2)]);
  }
}

// Swaps 0 and 1, which relies on totalMap_ holding no other value.
void CHudView::ToggleTotalMap() { totalMap_ = static_cast<BYTE>(1 - totalMap_); }

void CHudView::DrawTotalMap() {
  if (!totalMap_) return;
  const POINT c = OwnCell();
  // Places the map so that the player's own cell lies at ownAnchor_: with the anchor at x 400 and
  // cell 120 the map starts at 280. The user mark can then be drawn at the anchor itself.
  Print(pictures_.wholeMap, ownAnchor_.x - c.x, ownAnchor_.y - c.y);
  if (gates_.totalMapBlink.IsElapsed()) Print(pictures_.totalMapUserLoc, ownAnchor_.x, ownAnchor_.y);
}

int GatewayArrowIndex(int direction) {
  if (direction < 0) return 0;
  // Three direction steps share an arrow: 7 gives arrow 2, and 36 or more is held to the last one,
  // 11.
  return direction / 3 > 11 ? 11 : direction / 3;
}

void CHudView::DrawGatewayArrow() {
  if (!gatewayArrow_ || !links_.host.gateway || !links_.robot.angle) return;
  const GatewayCell g = links_.host.gateway();
  const POINT c = OwnCell();
  // The direction runs from the player's cell to the gateway, so it is worked out anew at every
  // drawing.
  const int direction = links_.robot.angle(g.x - c.x, g.y - c.y);
  Print(pictures_.gatewayArrows[static_cast<std::size_t>(GatewayArrowIndex(direction))], ownAnchor_.x + 83,
        ownAnchor_.y + 51);
}

}  // namespace hudview
