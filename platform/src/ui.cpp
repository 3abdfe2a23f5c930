// The real window: SDL video, the composition of the picture, drawing it
// letterboxed, and SDL's events turned into input for the translation path of
// input.cpp. Headless runs open no window; the picture is still composed.
#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/testing.h"
#include "letterbox.h"
#include "screen.h"

namespace plat {
namespace {

struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  std::string title;
  HWND textInputFor = nullptr;  // the edit that typed text goes to, if any
  int eventFd = -1;
  int pictureWidth = 0;  // the picture size the window was last sized for
  int pictureHeight = 0;
  display::Image picture;  // kept: its pixels are reused from frame to frame
};

Video& V() {
  static Video video;
  return video;
}

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

bool StartVideo() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return false;
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
  // Ctrl+C ends the program as usual instead of becoming a quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "platform: no video (%s), running headless\n", SDL_GetError());
    return false;
  }
  // Typed text is asked for only while an edit has the focus.
  SDL_StopTextInput();
  return true;
}

// ---- Composition ----------------------------------------------------------------------

RECT ClientOnScreen(HWND hwnd) {
  RECT origin = detail::ClientOriginRect(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  return RECT{origin.left, origin.top, origin.left + client.right, origin.top + client.bottom};
}

void PaintChildren(HWND parent, const detail::Canvas& canvas);

void PaintTree(HWND hwnd, const detail::Canvas& canvas) {
  if (!(hwnd->style & WS_VISIBLE)) return;
  RECT r = detail::ScreenRect(hwnd);
  if (detail::IsEmpty(r)) return;
  detail::Canvas inside = detail::ClipTo(canvas, r);
  detail::PaintControl(hwnd, inside);
  PaintChildren(hwnd, inside);
}

void PaintChildren(HWND parent, const detail::Canvas& canvas) {
  detail::Canvas client = detail::ClipTo(canvas, ClientOnScreen(parent));
  for (HWND child : parent->children) PaintTree(child, client);
}

// A dialog or message box: a frame, a caption bar with its text and a grey client.
void PaintDialog(HWND dialog, const detail::Canvas& canvas) {
  using namespace detail;
  RECT r = ScreenRect(dialog);
  if (IsEmpty(r)) return;
  Canvas inside = ClipTo(canvas, r);
  FillRect(inside, r, kFace);
  FrameRect(inside, r, kDarkShadow, 1);
  const RECT& nc = dialog->ncInsets;
  RECT caption{r.left + nc.left, r.top + nc.left, r.right - nc.right, r.top + nc.top - 1};
  if (!IsEmpty(caption)) {
    FillRect(inside, caption, kHighlight);
    PlatFont font = FontOf(dialog);
    font.bold = true;
    Canvas bar = ClipTo(inside, caption);
    int y = caption.top + (caption.bottom - caption.top - LineHeight(font)) / 2;
    DrawText(bar, caption.left + 4, y, dialog->text, kHighlightText, font);
  }
  PaintChildren(dialog, inside);
}

// ---- Events ---------------------------------------------------------------------------

int VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG1): return VK_HANGUL;
    case SDL_SCANCODE_TO_KEYCODE(SDL_SCANCODE_LANG2): return VK_HANJA;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PRINTSCREEN: return VK_SNAPSHOT;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

int VirtualButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
  }
}

// Window coordinates to picture pixels; a point on the black bars is ignored,
// unless `clamp` asks for the nearest picture pixel (a button released there
// must still end its press).
bool ToPicture(int x, int y, bool clamp, POINT* out) {
  int pictureW = 0, pictureH = 0, windowW = 0, windowH = 0;
  detail::LogicalSize(&pictureW, &pictureH);
  SDL_GetWindowSize(V().window, &windowW, &windowH);
  if (clamp) {
    RECT shown = detail::FitPicture(pictureW, pictureH, windowW, windowH);
    x = std::clamp(x, shown.left, std::max(shown.left, shown.right - 1));
    y = std::clamp(y, shown.top, std::max(shown.top, shown.bottom - 1));
  }
  return detail::WindowToPicture(pictureW, pictureH, windowW, windowH, x, y, out);
}

void OnWindowEvent(const SDL_WindowEvent& e) {
  HWND main = GetMainWindow();
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (main) PostMessage(main, WM_ACTIVATE, WA_ACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released elsewhere are never reported: forget them now.
      detail::ReleaseAllKeys();
      if (main) PostMessage(main, WM_ACTIVATE, WA_INACTIVE, 0);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (main) {
        PostMessage(main, WM_CLOSE, 0, 0);
      } else if (HWND modal = detail::CurrentModalWindow()) {
        PostMessage(modal, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      }
      break;
    default:
      // Exposed, resized, shown: draw again.
      detail::ScreenChanged();
      break;
  }
}

void Translate(const SDL_Event& e) {
  POINT p{};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (int vk = VirtualKeyOf(e.key.keysym.sym)) {
        detail::DeliverKey(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0, (e.key.keysym.mod & KMOD_ALT) != 0);
      }
      break;
    case SDL_TEXTINPUT:
      detail::DeliverText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      detail::SetEditComposition(GetFocus(), e.edit.text);
      break;
    case SDL_MOUSEMOTION:
      if (ToPicture(e.motion.x, e.motion.y, false, &p)) detail::DeliverMouseMove(p);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int vk = VirtualButtonOf(e.button.button);
      if (vk && ToPicture(e.button.x, e.button.y, !down, &p)) detail::DeliverMouseButton(vk, down, p);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (ToPicture(x, y, false, &p)) detail::DeliverMouseWheel(notches, p);
      break;
    }
    case SDL_WINDOWEVENT:
      OnWindowEvent(e.window);
      break;
    default:
      break;
  }
}

// ---- The window -----------------------------------------------------------------------

bool AnyTopLevelShown() {
  for (HWND top : detail::TopLevelWindows()) {
    if (top->style & WS_VISIBLE) return true;
  }
  return false;
}

Uint32 FullScreenFlag() {
  bool fullScreen = false;
  display::GetMode(nullptr, nullptr, &fullScreen);
  return fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
}

int ConnectionFd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    return ConnectionNumber(info.info.x11.display);
  }
#endif
  return -1;
}

// Opens the window once something is to be shown: a top-level window or a display mode.
bool EnsureWindow() {
  Video& v = V();
  if (v.window) return true;
  int modeW = 0, modeH = 0;
  display::GetMode(&modeW, &modeH, nullptr);
  if (modeW <= 0 && !AnyTopLevelShown()) return false;
  int width = 0, height = 0;
  detail::LogicalSize(&width, &height);
  if (width <= 0 || height <= 0) return false;
  v.window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | FullScreenFlag());
  if (!v.window) {
    std::fprintf(stderr, "platform: cannot open the window: %s\n", SDL_GetError());
    return false;
  }
  v.renderer = SDL_CreateRenderer(v.window, -1, 0);
  if (!v.renderer) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
  v.eventFd = ConnectionFd(v.window);
  detail::ScreenChanged();
  return v.renderer != nullptr;
}

// A windowed picture that changes its size takes the window along, centred
// again on the desktop (the server dialog and the game differ in size).
void FollowPictureSize() {
  Video& v = V();
  int width = 0, height = 0;
  detail::LogicalSize(&width, &height);
  if (width == v.pictureWidth && height == v.pictureHeight) return;
  v.pictureWidth = width;
  v.pictureHeight = height;
  if (!FullScreenFlag() && width > 0 && height > 0) {
    SDL_SetWindowSize(v.window, width, height);
    SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void UpdateTitle() {
  HWND main = GetMainWindow();
  std::string title = Cp949ToUtf8(main ? main->text : std::string());
  if (title == V().title) return;
  V().title = title;
  SDL_SetWindowTitle(V().window, title.c_str());
}

// Typed text is asked from the input method while an edit that takes it has the focus.
void UpdateTextInput() {
  Video& v = V();
  HWND focus = GetFocus();
  HWND edit = detail::TakesTextInput(focus) ? focus : nullptr;
  if (edit == v.textInputFor) return;
  v.textInputFor = edit;
  if (!edit) {
    SDL_StopTextInput();
    return;
  }
  // The input method's candidate window goes next to the edit.
  int pictureW = 0, pictureH = 0, windowW = 0, windowH = 0;
  detail::LogicalSize(&pictureW, &pictureH);
  SDL_GetWindowSize(v.window, &windowW, &windowH);
  RECT shown = detail::FitPicture(pictureW, pictureH, windowW, windowH);
  RECT r = detail::ScreenRect(edit);
  if (pictureW > 0 && pictureH > 0) {
    int scaledW = shown.right - shown.left, scaledH = shown.bottom - shown.top;
    SDL_Rect area{shown.left + r.left * scaledW / pictureW, shown.top + r.top * scaledH / pictureH,
                  (r.right - r.left) * scaledW / pictureW, (r.bottom - r.top) * scaledH / pictureH};
    SDL_SetTextInputRect(&area);
  }
  SDL_StartTextInput();
}

// Whether controls or dialogs are drawn over the presented frame.
bool AnythingOver() {
  HWND main = GetMainWindow();
  if (main && (main->style & WS_VISIBLE)) {
    for (HWND child : main->children)
      if (child->style & WS_VISIBLE) return true;
  }
  for (HWND top : detail::TopLevelWindows())
    if (top->isDialog && (top->style & WS_VISIBLE)) return true;
  return false;
}

void Draw() {
  Video& v = V();
  int width = 0, height = 0;
  detail::LogicalSize(&width, &height);
  if (width <= 0 || height <= 0) return;
  if (!v.texture || v.textureWidth != width || v.textureHeight != height) {
    if (v.texture) SDL_DestroyTexture(v.texture);
    v.texture = SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    v.textureWidth = width;
    v.textureHeight = height;
    if (!v.texture) return;
  }
  const display::Image& frame = detail::KeptFrame();
  if (!AnythingOver() && frame.width == width && frame.height == height) {
    // Nothing drawn over the frame: the texture takes it as presented (its
    // format ignores the top byte).
    SDL_UpdateTexture(v.texture, nullptr, frame.pixels.data(), detail::KeptFramePitch() * 4);
  } else {
    // The picture is composed where the texture takes it.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(v.texture, nullptr, &pixels, &pitch) != 0) return;
    if (pitch == width * 4) {
      detail::ComposeInto(static_cast<std::uint32_t*>(pixels), width, height);
    } else {
      detail::Compose(&v.picture);
      for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<BYTE*>(pixels) + static_cast<std::size_t>(y) * pitch,
                    v.picture.pixels.data() + static_cast<std::size_t>(y) * width, width * 4u);
    }
    SDL_UnlockTexture(v.texture);
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(v.renderer, &outW, &outH);
  RECT shown = detail::FitPicture(width, height, outW, outH);
  bool wholeScale = (shown.right - shown.left) % width == 0;
  SDL_SetTextureScaleMode(v.texture, wholeScale ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Rect target{shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
  SDL_SetRenderDrawColor(v.renderer, 0, 0, 0, 255);
  SDL_RenderClear(v.renderer);
  SDL_RenderCopy(v.renderer, v.texture, nullptr, &target);
  SDL_RenderPresent(v.renderer);
}

}  // namespace

bool IsHeadless() {
  static const bool headless = !StartVideo();
  return headless;
}

namespace detail {

void LogicalSize(int* width, int* height) {
  display::GetMode(width, height, nullptr);
  if (*width > 0 && *height > 0) return;
  auto extent = [&](HWND hwnd) {
    *width = hwnd->rect.right - hwnd->rect.left;
    *height = hwnd->rect.bottom - hwnd->rect.top;
    return *width > 0 && *height > 0;
  };
  if (HWND main = GetMainWindow(); main && extent(main)) return;
  for (HWND top : TopLevelWindows()) {
    // A dialog shown before anything else stands at the origin: its far corner is the size.
    if (top->isDialog && (top->style & WS_VISIBLE)) {
      *width = top->rect.right;
      *height = top->rect.bottom;
      if (*width > 0 && *height > 0) return;
    }
  }
  *width = KeptFrame().width;
  *height = KeptFrame().height;
}

void ComposeInto(std::uint32_t* pixels, int width, int height) {
  const display::Image& frame = KeptFrame();
  const int rows = std::min(frame.height, height);
  const int columns = std::min(frame.width, width);
  for (int y = 0; y < height; ++y) {
    std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
    int copied = 0;
    if (y < rows) {
      const std::uint32_t* src = frame.pixels.data() + static_cast<std::size_t>(y) * KeptFramePitch();
      // XRGB with the unused top byte zero, whatever the presented frame carried.
      std::transform(src, src + columns, row, [](std::uint32_t p) { return p & 0x00FFFFFFu; });
      copied = columns;
    }
    std::fill(row + copied, row + width, 0u);
  }

  Canvas canvas{pixels, width, height, RECT{0, 0, width, height}};
  HWND main = GetMainWindow();
  if (main && (main->style & WS_VISIBLE)) PaintChildren(main, canvas);
  for (HWND top : TopLevelWindows()) {
    if (top->isDialog && (top->style & WS_VISIBLE)) PaintDialog(top, canvas);
  }
}

void Compose(display::Image* out) {
  int width = 0, height = 0;
  LogicalSize(&width, &height);
  out->width = std::max(0, width);
  out->height = std::max(0, height);
  out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
  if (!out->pixels.empty()) ComposeInto(out->pixels.data(), out->width, out->height);
}

namespace {
bool PushTextEvent(Uint32 type, const std::string& utf8) {
  if (IsHeadless()) return false;
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTEDITING) SDL_strlcpy(e.edit.text, utf8.c_str(), sizeof e.edit.text);
  else SDL_strlcpy(e.text.text, utf8.c_str(), sizeof e.text.text);
  return SDL_PushEvent(&e) == 1;
}
}  // namespace

void UiPumpEvents() {
  if (IsHeadless()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(e);
}

int UiEventFd() {
  if (IsHeadless() || !V().window) return -1;
  // Events already read from the connection would not wake poll(): then the
  // loop comes back soon instead.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return -1;
  return V().eventFd;
}

void UiRender() {
  if (IsHeadless() || !EnsureWindow()) return;
  FollowPictureSize();
  UpdateTitle();
  UpdateTextInput();
  if (TakeScreenChanged()) Draw();
}

void UiModeChanged() {
  // The size follows on the next render (FollowPictureSize).
  if (!IsHeadless() && V().window) SDL_SetWindowFullscreen(V().window, FullScreenFlag());
}

void UiShowSystemCursor(bool show) {
  if (!IsHeadless()) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace detail

namespace display {

void GetDesktopMode(int* width, int* height, int* bitsPerPixel) {
  SDL_DisplayMode mode{};
  bool known = !IsHeadless() && SDL_GetDesktopDisplayMode(0, &mode) == 0;
  if (width) *width = known ? mode.w : 1024;
  if (height) *height = known ? mode.h : 768;
  if (bitsPerPixel) *bitsPerPixel = known ? SDL_BYTESPERPIXEL(mode.format) * 8 : 32;
}

}  // namespace display

namespace test {
bool PushTextEditingEvent(const std::string& utf8) { return detail::PushTextEvent(SDL_TEXTEDITING, utf8); }
bool PushTextInputEvent(const std::string& utf8) { return detail::PushTextEvent(SDL_TEXTINPUT, utf8); }
}  // namespace test
}  // namespace plat
