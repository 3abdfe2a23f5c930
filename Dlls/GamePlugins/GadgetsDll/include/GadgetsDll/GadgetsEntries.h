// Entries of the special-weapons plug-in (GadgetsDll and its solo-mission build),
// the effect record the robot records point at, and the frames it reads and sends.
#pragma once

#include <cstdint>

#include "RivalsDll/UserRecord.h"
#include "platform/types.h"

struct SharedGameContext;

// "GadgetsDllInitiailize": creates the manager; the host loads this plug-in
// after the own robot, the other players and the weapons, whose data it reads.
using GadgetsDllInitiailizeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
// "GadgetsDllDraw": draws, times and ends the active effects.
using GadgetsDllDrawFn = void (*)();
// "GadgetsDllSCProtocol": starts the special weapon a relayed fire action names.
using GadgetsDllSCProtocolFn = void (*)(const BYTE* frame);
using GadgetsDllDestroyFn = void (*)();
// "GadgetsDllGetDefeatUser": a robot was hit (shield film or beginner shield reaction).
using GadgetsDllGetDefeatUserFn = void (*)(UserRecord* record);

// The eight special weapons; the value is the part id of the weapon used.
enum SpecialWeaponKind : std::int32_t {
  kSpwShieldFilm = 0,
  kSpwStealth = 1,
  kSpwNuclear = 2,
  kSpwFlash = 3,
  kSpwTrap = 4,
  kSpwTurmz = 5,
  kSpwYark = 6,
  kSpwTeleport = 7,
};
inline constexpr int kSpecialWeaponKinds = 8;

// One active special weapon. UserRecord::specialWeapon and ::stealthEffect
// point at the robot's shield film and stealth; other modules only test
// those links for null.
struct SpecialWeaponEffect {
  UserRecord* robot = nullptr;  // the robot that used the weapon
  std::int32_t kind = 0;        // SpecialWeaponKind
  void* state = nullptr;        // the kind's parameter block, owned by the effect
};

// The special-weapon use as the server relays it (a fire action of
// MsgUserAction, 21 bytes): the user, the aimed point, the kind.
namespace spw_frame {
inline constexpr int kUserAt = 3;
inline constexpr int kAimXAt = 7;
inline constexpr int kAimYAt = 9;
inline constexpr int kKindAt = 14;
inline constexpr int kTargetAt = 16;
inline constexpr int kLength = 21;
}  // namespace spw_frame

// MsgRepair (client to server, 9 bytes): [3] part 1..4 (head, body, arms,
// legs), [4..7] repair points given to it, 1 to 20.
inline constexpr BYTE kMsgRepair = 0x27;
inline constexpr int kRepairFrameLength = 9;
