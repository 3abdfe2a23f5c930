// The graphics library's record of its calls: one line "Name(arguments)" per call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "platform/system.h"

namespace interface_test {

inline std::string BlitLog(HMODULE blit) {
  auto log = BIND_EXPORT(blit, BlitDllTestCallLog);
  std::string text(static_cast<std::size_t>(log(nullptr, 0)) + 1, '\0');
  log(text.data(), static_cast<int>(text.size()));
  text.resize(text.size() - 1);
  return text;
}

inline void ClearBlitLog(HMODULE blit) { BIND_EXPORT(blit, BlitDllTestClearCallLog)(); }

// The last presented frame, 0x00RRGGBB, `*width` pixels a row.
inline std::vector<std::uint32_t> LastFrame(HMODULE blit, int* width) {
  auto last = BIND_EXPORT(blit, BlitDllTestLastFrame);
  int height = 0;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(last(nullptr, 0, width, &height)));
  last(pixels.data(), static_cast<int>(pixels.size()), width, &height);
  return pixels;
}

inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Loads the graphics library of the game folder in the working directory,
// starts its 800x600 frame over `mainWindow` and records its calls.
inline HMODULE StartRecordingBlitDll(HWND mainWindow) {
  HMODULE blit = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  if (!blit) return nullptr;
  BIND_EXPORT(blit, BlitDllInitDirectDraw)(mainWindow, 1, nullptr);
  BIND_EXPORT(blit, BlitDllInitBaseDirect3D)(800, 600, RECT{0, 0, 800, 600});
  BIND_EXPORT(blit, BlitDllTestSetRecording)(1);
  ClearBlitLog(blit);
  return blit;
}

}  // namespace interface_test
