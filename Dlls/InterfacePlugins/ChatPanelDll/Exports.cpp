// The chat box library's entries; each forwards to the one chat box.
#include <memory>
#include <type_traits>

#include "ChatBox.h"
#include "ScreenKit/ChatBoxEntries.h"

namespace {
// The library's only chat box and its owner. It is null until ChatBoxDllInitialize has built one
// and again after ChatBoxDllDestory, so the entries that forward to it test it first and otherwise
// do nothing.
std::unique_ptr<chatbox::CChatBox> g_chatBox;
}  // namespace

PLUGIN_EXPORT int ChatBoxDllInitialize(plat::Window* mainWindow, SharedGameContext* context) {
  // An object still there is replaced without a message.
  g_chatBox.reset();
  // The previous box is already destroyed here, so a null context returns 0 and leaves the library
  // with no chat box, not with the earlier one.
  if (!context) return 0;
  g_chatBox = std::make_unique<chatbox::CChatBox>(mainWindow, context);
  g_chatBox->Initialize();
  return 1;
}

PLUGIN_EXPORT int ChatBoxDllDestory() {
  g_chatBox.reset();
  return 1;
}

PLUGIN_EXPORT int ChatBoxDllDoplay() {
  if (g_chatBox) g_chatBox->DoPlay();
  return 1;
}

PLUGIN_EXPORT int ChatBoxDllShowChatBox(int show) {
  if (g_chatBox) g_chatBox->ShowChatBox(show);
  return 1;
}

PLUGIN_EXPORT int ChatBoxDllGetProtocol(const BYTE* frame) {
  if (g_chatBox) g_chatBox->GetProtocol(frame);
  return 1;
}

// Does not reach the chat box: it answers 1 whether or not one exists.
PLUGIN_EXPORT int ChatBoxDllRequestUserList() { return 1; }

PLUGIN_EXPORT int ChatBoxDllResetUserlist() {
  if (g_chatBox) g_chatBox->ResetUserList();
  return 1;
}

PLUGIN_EXPORT int ChatBoxDllGetTotalUserNum() { return g_chatBox ? g_chatBox->GetTotalUserNum() : 0; }

// The result is 0 with or without a box, so a caller cannot learn from it whether the message was
// used.
PLUGIN_EXPORT int GetChattingBoxWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (g_chatBox) g_chatBox->OnWindowMessage(msg, wParam, lParam);
  return 0;
}

// These checks tie each entry to its function pointer type. Changing a parameter or result on one
// side alone stops the build instead of letting a caller use a mismatched pointer.
static_assert(std::is_same_v<decltype(&ChatBoxDllInitialize), ChatBoxDllInitializeFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllDestory), ChatBoxDllDestoryFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllDoplay), ChatBoxDllDoplayFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllShowChatBox), ChatBoxDllShowChatBoxFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllGetProtocol), ChatBoxDllGetProtocolFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllRequestUserList), ChatBoxDllRequestUserListFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllResetUserlist), ChatBoxDllResetUserlistFn>);
static_assert(std::is_same_v<decltype(&ChatBoxDllGetTotalUserNum), ChatBoxDllGetTotalUserNumFn>);
static_assert(std::is_same_v<decltype(&GetChattingBoxWindowMessage), GetChattingBoxWindowMessageFn>);
