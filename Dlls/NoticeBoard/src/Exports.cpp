// The entries of the on-screen message list.
#include <memory>
#include <type_traits>

#include "NoticeBoard.h"
#include "common/ErrorLog.h"

namespace {
// Null until the list is initialized and again after it is destroyed. The entries test it, do
// nothing when it is null and still return 1, so the result does not tell a caller whether
// anything happened.
std::unique_ptr<CNoticeBoard> g_board;
}

PLUGIN_EXPORT int NoticeBoardDllInitialize(HMODULE blitDll) {
  if (g_board) CErrorLog::ShowError("NoticeBoardMan가 해지 되지 않았습니다");
  // The new board is built before the assignment deletes an old one, and the old board's slots go
  // with it, so callers have to register again.
  g_board = std::make_unique<CNoticeBoard>();
  g_board->Initialize(blitDll);
  return 1;
}

PLUGIN_EXPORT int NoticeBoardDllDestory() {
  g_board.reset();
  return 1;
}

PLUGIN_EXPORT int NoticeBoardDllRegisterMessage(BYTE /*id*/, const OnScreenMessage* layout) {
  if (g_board && layout) g_board->RegisterMessage(*layout);
  return 1;
}

PLUGIN_EXPORT int NoticeBoardDllReleaseMessage(BYTE id) {
  if (g_board) g_board->ReleaseMessage(id);
  return 1;
}

PLUGIN_EXPORT int NoticeBoardDllSetUserMessage(BYTE id, const void* textBlock) {
  // The cast trusts the caller to pass a whole OnScreenText.
  if (g_board && textBlock) g_board->SetUserMessage(id, *static_cast<const OnScreenText*>(textBlock));
  return 1;
}

PLUGIN_EXPORT int NoticeBoardDllDrawMessge() {
  if (g_board) g_board->DrawMessages();
  return 1;
}

// These checks stop the build when an entry and its published pointer type drift apart.
static_assert(std::is_same_v<decltype(&NoticeBoardDllInitialize), NoticeBoardDllInitializeFn>);
static_assert(std::is_same_v<decltype(&NoticeBoardDllDestory), NoticeBoardDllDestoryFn>);
static_assert(std::is_same_v<decltype(&NoticeBoardDllRegisterMessage), NoticeBoardDllRegisterMessageFn>);
static_assert(std::is_same_v<decltype(&NoticeBoardDllReleaseMessage), NoticeBoardDllReleaseMessageFn>);
static_assert(std::is_same_v<decltype(&NoticeBoardDllSetUserMessage), NoticeBoardDllSetUserMessageFn>);
static_assert(std::is_same_v<decltype(&NoticeBoardDllDrawMessge), NoticeBoardDllDrawMessgeFn>);
