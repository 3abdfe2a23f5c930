// Screen ids: the values written into SharedGameContext::nextScreenId (and
// currentScreenId), by the screens and by the game hosts that name the
// screen the interface comes back on.
#pragma once

#include <cstdint>

using ScreenId = std::uint16_t;

// Screens: each id has a library that the interface host loads.
constexpr ScreenId ScreenIntro = 1;
constexpr ScreenId ScreenLogin = 2;
constexpr ScreenId ScreenSignUp = 3;
constexpr ScreenId ScreenLobby = 4;
constexpr ScreenId ScreenMenu = 5;
constexpr ScreenId ScreenCasino = 6;
constexpr ScreenId ScreenTactics = 7;
constexpr ScreenId ScreenBank = 8;
constexpr ScreenId ScreenArmory = 9;
constexpr ScreenId ScreenBoard = 11;
constexpr ScreenId ScreenBoardWrite = 12;
constexpr ScreenId ScreenBoardRead = 13;
constexpr ScreenId ScreenStorage = 14;
constexpr ScreenId ScreenMission = 15;
constexpr ScreenId ScreenIdCheck = 16;
constexpr ScreenId ScreenRoulette = 100;
constexpr ScreenId ScreenPampam = 101;
constexpr ScreenId ScreenSlot = 102;
constexpr ScreenId ScreenEventRooms = 402;

// Game entries: leaving for one of these leaves the interface for a game mode.
constexpr ScreenId ScreenGameField = 201;
constexpr ScreenId ScreenSoloMission = 302;   // wParam: mission number
constexpr ScreenId ScreenMultiMission = 303;  // wParam: mission number
constexpr ScreenId ScreenMatch = 304;         // wParam: 1 standard, 2 free
constexpr ScreenId ScreenEvent = 401;         // wParam: 1 August-15, 2 private combat, 3 Velka
constexpr ScreenId ScreenBeginner = 501;
