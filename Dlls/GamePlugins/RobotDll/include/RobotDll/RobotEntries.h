// Entries of the own-robot plug-in (RobotDll and its mode builds).
#pragma once

#include <cstdint>

#include "RivalsDll/UserRecord.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct ProjectileRecord;
struct SharedGameContext;

// "RobotDllInitialize": creates the robot object; 1.
using RobotDllInitializeFn = int (*)(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule);
using RobotDllInitializeAfterFn = void (*)();
using RobotDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
using RobotDllDestroyFn = int (*)();
// "RobotDllGetProtocol": a received frame of the robot's ids; 1.
using RobotDllGetProtocolFn = int (*)(const BYTE* frame);
// "RobotDllOnIdle": movement and input of this frame.
using RobotDllOnIdleFn = void (*)();
using RobotDllDrawFn = void (*)();
using RobotDllGetWindowMessageFn = void (*)(UINT message, WPARAM wParam, LPARAM lParam);
// "RobotDllSetNewUser" (event builds): the robot restores its parts and energies.
using RobotDllSetNewUserFn = void (*)();
using RobotDllSetLocationFn = void (*)(POINT location);
// "RobotDllGetLocation": own position in map pixels; returns `out`.
using RobotDllGetLocationFn = POINT* (*)(POINT* out);
// "RobotDllGetCenterLocation": the centre of the robot in map pixels; returns `out`.
using RobotDllGetCenterLocationFn = POINT* (*)(POINT* out);
// "RobotDllGetAbsoluteMytypeLoc": the robot's fixed place on the screen; returns `out`.
using RobotDllGetAbsoluteMytypeLocFn = POINT* (*)(POINT* out);
using RobotDllGetRectFn = RECT* (*)(RECT* out);
// "RobotDllSendProtocol": builds and sends the robot frame of `code`.
using RobotDllSendProtocolFn = void (*)(int code);
using RobotDllGetEnergyFn = std::int32_t (*)();
using RobotDllGetMytypeDataFn = UserRecord* (*)();
using RobotDllGetLButtonDownStatusFn = BYTE (*)();
// "RobotDllGetAngle": the direction 0..35 of a vector.
using RobotDllGetAngleFn = std::int8_t (*)(std::int32_t dx, std::int32_t dy);
// "RobotDllCheckBombCrash": hit test and damage of a projectile.
using RobotDllCheckBombCrashFn = void (*)(ProjectileRecord* projectile);
// "RobotDllCheckBombCrash_Nuclear": damage of a blast that reaches the robot.
using RobotDllCheckBombCrash_NuclearFn = void (*)(std::uint32_t attacker, std::int32_t attack,
                                                  std::int32_t blastX, std::int32_t blastY);
// "RobotDllCheckSwordCrash": 1 when the attacker's sword hits the own robot.
using RobotDllCheckSwordCrashFn = BYTE (*)(UserRecord* attacker);
// "RobotDllCheckSwordCrash_OtherUser": the id the own sword reaches, or 0.
using RobotDllCheckSwordCrash_OtherUserFn = std::uint32_t (*)();
// "RobotDllGetAccelUsing": the right button holds the booster.
using RobotDllGetAccelUsingFn = std::int32_t (*)();
using RobotDllSet_Attack_DefenseAblityFn = void (*)();
using RobotDllCalculate_EnergyFn = void (*)();
// "RobotDllCalcul_Level_Value": the level -10..10 of a score.
using RobotDllCalcul_Level_ValueFn = std::int8_t (*)(std::int32_t score);
using RobotDllSetStopMoveFn = void (*)();
using RobotDllSetFullBoosterFn = void (*)();
using RobotDllSetEmptyBoosterFn = void (*)();
// "RobotDllSetNewUser" (event builds): the preset equipment again, a new life.
using RobotDllSetNewUserFn = void (*)();

// RobotDllSendProtocol code with which the robot reports its state after a zone move.
constexpr int kRobotReportState = 4;

// Message ids of the own robot.
constexpr BYTE kMsgZoneEnter = 0x01;
constexpr BYTE kMsgRobotData = 0x02;
constexpr BYTE kMsgBlockDestroy = 0x21;
