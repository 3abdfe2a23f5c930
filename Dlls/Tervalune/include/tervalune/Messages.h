// Window messages of the main window and the layout of a frame.
//
// The plug-ins drive the main program with these messages (switching
// plug-ins, entering a game mode, sending frames); the numbers are fixed.
#pragma once

#include "platform/types.h"

// wParam, lParam: handed to the active plug-in's load entry (the interface
// host passes the screen library's path in wParam).
constexpr UINT WM_PLUGIN_LOAD = WM_USER + 1;
// wParam, lParam: handed to the active plug-in's destroy entry.
constexpr UINT WM_PLUGIN_DESTROY = WM_USER + 2;
// Switches to the interface mode and loads the interface host.
constexpr UINT WM_ENTER_INTERFACE = WM_USER + 10;
// Game entries: destroy the interface host and load a game host.
constexpr UINT WM_ENTER_FIELD = WM_USER + 11;
constexpr UINT WM_ENTER_SOLO_MISSION = WM_USER + 12;   // wParam: mission number
constexpr UINT WM_ENTER_MULTI_MISSION = WM_USER + 13;  // wParam: mission number
constexpr UINT WM_ENTER_MATCH = WM_USER + 14;          // low byte of wParam: 1 standard, 2 free
constexpr UINT WM_ENTER_EVENT = WM_USER + 15;          // wParam: 1 August-15, 2 private combat, 3 Velka
constexpr UINT WM_ENTER_BEGINNER = WM_USER + 16;
// wParam: 0 hides, other values show the chat box (handled by the interface host).
constexpr UINT WM_SHOW_CHATBOX = WM_USER + 20;
// A key-forwarding edit line's keys: wParam the virtual key, lParam the repeat count.
constexpr UINT WM_EDIT_KEYDOWN = WM_USER + 45;
constexpr UINT WM_EDIT_KEYUP = WM_USER + 46;

// wParam: frame, lParam: length. Not sent: the connections call the main
// window's handler directly.
constexpr UINT WM_PACKET_RECEIVED = WM_USER + 3;
// wParam: frame, lParam: length; result: bytes sent or the socket error value.
constexpr UINT WM_PACKET_SEND = WM_USER + 4;
// wParam: the server-list datagram received by the server selection dialog.
constexpr UINT WM_SERVERLIST_DATAGRAM = WM_USER + 200;
// wParam: zero-terminated text sent once on the game-server connection.
constexpr UINT WM_SEND_TEXT_ONCE = WM_USER + 202;
constexpr UINT WM_NEWUSER_CONNECT = WM_USER + 204;
constexpr UINT WM_NEWUSER_CLOSE = WM_USER + 205;
// wParam: frame, lParam: length.
constexpr UINT WM_NEWUSER_SEND = WM_USER + 206;
// To the notification windows: wParam the socket, lParam MAKELPARAM(event, error).
constexpr UINT WM_SOCKET_NOTIFY = 0x2B10;

// A frame: 0xF1, total length L (4 to 255), message id, L - 4 payload bytes, 0xF2.
namespace frame {
constexpr BYTE kStart = 0xF1;
constexpr BYTE kEnd = 0xF2;
constexpr int kMinLength = 4;
constexpr int kMaxLength = 255;
constexpr int kLengthAt = 1;
constexpr int kIdAt = 2;
constexpr int kPayloadAt = 3;
}  // namespace frame
