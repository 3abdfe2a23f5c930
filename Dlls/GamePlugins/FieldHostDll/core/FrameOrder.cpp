// One frame of the game: every component draws in a fixed order, the host
// adds its overlays (cell coordinates, zone map and marker), presents with
// or without shake and lets the sound library play what was queued.
#include <cstdio>

#include "FieldHost.h"
#include "RivalsDll/UserRecord.h"
#include "gamehost/SpriteFrames.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"
#include "platform/window.h"

namespace fieldhost {
namespace {

// Runs one frame from DoPlay: it plays the entry animation when due, lets the robot idle, draws
// the variant's steps in order, presents the picture, plays the queued sounds and finally checks
// whether the game is to be left. A confirmed zone move replaces all of this with its own frame.
// LoadGameIntSprites and SetMarkerPositions prepare what DrawZoneMap uses and need the context's
// screen width first. The shake value links SetShakeValue, which adds to it, with Present, which
// uses it up.
constexpr DWORD kZoneMapFrame = 7;
constexpr DWORD kZoneMarkerFrame = 8;
// A COLORREF keeps red in its lowest byte, then green, then blue, so 0xFA00 is pure green at 250
// and 0x509614 is red 20, green 150, blue 80.
constexpr COLORREF kCoordinatesColour = 0xFA00;
constexpr COLORREF kZoneLineColour = 0x509614;
constexpr COLORREF kGatewayLineColour = 0x96C896;

}  // namespace

void CFieldHost::LoadGameIntSprites() {
  const BlitEntries& blit = Bound().blit;
  CSpriteSet set;
  const int x = context_->screenWidth - 153;
  // If either step fails, both sprites stay as they were; DrawZoneMap tests their surfaces and
  // skips a sprite that has none.
  if (set.LoadSprite(kGameIntMin, kGameIntBit) && set.SetAnimation("GameInt_Etc")) {
    gamehost::LoadSpriteFrame(set, kZoneMapFrame, zoneMapSprite_, x, 14, blit.BitToSurfaceGxBmp,
                              kUploadSystemMemory);
    gamehost::LoadSpriteFrame(set, kZoneMarkerFrame, zoneMarkerSprite_, x, 14, blit.BitToSurfaceGxBmp,
                              kUploadSystemMemory);
  }
}

void CFieldHost::SetMarkerPositions() {
  // Places left empty get no marker, so a zone that the variant does not list shows the map alone.
  markers_.fill(std::nullopt);
  for (const ZoneSpec& zone : variant_.zones) {
    const std::int32_t index = zone.y * 10 + zone.x;
    // The test on x keeps zone (10, 0) from taking index 10, which belongs to zone (0, 1). On a
    // screen 1024 wide, zone (1, 1) has index 11 and offset (146, 21), so its marker goes to (878,
    // 21).
    if (zone.x >= 0 && zone.x < 10 && index >= 0 && index < kMarkerCount)
      markers_[index] = POINT{context_->screenWidth - zone.markerOffset.x, zone.markerOffset.y};
  }
}

int CFieldHost::DoPlay() {
  BoundEntries& e = Bound();
  const HostVariant& v = variant_;
  pictureUntilFrame_.clear();
  Call(e.blit.ClearPreviousAll);
  // Both flags are needed: a move that is requested but not yet confirmed still draws normal
  // frames. Once confirmed, the early return skips the components, the sound call and the hooks.
  if (zoneMoving_ && zoneMoveConfirmed_) {
    DrawZoneMoveFrame();
    return 1;
  }
  // Waits until no dialog is active, then plays once. The flag is set only after the animation, so
  // kRobotWhenAppeared draws no robot before that.
  if (v.appear != Appear::kGatewayAtEntry && context_->dialogActive == 0 && appearPlayed_ == 0) {
    if (v.appear == Appear::kPicturesWhenNoticeCloses) {
      PlayAppearAnimation();
    } else {
      PlayGatewayEntryAnimation();
    }
    appearPlayed_ = 1;
  }
  if (v.idleAlways || (context_->bodyEnergy > 0 && context_->dialogKind != 3)) Call(e.robot.OnIdle);
  POINT location{};
  Call(e.robot.GetLocation, &location);

  for (DrawStep step : v.frameOrder) DrawFrameStep(step);

  Present();
  // Queued sounds play heard from the own robot (from the host's own place
  // when there is no robot).
  Call(e.sound.PlaySound, own_ ? static_cast<const void*>(&own_->x) : playBlock_);

  // Here the energy field serves as a signal. Without a hook, LeaveAfterEndMark overwrites the
  // mark, so the next frame does not enter this branch again; a hook takes over that duty.
  if (context_->bodyEnergy == kBodyLeaveGame) {
    if (v.hooks.onEndMark) {
      v.hooks.onEndMark(*this);
    } else {
      LeaveAfterEndMark();
    }
  }
  if (v.hooks.afterFrame) v.hooks.afterFrame(*this);
  return 1;
}

// Once per game: two ways out in one frame (a defeat and the server's end,
// say) switch to the interface once.
void CFieldHost::ReturnToInterface() {
  if (interfaceAsked_) return;
  interfaceAsked_ = true;
  // A negative returnScreen leaves the context's screen ids untouched.
  if (variant_.returnScreen >= 0) {
    context_->nextScreenId = static_cast<std::uint16_t>(variant_.returnScreen);
    if (variant_.returnSetsCurrentScreen)
      context_->currentScreenId = static_cast<std::int16_t>(variant_.returnScreen);
  }
  // The message is posted, not sent, so the running frame can finish before the main program
  // destroys this host.
  plat::PostMessage(mainWindow_, WM_ENTER_INTERFACE, variant_.returnWParam, 0);
}

void CFieldHost::LeaveAfterEndMark() {
  constexpr std::int32_t kLeftEnergy = 400;
  if (context_->bodyEnergy == kBodyLeaveGame) context_->bodyEnergy = kLeftEnergy;
  ReturnToInterface();
}

void CFieldHost::DrawFrameStep(DrawStep step) {
  BoundEntries& e = Bound();
  switch (step) {
    case DrawStep::kMap: Call(e.map.DrawMap); break;
    case DrawStep::kLoot: Call(e.loot.Draw); break;
    case DrawStep::kMonsters:
      if (variant_.monsterPlay == MonsterPlay::kLocal) {
        Call(e.monsters.Play);
      } else {
        Call(e.monsters.ServerPlay);
      }
      break;
    case DrawStep::kRivals: Call(e.rivals.Draw); break;
    case DrawStep::kRobot: Call(e.robot.Draw); break;
    case DrawStep::kRobotWhenAppeared:
      if (appearPlayed_) Call(e.robot.Draw);
      break;
    case DrawStep::kWeapons: Call(e.weapons.DrawWeapon); break;
    case DrawStep::kGadgets: Call(e.gadgets.Draw); break;
    case DrawStep::kEvents: Call(e.events.Doplay); break;
    case DrawStep::kScreenView: Call(e.screenView.Draw); break;
    case DrawStep::kPrompt: Call(e.prompt.Draw, Call(e.robot.GetLButtonDownStatus)); break;
    case DrawStep::kCoordinates: DrawCoordinates(); break;
    case DrawStep::kZoneMap: DrawZoneMap(); break;
    case DrawStep::kOverlay:
      if (variant_.hooks.overlay) variant_.hooks.overlay(*this);
      break;
    case DrawStep::kCursor: Call(e.cursor.Draw); break;
  }
}

void CFieldHost::Present() {
  const BlitEntries& blit = Bound().blit;
  // Odd values shake and even ones present normally, so the picture jumps on every second frame.
  // From 4 the frames are normal, shake by 3, normal, shake by 1, and then the value rests at 0.
  if (shake_ > 0) {
    if (shake_ % 2 == 1) {
      Call(blit.CurrentPrintShake, shake_, shake_);
    } else {
      Call(blit.CurrentPrintExceptRect, &context_->presentExceptRect);
    }
    --shake_;
  } else {
    Call(blit.CurrentPrintExceptRect, &context_->presentExceptRect);
  }
}

void CFieldHost::SetShakeValue(std::int8_t amount) {
  // The sum is an int, so it cannot overflow the 8-bit field before it is clamped: 8 + 5 gives 10.
  // A negative value is kept, and Present treats it as no shake without raising it, so later
  // amounts must first make it up: -3 + 5 leaves 2.
  const int sum = shake_ + amount;
  shake_ = static_cast<std::int8_t>(sum > kMaxShake ? kMaxShake : (sum < -128 ? -128 : sum));
}

void CFieldHost::DrawCoordinates() {
  const BlitEntries& blit = Bound().blit;
  char text[48];
  // This layout takes only x from coordinatesAt_; its lines sit at heights 0, 15 and 30. A cell is
  // 32 units wide, so x = 3360 shows as 105.
  if (variant_.coordinates == Coordinates::kCellZoneGateway) {
    const int x = coordinatesAt_.x;
    if (own_) {
      std::snprintf(text, sizeof text, "S(%d,%d)", own_->x / 32, own_->y / 32);
      Call(blit.DrawText, x, 0, text, kCoordinatesColour, 1, 0);
    }
    std::snprintf(text, sizeof text, "Z(%d,%d)", context_->zoneX, context_->zoneY);
    Call(blit.DrawText, x, 15, text, kZoneLineColour, 1, 0);
    std::snprintf(text, sizeof text, "G(%d,%d)", gateway_.x, gateway_.y);
    Call(blit.DrawText, x, 30, text, kGatewayLineColour, 1, 0);
    return;
  }
  if (own_) {
    std::snprintf(text, sizeof text, "[%d,%d]", own_->x >> 5, own_->y >> 5);
    Call(blit.DrawText, coordinatesAt_.x, coordinatesAt_.y, text, kCoordinatesColour, 1, 0);
  }
}

void CFieldHost::DrawZoneMap() {
  const BlitEntries& blit = Bound().blit;
  if (zoneMapSprite_.surface) Call(blit.PreviousPrintSprite, &zoneMapSprite_, 0);
  // The gate paces the blinking: the marker changes between shown and hidden each time the
  // interval has passed.
  if (markerGate_.IsElapsed()) markerShown_ = !markerShown_;
  if (!markerShown_ || !zoneMarkerSprite_.surface) return;
  // The zone comes from the server: only the twelve known places are drawn.
  const std::int32_t zx = context_->zoneX, zy = context_->zoneY;
  if (zx < 0 || zx >= 10 || zy < 0 || zy >= 2 || zy * 10 + zx >= kMarkerCount) return;
  const std::optional<POINT>& at = markers_[zy * 10 + zx];
  if (!at) return;
  zoneMarkerSprite_.SetPosition(at->x, at->y);
  Call(blit.PreviousPrintSprite, &zoneMarkerSprite_, 0);
}

}  // namespace fieldhost
