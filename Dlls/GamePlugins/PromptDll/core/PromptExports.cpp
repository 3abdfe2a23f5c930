// The entries of the message box plug-in; each build supplies the text of
// its wait notice (NoticeText) and compiles this file.
#include <memory>
#include <type_traits>

#include "PromptDll/PromptEntries.h"
#include "PromptManager.h"
#include "common/ErrorLog.h"

namespace prompt {
std::string NoticeText();
}

namespace {
std::unique_ptr<prompt::CPromptManager> g_manager;
}

PLUGIN_EXPORT void PromptDllInitiailize(SharedGameContext* context, HWND /*mainWindow*/,
                                        HINSTANCE /*hostModule*/) {
  if (g_manager) CErrorLog::ShowError("PromptDll이 Release되지 않았습니다");
  g_manager = std::make_unique<prompt::CPromptManager>(prompt::NoticeText());
  g_manager->Initialize(context);
}

PLUGIN_EXPORT void PromptDllDestroy() { g_manager.reset(); }

PLUGIN_EXPORT void PromptDllSCProtocol(const BYTE* /*frame*/) {}

PLUGIN_EXPORT void PromptDllDraw(BYTE leftButtonDown) {
  if (g_manager) g_manager->Draw(leftButtonDown != 0);
}

static_assert(std::is_same_v<decltype(&PromptDllInitiailize), PromptDllInitiailizeFn>);
static_assert(std::is_same_v<decltype(&PromptDllDestroy), PromptDllDestroyFn>);
static_assert(std::is_same_v<decltype(&PromptDllSCProtocol), PromptDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&PromptDllDraw), PromptDllDrawFn>);
