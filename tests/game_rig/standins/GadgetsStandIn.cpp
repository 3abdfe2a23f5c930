// Stand-in of the special weapons: records its calls.
#include "GadgetsDll/GadgetsEntries.h"
#include "StandInLog.h"

// Logs each call by name, with the message id or the defeated robot's id where there is one, and
// does nothing else.
PLUGIN_EXPORT void GadgetsDllInitiailize(SharedGameContext*, HWND, HINSTANCE) {
  StandInLog("GadgetsDllInitiailize");
}
PLUGIN_EXPORT void GadgetsDllDraw() { StandInLog("GadgetsDllDraw"); }
PLUGIN_EXPORT void GadgetsDllSCProtocol(const BYTE* frame) {
  StandInLog("GadgetsDllSCProtocol %02X", frame[2]);
}
PLUGIN_EXPORT void GadgetsDllDestroy() { StandInLog("GadgetsDllDestroy"); }
PLUGIN_EXPORT void GadgetsDllGetDefeatUser(UserRecord* r) {
  // A null record is logged as id 0.
  StandInLog("GadgetsDllGetDefeatUser %u", r ? r->id : 0u);
}
