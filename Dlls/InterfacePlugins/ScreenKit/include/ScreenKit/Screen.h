// What every screen library shares: the screen object's base class with the
// common handling of the host's calls (message box, mouse pattern, cursor,
// sounds, frames, leaving), and the module that holds the one screen object
// behind the five exports.
//
// A screen derives from CScreen, overrides what differs, and defines its
// exports in one line:
//
//   screenkit::CScreenModule g_module(&screenkit::Make<CMyScreen>, "myscreen");
//   SCREEN_PLUGIN_EXPORTS(g_module)
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "ScreenKit/DialogBox.h"
#include "ScreenKit/ScreenEntries.h"
#include "ScreenKit/ScreenIds.h"
#include "platform/types.h"
#include "tervalune/SharedGameContext.h"

namespace screenkit {

// Graphics entries most screens draw with, bound from the context's library.
struct ScreenGraphics {
  BlitDllClearPreviousAllFn ClearPreviousAll = nullptr;
  BlitDllDrawTextFn DrawText = nullptr;
  BlitDllDrawTextExFn DrawTextEx = nullptr;
  BlitDllDrawRectFn DrawRect = nullptr;
  BlitDllDrawRectSurfaceFn DrawRectSurface = nullptr;
  BlitDllBitToSurfaceGxBmpFn BitToSurfaceGxBmp = nullptr;
  BlitDllReleaseSpriteFn ReleaseSprite = nullptr;
  BlitDllPreviousPrintSpriteFn PreviousPrintSprite = nullptr;
  BlitDllPreviousPrintNotColorKeySpriteFn PreviousPrintNotColorKeySprite = nullptr;
  BlitDllSpriteToSpriteCopyFn SpriteToSpriteCopy = nullptr;
  BlitDllSpriteDrawTextFn SpriteDrawText = nullptr;
  BlitDllSpriteFillRectFn SpriteFillRect = nullptr;
  BlitDllDrawPointSurfaceFn DrawPointSurface = nullptr;
  BlitDllCurrentPrintExceptRectFn CurrentPrintExceptRect = nullptr;

  void Bind(HMODULE blitDll);
  // Draws a picture with (Print) or without (PrintOpaque) its colour key;
  // null records and missing entries draw nothing.
  void Print(SpriteRecord* record) const;
  void PrintOpaque(SpriteRecord* record) const;
  void Text(int x, int y, const char* text, COLORREF colour, int size) const;
};

// The screens' animated mouse cursor: "CommonCursor" (4 frames) and, over an
// active area, "PressCursor" (5 frames), one frame step per 200 ms.
class CScreenCursor {
 public:
  static constexpr DWORD kFrameMs = 200;

  void Load(const ScreenGraphics& graphics);
  void Release();
  // Draws the current frame at the cursor position and steps the animation.
  void Draw(bool press);
  int Frame() const { return frame_; }

  ~CScreenCursor() { Release(); }

 private:
  const ScreenGraphics* graphics_ = nullptr;
  std::vector<std::unique_ptr<SpriteRecord>> common_;
  std::vector<std::unique_ptr<SpriteRecord>> press_;
  int frame_ = 0;
  DWORD lastStep_ = 0;
};

class CScreen {
 public:
  CScreen() = default;
  virtual ~CScreen();
  CScreen(const CScreen&) = delete;
  CScreen& operator=(const CScreen&) = delete;

  // Called by the module once after construction: binds the libraries,
  // readies the message box and the cursor, clears the left edge of the
  // context's excluded rectangle, then runs Initialize.
  void Start(HWND mainWindow, SharedGameContext* context);

  // One frame: the screen, then the box (if shown), then the cursor.
  int DoPlay();
  // The common handling of the main window's messages.
  void OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual void OnProtocol(const BYTE* frame) {}

 protected:
  // ---- What a screen overrides ----
  // Sprites, controls and first frames.
  virtual void Initialize() {}
  // Updates and draws the screen (before the box and the cursor).
  virtual void Play() = 0;
  // Mouse pattern: hover from the position, press (pressed look, sound),
  // release (acts on the hover).
  virtual void OnMouseMove(POINT point) {}
  virtual void OnLButtonDown(POINT point) {}
  virtual void OnLButtonUp(POINT point) {}
  // A button of the message box was clicked (1 OK, 2 Cancel); hides the box.
  virtual void OnDialogClick(BYTE button) { box_.Hide(); }
  // Clears hover and press state while the box is shown.
  virtual void ClearHover() {}
  // Whether a screen button is pressed now (the box draws pressed buttons then).
  virtual bool IsPressed() const { return false; }
  // The cursor is over an active area (PressCursor).
  virtual bool IsCursorOverActiveArea() const { return false; }
  // The screen's cursor stays away (over an edit line that shows the caret).
  virtual bool IsCursorHidden() const { return false; }
  // Every other message (keys, edit keys, ...).
  virtual void OnOtherMessage(UINT msg, WPARAM wParam, LPARAM lParam) {}

  // ---- Services ----
  // Writes the next screen id and sends WM_PLUGIN_DESTROY: the object is
  // deleted once the current call from the host returns, so the caller only
  // returns afterwards.
  void Leave(ScreenId next, WPARAM wParam = 0, LPARAM lParam = 0);
  // The same, posted: the screen stays active until the message is handled.
  void LeaveLater(ScreenId next, WPARAM wParam = 0, LPARAM lParam = 0);
  // Builds the frame (0xF1, length, id, payload, 0xF2) in the screen's
  // buffer and sends it to the game server; false when it does not fit.
  bool SendFrame(BYTE id, const BYTE* payload, int payloadLength);
  // Queues an interface sound, played by the host at the end of the frame.
  void PlaySound(int soundId);
  // Text `id` of the main program's string table (empty when it has none).
  static std::string MainString(UINT id);

  HWND mainWindow_ = nullptr;
  SharedGameContext* context_ = nullptr;
  ScreenGraphics gfx_;
  CDialogBox box_;
  CScreenCursor cursor_;
  BYTE frame_[256] = {};

 private:
  SoundMDllPlaySettingFn playSetting_ = nullptr;
  // The position the screens' sounds are queued at.
  std::int32_t playBlock_[2] = {0, 0};
};

// The one screen object of a library and the five exports' behaviour.
class CScreenModule {
 public:
  using Factory = std::unique_ptr<CScreen> (*)();

  // `notReleasedText`: the box shown when the screen is initialised twice
  // without a destroy (null: none).
  CScreenModule(Factory factory, const char* notReleasedText)
      : factory_(factory), notReleasedText_(notReleasedText) {}

  int Initialize(HWND mainWindow, SharedGameContext* context);
  int Destroy();
  int GetProtocol(const BYTE* frame);
  int DoPlay();
  int GetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  CScreen* Screen() const { return screen_.get(); }

 private:
  // Runs `call` on the screen; a screen destroyed during it (it left) is
  // deleted once the outermost call returns.
  template <class Call>
  int Dispatch(Call call);

  Factory factory_;
  const char* notReleasedText_;
  std::unique_ptr<CScreen> screen_;
  std::vector<std::unique_ptr<CScreen>> leaving_;
  int depth_ = 0;
};

template <class T>
std::unique_ptr<CScreen> Make() {
  return std::make_unique<T>();
}

}  // namespace screenkit

// The five exports of a screen library, forwarding to `module`.
#define SCREEN_PLUGIN_EXPORTS(module)                                                            \
  PLUGIN_EXPORT int DllInitialize(HWND mainWindow, SharedGameContext* context) {                 \
    return (module).Initialize(mainWindow, context);                                             \
  }                                                                                              \
  PLUGIN_EXPORT int DllDestroy() { return (module).Destroy(); }                                  \
  PLUGIN_EXPORT int DllGetProtocol(const BYTE* frame) { return (module).GetProtocol(frame); }    \
  PLUGIN_EXPORT int DllDoPlay() { return (module).DoPlay(); }                                    \
  PLUGIN_EXPORT int DllGetWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {                \
    return (module).GetWindowMessage(msg, wParam, lParam);                                       \
  }                                                                                              \
  static_assert(std::is_same_v<decltype(&DllInitialize), ScreenDllInitializeFn> &&               \
                    std::is_same_v<decltype(&DllDestroy), ScreenDllDestroyFn> &&                 \
                    std::is_same_v<decltype(&DllGetProtocol), ScreenDllGetProtocolFn> &&         \
                    std::is_same_v<decltype(&DllDoPlay), ScreenDllDoPlayFn> &&                   \
                    std::is_same_v<decltype(&DllGetWindowMessage), ScreenDllGetWindowMessageFn>, \
                "screen exports must have the entry types")
