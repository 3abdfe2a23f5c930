// Stand-in of the weapons: records its calls and hands a special weapon's
// fire action on to the special weapons, as the weapons do.
#include "GadgetsDll/GadgetsEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "StandInLog.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsDll/RivalsEntries.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace {
// Logs the calls made to the weapons and passes one kind of frame on: a fire action with a special
// weapon goes to the special weapons' own protocol entry. The host handle saved by
// MunitionsDllInitialize is the way there, so that call has to come first.
HINSTANCE g_host = nullptr;
}

PLUGIN_EXPORT void MunitionsDllInitialize(HWND, SharedGameContext*, HINSTANCE host) {
  g_host = host;
  StandInLog("MunitionsDllInitialize");
}
PLUGIN_EXPORT void MunitionsDllInitializeAfter() { StandInLog("MunitionsDllInitializeAfter"); }
PLUGIN_EXPORT void MunitionsDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) {
  StandInLog("MunitionsDllSetMapInfo");
}
PLUGIN_EXPORT void MunitionsDllSCProtocol(const BYTE* frame) {
  StandInLog("MunitionsDllSCProtocol %02X", frame[2]);
  // Byte 1 is the frame's length; testing it first keeps the later reads inside a short frame.
  if (frame[1] <= kUserActionWeaponAt || frame[kUserActionAt] != kActionFire ||
      frame[kUserActionWeaponAt] != kWeaponKindSpecial)
    return;
  // Looked up at each shot, so the module the host names at that moment gets the frame.
  auto getter = BIND_EXPORT(g_host, GamesDllGetSpecialWeaponMHandle);
  if (auto start = BIND_EXPORT(getter ? getter() : nullptr, GadgetsDllSCProtocol)) start(frame);
}
PLUGIN_EXPORT void MunitionsDllDrawWeapon() { StandInLog("MunitionsDllDrawWeapon"); }
PLUGIN_EXPORT void MunitionsDllDestroy() { StandInLog("MunitionsDllDestroy"); }
PLUGIN_EXPORT void MunitionsDllCrashCheckBombToMap(ProjectileRecord* r) {
  StandInLog("MunitionsDllCrashCheckBombToMap %d,%d", r ? r->cellX : -1, r ? r->cellY : -1);
}
