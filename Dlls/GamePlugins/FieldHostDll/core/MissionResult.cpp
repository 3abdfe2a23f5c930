// The solo missions' sequences over the live map: the money count of the
// mission score with the reward frame at the exit, and mission 2's goal
// with its completion picture.
#include <algorithm>
#include <cstdint>

#include "FieldHost.h"
#include "MissionResult.h"
#include "RivalsDll/UserRecord.h"
#include "common/ByteOrder.h"
#include "gamehost/SpriteFrames.h"
#include "platform/system.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

// Runs its own draw and present loops inside a single call, so the normal frame waits until a
// sequence has ended. The result sequence turns the monsters' score into a reward, counts it up on
// screen, sends it to the server and then frees its pictures. The goal sequence trades the
// player's money for score, puts the robot at the gateway and shows the completion picture. Both
// redraw the same backdrop for every picture and share the host's sound block.
constexpr const char* kCountSoundPath = ".\\Sound\\MoneyCount.wav";
constexpr int kCountSound = 601;
// Frames 0 and 1 of the "Calcul_Money" animation are the panels; the digits 0 to 9 follow as
// frames 2 to 11.
constexpr DWORD kPanelCount = 2;
constexpr DWORD kDigitCount = 10;
constexpr int kGoalMoney = 10000;
constexpr std::int32_t kGoalScore = 15000;
constexpr int kCompleteSteps = 20;
constexpr DWORD kCompleteStepMs = 100;

bool HasSound(std::span<const SoundFile> sounds, int id) {
  return std::any_of(sounds.begin(), sounds.end(), [id](const SoundFile& s) { return s.id == id; });
}

}  // namespace

// The step must be positive: with 0, Next would never reach a different target. CountStep gives at
// least 1.
void CStepCounter::Start(std::int32_t target, std::int32_t start, std::int32_t step) {
  start_ = start;
  target_ = target;
  step_ = step;
  current_ = start;
}

// Moves first, then answers, and shortens the last step to land exactly on the target: from 0 to
// 10 by 4 it gives 4, 8, 10 and then stays at 10. The result loop ends on equality and relies on
// this.
std::int32_t CStepCounter::Next() {
  if (current_ == target_) return current_;
  if (current_ > target_) {
    current_ = current_ - target_ > step_ ? current_ - step_ : target_;
  } else {
    current_ = target_ - current_ > step_ ? current_ + step_ : target_;
  }
  return current_;
}

// A negative score pays nothing, and the division drops the remainder: 120 points within the limit
// pay 2.
std::int32_t MissionReward(std::int32_t score) { return std::clamp(score, 0, kMaxMissionScore) / 50; }

// Rounds up, so that kMaxCountFrames steps always cover the reward: one more than kMaxCountFrames
// gives a step of 2. A reward of 0 still gets a step of 1.
std::int32_t CountStep(std::int32_t reward) {
  return std::max<std::int32_t>(1, (reward + kMaxCountFrames - 1) / kMaxCountFrames);
}

// What every picture of the sequences is drawn over: the map and what lies
// on it, without the monsters, the own robot and the special weapons.
void CFieldHost::DrawMissionBackdrop() {
  const BoundEntries& e = Bound();
  // Clears first, as everything after it draws over the last. Nothing is presented here: callers
  // add their picture and then present.
  Call(e.blit.ClearPreviousAll);
  Call(e.map.DrawMap);
  Call(e.loot.Draw);
  Call(e.rivals.Draw);
  Call(e.weapons.DrawWeapon);
  Call(e.screenView.Draw);
}

void ShowMissionResult(CFieldHost& host) {
  const BoundEntries& e = Bound();
  const BlitEntries& blit = e.blit;
  // Read once, so the amount counted on screen and the amount sent are the same.
  const std::int32_t reward = MissionReward(Call(e.monsters.GetScore));
  Call(e.sound.LoadSound, kCountSoundPath, kCountSound, 2);
  if (!HasSound(host.variant_.sounds, kEndSound)) Call(e.sound.LoadSound, kEndSoundPath, kEndSound, 1);
  POINT anchor{};
  Call(e.robot.GetAbsoluteMytypeLoc, &anchor);

  SpriteRecord panels[kPanelCount];
  SpriteRecord digits[kDigitCount];
  {
    CSpriteSet set;
    // If this fails the surfaces stay empty and nothing is printed, but the count still runs and
    // the reward is still sent.
    if (set.LoadSprite(kMissionMin, kMissionBit) && set.SetAnimation("Calcul_Money")) {
      const int x = anchor.x - 80, y = anchor.y - 120;
      gamehost::LoadSpriteFrame(set, 0, panels[0], x, y, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
      gamehost::LoadSpriteFrame(set, 1, panels[1], x + 5, y + 9, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
      for (DWORD d = 0; d < kDigitCount; ++d)
        gamehost::LoadSpriteFrame(set, 2 + d, digits[d], 0, 0, blit.BitToSurfaceGxBmp, kUploadSystemMemory);
    }
  }

  // The count runs in at most kMaxCountFrames frames whatever the reward.
  CStepCounter counter;
  counter.Start(reward, 0, CountStep(reward));
  for (;;) {
    const std::int32_t value = counter.Next();
    POINT location{};
    Call(e.robot.GetLocation, &location);
    host.DrawMissionBackdrop();
    for (SpriteRecord& panel : panels)
      if (panel.surface) Call(blit.PreviousPrintSprite, &panel, 0);
    // Five places are drawn, so the value is held to 99999; 100000 / 10000 would index digit 10,
    // past the array.
    std::int32_t rest = std::clamp<std::int32_t>(value, 0, 99999);
    std::int32_t divisor = 10000;
    int x = anchor.x + 50;
    const int y = anchor.y - 113;
    // Highest place first, with leading zeros: 300 prints as 0, 0, 3, 0, 0.
    for (int place = 0; place < 5; ++place) {
      SpriteRecord& digit = digits[rest / divisor];
      rest %= divisor;
      // A repeated digit uses the same record, so each must be printed before the record is moved
      // again.
      digit.SetPosition(x, y);
      if (digit.surface) Call(blit.PreviousPrintSprite, &digit, 0);
      divisor /= 10;
      x += 22;
    }
    Call(e.sound.PlaySetting, host.playBlock_, kCountSound);
    Call(e.sound.PlaySound, host.playBlock_);
    Call(blit.CurrentPrintExceptRect, &host.context_->presentExceptRect);
    // Tested after the present, so the full amount is shown; a reward of 0 still gets one frame.
    if (value == reward) break;
  }
  Call(e.sound.PlaySetting, host.playBlock_, kEndSound);
  Call(e.sound.PlaySound, host.playBlock_);

  BYTE* p = host.packet_;
  p[0] = frame::kStart;
  // The whole frame's length, start and end bytes included; it must match the size given to
  // SendFrame.
  p[1] = 8;
  p[2] = kMsgMissionReward;
  common::StoreU32(&p[3], static_cast<std::uint32_t>(reward));
  p[7] = frame::kEnd;
  host.SendFrame(p, 8);
  plat::Sleep(1000);

  for (SpriteRecord& record : panels) gamehost::ReleaseSpriteFrame(record, blit.ReleaseSprite);
  for (SpriteRecord& record : digits) gamehost::ReleaseSpriteFrame(record, blit.ReleaseSprite);
}

void MissionGoal(CFieldHost& host) {
  SharedGameContext& context = *host.context_;
  if (static_cast<std::int32_t>(context.money) < kGoalMoney) return;
  const BoundEntries& e = Bound();
  // Takes all the money, not just the goal's share: 12500 also becomes 0. The next call then stops
  // at the test above until enough is gathered again.
  context.money = 0;
  if (host.own_) {
    // Cells to pixels, 32 to a cell: cell (56, 94) becomes (1792, 3008).
    host.own_->x = host.gateway_.x * 32;
    host.own_->y = host.gateway_.y * 32;
  }
  // The score saturates instead of wrapping when the goal is reached again
  // and again.
  const std::int64_t score = static_cast<std::int64_t>(Call(e.monsters.GetScore)) + kGoalScore;
  Call(e.monsters.SetScore, static_cast<std::int32_t>(std::min<std::int64_t>(score, INT32_MAX)));
  host.ShowMissionComplete();
}

// Plays kEndSound without loading it, so the sound must have been loaded before.
void CFieldHost::ShowMissionComplete() {
  const BoundEntries& e = Bound();
  CIntervalGate gate;
  gate.Start(kCompleteStepMs);
  Call(e.sound.PlaySetting, playBlock_, kEndSound);
  Call(e.sound.PlaySound, playBlock_);
  SpriteRecord picture;
  {
    CSpriteSet set;
    if (set.LoadSprite(kMissionMin, kMissionBit) && set.SetAnimation("Mission_Complete") &&
        gamehost::LoadSpriteFrame(set, 0, picture, 0, 0, e.blit.BitToSurfaceGxBmp, kUploadSystemMemory)) {
      // Centred across, with a quarter of the spare height above: a 200 x 100 picture on 800 x 600
      // stands at (300, 125).
      picture.SetPosition((context_->screenWidth - picture.width) / 2,
                          (context_->screenHeight - picture.height) / 4);
    }
  }
  // Counts gate firings, not frames: twenty of 100 ms keep the picture up for about two seconds
  // however fast the drawing is.
  for (int steps = 0; steps < kCompleteSteps;) {
    DrawMissionBackdrop();
    if (picture.surface) Call(e.blit.PreviousPrintSprite, &picture, 0);
    Call(e.blit.CurrentPrintExceptRect, &context_->presentExceptRect);
    if (gate.IsElapsed()) {
      ++steps;
    } else {
      // The picture stays until the gate fires; the wait sleeps instead of spinning.
      plat::Sleep(std::max<DWORD>(1, gate.MsUntilElapsed()));
    }
  }
  gamehost::ReleaseSpriteFrame(picture, e.blit.ReleaseSprite);
}

}  // namespace fieldhost
