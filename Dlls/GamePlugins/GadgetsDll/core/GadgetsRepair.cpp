// The weapons that act on the robots themselves: Yark repair and teleport.
#include <algorithm>

#include "GadgetsManager.h"
#include "common/ByteOrder.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace gadgets {

namespace {

constexpr std::int32_t kStepMs = 50;
constexpr std::int32_t kSparkFrames = 6, kPlaces = 6, kRepairSteps = 12;
constexpr std::int32_t kPointsPerStep = 20;
constexpr int kParts = 4;
constexpr std::int64_t kTeleportFrames = 15;
constexpr std::int64_t kHideFrom = 4;
constexpr int kCell = 32;
constexpr int kSoundRepair = 417, kSoundTeleportOut = 418, kSoundTeleportIn = 419;

}  // namespace

std::int32_t RepairPart(std::int32_t& energy, std::int32_t maximum, std::uint16_t& amountLeft) {
  if (energy >= maximum) {
    // Nothing given: the offered points stay for later steps.
    energy = maximum;
    return 0;
  }
  // The energies come from the server: the gap may not fit 32 bits.
  const std::int64_t lacking = std::int64_t{maximum} - energy;
  const auto given = static_cast<std::int32_t>(
      std::min<std::int64_t>(lacking, std::min<std::int32_t>(amountLeft, kPointsPerStep)));
  amountLeft = static_cast<std::uint16_t>(amountLeft - given);
  energy += given;
  return given;
}

bool CSpecialWeaponManager::RunYark(ActiveEffect& e, YarkState& s, DWORD now) {
  UserRecord& robot = *e.effect.robot;
  if (static_cast<std::int32_t>(now - s.lastStepTick) > kStepMs) {
    s.lastStepTick = now;
    if (++s.sparkFrame >= kSparkFrames) {
      s.place = static_cast<std::int32_t>(now % kPlaces);
      ++s.steps;
      s.sparkFrame = 0;
      // Every client runs the steps of every repair it shows, whoever's it
      // is, and each step repairs that client's own robot: the server
      // counts on the reports of every robot around the repair.
      if (variant_.repairs) {
        RepairStep(s.amountLeft);
        PlaySound(robot.x, robot.y, kSoundRepair);
      }
    }
  }
  if (s.steps >= kRepairSteps) return true;
  const POINT& place = yarkPattern_[static_cast<std::size_t>(s.place)];
  const POINT& spark = yarkPattern_[static_cast<std::size_t>(kPlaces + s.place)];
  const POINT at = ToScreen(robot.x + place.x, robot.y - place.y);
  Print(Record(kYarkRobot, s.place), at.x, at.y);
  Print(Record(kYarkSpark, s.sparkFrame), at.x + spark.x, at.y - spark.y);
  return false;
}

void CSpecialWeaponManager::RepairStep(std::uint16_t& amountLeft) {
  if (!context_) return;
  // A destroyed robot (body energy 0 or one of its end states) takes no repair.
  if (context_->bodyEnergy <= 0) return;
  // The parts are served in turn, the plug-in's first step going to the body.
  const int index = static_cast<int>(++Counters().repairParts % kParts);
  std::int32_t* energy[kParts] = {&context_->headEnergy, &context_->bodyEnergy, &context_->armsEnergy,
                                  &context_->legsEnergy};
  const std::int32_t maximum[kParts] = {context_->headEnergyMax, context_->bodyEnergyMax,
                                        context_->armsEnergyMax, context_->legsEnergyMax};
  const std::int32_t given = RepairPart(*energy[index], maximum[index], amountLeft);
  if (given > 0) SendRepair(index + 1, given);
}

void CSpecialWeaponManager::SendRepair(int part, std::int32_t amount) {
  BYTE* f = outFrame_;
  f[0] = frame::kStart;
  f[1] = kRepairFrameLength;
  f[2] = kMsgRepair;
  f[3] = static_cast<BYTE>(part);
  common::StoreU32(&f[4], static_cast<DWORD>(amount));
  f[8] = frame::kEnd;
  plat::SendMessage(mainWindow_, WM_PACKET_SEND, reinterpret_cast<WPARAM>(f), kRepairFrameLength);
}

bool CSpecialWeaponManager::RunTeleport(ActiveEffect& e, TeleportState& s, DWORD now) {
  UserRecord& robot = *e.effect.robot;
  const std::int64_t k = (now - s.startTick) / 100;
  // The booster stays empty while the own robot teleports.
  if (IsOwn(&robot) && robot_.emptyBooster) robot_.emptyBooster();
  if (k > kTeleportFrames) {
    if (!variant_.teleportToGateway) {
      robot.x = variant_.teleportX;
      robot.y = variant_.teleportY;
    } else if (gateway_) {
      // Under a host without a gateway the robot stays where it is.
      const GatewayCell cell = gateway_();
      robot.x = cell.x * kCell;
      robot.y = cell.y * kCell;
      PlaySound(robot.x, robot.y, kSoundTeleportIn);
    }
    robot.active = 1;
    return true;
  }
  if (k < kTeleportFrames) {
    const POINT at = ToScreen(robot.x, robot.y);
    Print(Record(kTeleport, k), at.x, at.y);
  }
  if (k >= kHideFrom) robot.active = 0;
  if (s.soundPlayed == 0 && variant_.teleportToGateway) {
    s.soundPlayed = 1;
    PlaySound(robot.x, robot.y, kSoundTeleportOut);
  }
  return false;
}

}  // namespace gadgets
