// Stand-in of the screen view: records its calls.
#include "HudViewDll/HudViewEntries.h"
#include "StandInLog.h"
#include "RivalsDll/UserRecord.h"

// Logs the calls made to the screen view, adding the message id, minimap numbers or user name
// where a test needs to tell calls apart. The one piece of state is the level seen by
// ScrDllSetNewUser, which a test reads back through RigLevelAtNewUser.
PLUGIN_EXPORT void ScrDllInitialize(SharedGameContext*, HWND, HINSTANCE) { StandInLog("ScrDllInitialize"); }
PLUGIN_EXPORT void ScrDllInitializeAfter() { StandInLog("ScrDllInitializeAfter"); }
PLUGIN_EXPORT void ScrDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) { StandInLog("ScrDllSetMapInfo"); }
PLUGIN_EXPORT void ScrDllSCProtocol(const BYTE* frame) { StandInLog("ScrDllSCProtocol %02X", frame[2]); }
PLUGIN_EXPORT void ScrDllDraw() { StandInLog("ScrDllDraw"); }
PLUGIN_EXPORT void ScrDllDeleteUserListData() { StandInLog("ScrDllDeleteUserListData"); }
PLUGIN_EXPORT void ScrDllLoadMinimapSprite(int x, int y) {
  StandInLog("ScrDllLoadMinimapSprite %d,%d", x, y);
}
// Takes the call without a log line, so it never shows up in a test's expected list.
PLUGIN_EXPORT void ScrDllSetOtherUserInfoView(int, int) {}
PLUGIN_EXPORT void ScrDllDestroy() { StandInLog("ScrDllDestroy"); }
namespace {
// The level of the last record handed to ScrDllSetNewUser, as it was then.
std::int32_t g_levelAtNewUser = -100;
}  // namespace
PLUGIN_EXPORT std::int32_t RigLevelAtNewUser() { return g_levelAtNewUser; }
PLUGIN_EXPORT void ScrDllSetNewUser(UserRecord* r) {
  // Copied at the call, because the record may change afterwards. A null record leaves the earlier
  // level in place.
  if (r) g_levelAtNewUser = r->level;
  StandInLog("ScrDllSetNewUser %s", r ? r->name : "-");
}
PLUGIN_EXPORT void ScrDllReleaseUser(UserRecord* r) { StandInLog("ScrDllReleaseUser %s", r ? r->name : "-"); }
PLUGIN_EXPORT void ScrDllDrawOtherUserInfo(UserRecord* r) {
  StandInLog("ScrDllDrawOtherUserInfo %s", r ? r->name : "-");
}
