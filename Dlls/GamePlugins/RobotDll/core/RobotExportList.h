// The robot's entries and the export lists of its builds. The core exports
// nothing: a build's thin source names its exports with ROBOT_EXPORT (or a
// list below), each a C entry that forwards to the core's body of the same
// name and is checked against the entry's type.
#pragma once

#include <cstdint>
#include <type_traits>

#include "RobotDll/RobotEntries.h"

namespace robot::entries {
// A new entry needs four things that agree: a declaration here, a body in the core, a
// ROBOT_PARAMS_ line below, and a function pointer type with the same name ending in Fn. It is
// exported only once a build names it in ROBOT_EXPORT or in a list.
int RobotDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule);
void RobotDllInitializeAfter();
void RobotDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states);
int RobotDllDestroy();
int RobotDllGetProtocol(const BYTE* frame);
void RobotDllOnIdle();
void RobotDllDraw();
void RobotDllGetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
void RobotDllSetLocation(POINT location);
// The three point getters fill the caller's buffer and return the same pointer; they allocate
// nothing, so there is nothing to free.
POINT* RobotDllGetLocation(POINT* out);
POINT* RobotDllGetCenterLocation(POINT* out);
POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out);
RECT* RobotDllGetRect(RECT* out);
void RobotDllSendProtocol(int code);
// Null when no robot exists, so the caller must test the result before using it.
UserRecord* RobotDllGetMytypeData();
std::int8_t RobotDllGetAngle(std::int32_t dx, std::int32_t dy);
void RobotDllCheckBombCrash(ProjectileRecord* projectile);
void RobotDllCheckBombCrash_Nuclear(std::uint32_t attacker, std::int32_t attack, std::int32_t blastX,
                                    std::int32_t blastY);
BYTE RobotDllCheckSwordCrash(UserRecord* attacker);
std::uint32_t RobotDllCheckSwordCrash_OtherUser();
std::int32_t RobotDllGetEnergy();
std::int32_t RobotDllGetAccelUsing();
BYTE RobotDllGetLButtonDownStatus();
void RobotDllSet_Attack_DefenseAblity();
void RobotDllCalculate_Energy();
// Declared for each build but absent from the shared list below, so a build that offers it adds
// its own ROBOT_EXPORT line.
std::int8_t RobotDllCalcul_Level_Value(std::int32_t score);
void RobotDllSetStopMove();
void RobotDllSetFullBooster();
void RobotDllSetEmptyBooster();
void RobotDllSetNewUser();
}  // namespace robot::entries

// The parameters and arguments of each entry, for ROBOT_EXPORT.
#define ROBOT_PARAMS_RobotDllInitialize (HWND w, SharedGameContext * c, HINSTANCE h), (w, c, h)
// An entry without parameters still needs both groups: the empty parameter list and the empty
// argument list. Leaving one out gives ROBOT_EXPORT_ too few arguments.
#define ROBOT_PARAMS_RobotDllInitializeAfter (), ()
// The commas inside the parentheses don't separate macro arguments; only the one between the two
// groups does. The short names matter only in that both groups must use the same ones.
#define ROBOT_PARAMS_RobotDllSetMapInfo (MapHeader * h, MapCell * c, MapCellState * s), (h, c, s)
#define ROBOT_PARAMS_RobotDllDestroy (), ()
#define ROBOT_PARAMS_RobotDllGetProtocol (const BYTE* f), (f)
#define ROBOT_PARAMS_RobotDllOnIdle (), ()
#define ROBOT_PARAMS_RobotDllDraw (), ()
#define ROBOT_PARAMS_RobotDllGetWindowMessage (UINT m, WPARAM w, LPARAM l), (m, w, l)
#define ROBOT_PARAMS_RobotDllSetLocation (POINT p), (p)
#define ROBOT_PARAMS_RobotDllGetLocation (POINT * p), (p)
#define ROBOT_PARAMS_RobotDllGetCenterLocation (POINT * p), (p)
#define ROBOT_PARAMS_RobotDllGetAbsoluteMytypeLoc (POINT * p), (p)
#define ROBOT_PARAMS_RobotDllGetRect (RECT * r), (r)
#define ROBOT_PARAMS_RobotDllSendProtocol (int code), (code)
#define ROBOT_PARAMS_RobotDllGetMytypeData (), ()
// Both values have the same type, so swapping them in the second group would still compile and
// pass the type check. Keep the order of the declaration.
#define ROBOT_PARAMS_RobotDllGetAngle (std::int32_t dx, std::int32_t dy), (dx, dy)
#define ROBOT_PARAMS_RobotDllCheckBombCrash (ProjectileRecord * p), (p)
// The order is attacker, attack, blast x, blast y. The type check covers only the exported
// signature, so a wrong order in the argument group goes unnoticed.
#define ROBOT_PARAMS_RobotDllCheckBombCrash_Nuclear \
  (std::uint32_t a, std::int32_t v, std::int32_t x, std::int32_t y), (a, v, x, y)
#define ROBOT_PARAMS_RobotDllCheckSwordCrash (UserRecord * a), (a)
#define ROBOT_PARAMS_RobotDllCheckSwordCrash_OtherUser (), ()
#define ROBOT_PARAMS_RobotDllGetEnergy (), ()
#define ROBOT_PARAMS_RobotDllGetAccelUsing (), ()
#define ROBOT_PARAMS_RobotDllGetLButtonDownStatus (), ()
#define ROBOT_PARAMS_RobotDllSet_Attack_DefenseAblity (), ()
#define ROBOT_PARAMS_RobotDllCalculate_Energy (), ()
#define ROBOT_PARAMS_RobotDllCalcul_Level_Value (std::int32_t score), (score)
#define ROBOT_PARAMS_RobotDllSetStopMove (), ()
#define ROBOT_PARAMS_RobotDllSetFullBooster (), ()
#define ROBOT_PARAMS_RobotDllSetEmptyBooster (), ()
#define ROBOT_PARAMS_RobotDllSetNewUser (), ()

// Exports the entry `name`: a C function of the entry's type that runs the
// core's body of that name.
#define ROBOT_EXPORT(name) ROBOT_EXPORT_WITH_(name, ROBOT_PARAMS_##name)
// This extra step lets the preprocessor expand ROBOT_PARAMS_ into its two groups before
// ROBOT_EXPORT_ counts its arguments. Called directly, ROBOT_EXPORT_ would see two arguments
// instead of three and fail.
#define ROBOT_EXPORT_WITH_(name, ...) ROBOT_EXPORT_(name, __VA_ARGS__)
// For RobotDllGetAngle this yields a function taking (dx, dy) whose return type is that of
// robot::entries::RobotDllGetAngle(dx, dy) and which returns that call. The qualified name is what
// reaches the core's body, so use the macro at global scope: inside robot::entries the export
// would collide with the body. Returning a void call is legal, so one form serves all entries. The
// assertion brings its own semicolon, so uses need none.
#define ROBOT_EXPORT_(name, params, args)                                                                   \
  PLUGIN_EXPORT auto name params->decltype(robot::entries::name args) { return robot::entries::name args; } \
  static_assert(std::is_same_v<decltype(&name), name##Fn>, #name " is exported with its type");

// The entries every build of the family exports (the normal build's list
// without RobotDllCalcul_Level_Value, which the solo builds lack).
#define ROBOT_EXPORT_SHARED_ENTRIES()             \
  ROBOT_EXPORT(RobotDllInitialize)                \
  ROBOT_EXPORT(RobotDllInitializeAfter)           \
  ROBOT_EXPORT(RobotDllSetMapInfo)                \
  ROBOT_EXPORT(RobotDllDestroy)                   \
  ROBOT_EXPORT(RobotDllGetProtocol)               \
  ROBOT_EXPORT(RobotDllOnIdle)                    \
  ROBOT_EXPORT(RobotDllDraw)                      \
  ROBOT_EXPORT(RobotDllGetWindowMessage)          \
  ROBOT_EXPORT(RobotDllSetLocation)               \
  ROBOT_EXPORT(RobotDllGetLocation)               \
  ROBOT_EXPORT(RobotDllGetCenterLocation)         \
  ROBOT_EXPORT(RobotDllGetAbsoluteMytypeLoc)      \
  ROBOT_EXPORT(RobotDllGetRect)                   \
  ROBOT_EXPORT(RobotDllSendProtocol)              \
  ROBOT_EXPORT(RobotDllGetMytypeData)             \
  ROBOT_EXPORT(RobotDllGetAngle)                  \
  ROBOT_EXPORT(RobotDllCheckBombCrash)            \
  ROBOT_EXPORT(RobotDllCheckBombCrash_Nuclear)    \
  ROBOT_EXPORT(RobotDllCheckSwordCrash)           \
  ROBOT_EXPORT(RobotDllCheckSwordCrash_OtherUser) \
  ROBOT_EXPORT(RobotDllGetEnergy)                 \
  ROBOT_EXPORT(RobotDllGetAccelUsing)             \
  ROBOT_EXPORT(RobotDllGetLButtonDownStatus)      \
  ROBOT_EXPORT(RobotDllSet_Attack_DefenseAblity)  \
  ROBOT_EXPORT(RobotDllCalculate_Energy)          \
  ROBOT_EXPORT(RobotDllSetStopMove)               \
  ROBOT_EXPORT(RobotDllSetFullBooster)            \
  ROBOT_EXPORT(RobotDllSetEmptyBooster)
