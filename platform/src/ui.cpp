// The real window: SDL video, drawing the composed picture (composition.cpp)
// letterboxed, and SDL's events turned into input for the translation path of
// input.cpp (keys through key_table.cpp). Headless runs open no window; the
// picture is still composed.
#include <SDL.h>
#include <SDL_syswm.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>  // also the clocks: <chrono> itself does not build with the CP949 execution charset
#include <utility>

#include "platform/testing.h"
#include "key_table.h"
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
  display::Image picture;  // composed with controls over it; reused from frame to frame
  // What the texture holds, row for row, so that only rows that changed are
  // uploaded and an unchanged picture is not presented again.
  display::Image shown;
  bool repaint = true;  // the window must be drawn even if the picture is unchanged
  std::uint64_t presents = 0;
  // When a sleep of the loop's thread last served the window's events.
  std::chrono::steady_clock::time_point served;
};

Video& TheVideo() {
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
  // SDL's offscreen driver (tests of the window) needs no display.
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  if (!offscreen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return false;
  // Ctrl+C and SIGTERM are the loop's (HandleEndSignals), not quit events.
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

// ---- Events ---------------------------------------------------------------------------

// Window coordinates to picture pixels; a point on the black bars is ignored,
// unless `clamp` asks for the nearest picture pixel (a button released there
// must still end its press).
bool ToPicture(int x, int y, bool clamp, POINT* out) {
  int pictureW = 0, pictureH = 0, windowW = 0, windowH = 0;
  detail::LogicalSize(&pictureW, &pictureH);
  SDL_GetWindowSize(TheVideo().window, &windowW, &windowH);
  if (clamp) {
    RECT shown = detail::FitPicture(pictureW, pictureH, windowW, windowH);
    x = std::clamp(x, shown.left, std::max(shown.left, shown.right - 1));
    y = std::clamp(y, shown.top, std::max(shown.top, shown.bottom - 1));
  }
  return detail::WindowToPicture(pictureW, pictureH, windowW, windowH, x, y, out);
}

// The window is drawn again, whether or not the picture changed.
void AskRedraw() {
  TheVideo().repaint = true;
  detail::ScreenChanged();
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
    case SDL_WINDOWEVENT_CLOSE: detail::AskToClose(); break;
    default:
      // Exposed, resized, shown: draw again.
      AskRedraw();
      break;
  }
}

void Translate(const SDL_Event& e) {
  POINT p{};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (int vk = detail::VirtualKeyOf(e.key.keysym.sym)) {
        detail::DeliverKey(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0, (e.key.keysym.mod & KMOD_ALT) != 0);
      }
      break;
    case SDL_TEXTINPUT: detail::DeliverText(e.text.text); break;
    case SDL_TEXTEDITING: detail::SetEditComposition(GetFocus(), e.edit.text); break;
    case SDL_MOUSEMOTION:
      if (ToPicture(e.motion.x, e.motion.y, false, &p)) detail::DeliverMouseMove(p);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int vk = detail::VirtualButtonOf(e.button.button);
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
    case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
    default: break;
  }
}

// SDL's event filter: takes out the window events that only ask for the
// window to be drawn again, and keeps every other event queued, in order.
int TakeRedrawEvent(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 1;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: AskRedraw(); return 0;
    default: return 1;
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
  Video& v = TheVideo();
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
  v.repaint = true;
  detail::ScreenChanged();
  return v.renderer != nullptr;
}

// A windowed picture that changes its size takes the window along, centred
// again on the desktop (the server dialog and the game differ in size).
void FollowPictureSize() {
  Video& v = TheVideo();
  int width = 0, height = 0;
  detail::LogicalSize(&width, &height);
  if (width == v.pictureWidth && height == v.pictureHeight) return;
  v.pictureWidth = width;
  v.pictureHeight = height;
  v.repaint = true;
  if (!FullScreenFlag() && width > 0 && height > 0) {
    SDL_SetWindowSize(v.window, width, height);
    SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

// The main window's text, else the program's title (the server dialog comes
// before the main window): a window manager shows no window without a name.
void UpdateTitle() {
  HWND main = GetMainWindow();
  const Application* app = Application::Current();
  std::string title = Cp949ToUtf8(main ? main->text : std::string(app ? app->Title() : ""));
  if (title == TheVideo().title) return;
  TheVideo().title = title;
  SDL_SetWindowTitle(TheVideo().window, title.c_str());
}

// Typed text is asked from the input method while an edit that takes it has the focus.
void UpdateTextInput() {
  Video& v = TheVideo();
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

// Copies into `shown` the rows `top` to `bottom` (excluded) of the picture
// (`pitch` pixels a row) that differ from it, and widens [first, end) to the
// changed rows. Rows are compared as they are, top byte included (the
// texture ignores it: a row that differs only there is uploaded needlessly,
// never missed).
void TakeChangedRows(const std::uint32_t* picture, int pitch, int top, int bottom, display::Image& shown,
                     int* first, int* end) {
  const std::size_t rowBytes = static_cast<std::size_t>(shown.width) * sizeof(std::uint32_t);
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* row = picture + static_cast<std::size_t>(y) * pitch;
    std::uint32_t* kept = shown.pixels.data() + static_cast<std::size_t>(y) * shown.width;
    if (std::memcmp(row, kept, rowBytes) == 0) continue;
    std::memcpy(kept, row, rowBytes);
    *first = std::min(*first, y);
    *end = std::max(*end, y + 1);
  }
}

void Draw() {
  Video& v = TheVideo();
  int width = 0, height = 0;
  detail::LogicalSize(&width, &height);
  if (width <= 0 || height <= 0) return;
  if (!v.texture || v.textureWidth != width || v.textureHeight != height) {
    if (v.texture) SDL_DestroyTexture(v.texture);
    v.texture =
        SDL_CreateTexture(v.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    v.textureWidth = width;
    v.textureHeight = height;
    if (!v.texture) return;
    // A new texture holds nothing yet: every row is uploaded.
    v.shown.width = width;
    v.shown.height = height;
    v.shown.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    SDL_UpdateTexture(v.texture, nullptr, v.shown.pixels.data(), width * 4);
    v.repaint = true;
  }
  // The picture: the presented frame as it is in the rows that nothing is
  // drawn over (the texture's format ignores the top byte), composed in the
  // others; composed whole when the frame is not of the picture's size.
  const display::Image& frame = detail::KeptFrame();
  int composedTop = 0, composedBottom = height;
  if (frame.width == width && frame.height == height) {
    const RECT over = detail::OverlayBounds();
    composedTop = detail::IsEmpty(over) ? 0 : std::clamp(static_cast<int>(over.top), 0, height);
    composedBottom =
        detail::IsEmpty(over) ? 0 : std::clamp(static_cast<int>(over.bottom), composedTop, height);
  }
  if (composedTop < composedBottom) {
    v.picture.width = width;
    v.picture.height = height;
    v.picture.pixels.resize(static_cast<std::size_t>(width) * height);
    detail::ComposeInto(v.picture.pixels.data(), width, height, composedTop, composedBottom);
  }
  int first = height, end = 0;
  TakeChangedRows(frame.pixels.data(), detail::KeptFramePitch(), 0, composedTop, v.shown, &first, &end);
  TakeChangedRows(v.picture.pixels.data(), width, composedTop, composedBottom, v.shown, &first, &end);
  TakeChangedRows(frame.pixels.data(), detail::KeptFramePitch(), composedBottom, height, v.shown, &first,
                  &end);
  if (first < end) {
    const SDL_Rect rows{0, first, width, end - first};
    SDL_UpdateTexture(v.texture, &rows, v.shown.pixels.data() + static_cast<std::size_t>(first) * width,
                      width * 4);
  } else if (!v.repaint) {
    return;  // the window already shows this picture
  }
  v.repaint = false;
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
  ++v.presents;
}

}  // namespace

bool IsHeadless() {
  static const bool headless = !StartVideo();
  return headless;
}

HeadlessLimits GetHeadlessLimits() {
  HeadlessLimits limits;
  if (const char* seconds = std::getenv("TERVALUNE_HEADLESS_SECONDS")) {
    limits.seconds = static_cast<DWORD>(std::atoi(seconds));
  }
  if (const char* frames = std::getenv("TERVALUNE_HEADLESS_FRAMES")) {
    limits.frames = std::strtol(frames, nullptr, 10);
  }
  return limits;
}

namespace detail {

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

bool UiCloseWaiting() {
  if (IsHeadless() || !TheVideo().window) return false;
  SDL_PumpEvents();
  SDL_Event events[64];
  const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

int UiEventFd() {
  if (IsHeadless() || !TheVideo().window) return -1;
  // Events already read from the connection would not wake poll(): then the
  // loop comes back soon instead.
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return -1;
  return TheVideo().eventFd;
}

void UiRender() {
  if (IsHeadless() || !EnsureWindow()) return;
  FollowPictureSize();
  UpdateTitle();
  UpdateTextInput();
  if (TakeScreenChanged()) Draw();
}

void UiShowPresent() {
  if (OnUiThread()) UiRender();
  else WakeLoop();
}

bool UiSleep(DWORD ms) {
  Video& v = TheVideo();
  if (IsHeadless() || !v.window || !OnUiThread()) return false;
  using std::chrono::milliseconds;
  using std::chrono::steady_clock;
  // Sleeps of a millisecond come in runs: the display's events are read at
  // most every 10 ms, or when the display has more.
  constexpr milliseconds kServeEvery{10};
  const steady_clock::time_point end = steady_clock::now() + milliseconds(ms);
  bool serve = steady_clock::now() - v.served >= kServeEvery;
  for (;;) {
    if (serve) {
      v.served = steady_clock::now();
      SDL_PumpEvents();
      SDL_FilterEvents(&TakeRedrawEvent, nullptr);
      UiRender();
    }
    const auto left = std::chrono::duration_cast<milliseconds>(end - steady_clock::now()).count();
    if (left <= 0) return true;
    if (v.eventFd >= 0) {
      pollfd display{v.eventFd, POLLIN, 0};
      serve = poll(&display, 1, static_cast<int>(left)) > 0;
    } else {
      std::this_thread::sleep_for(std::min(milliseconds(left), kServeEvery));
      serve = true;
    }
  }
}

void UiModeChanged() {
  // The size follows on the next render (FollowPictureSize).
  if (!IsHeadless() && TheVideo().window) {
    SDL_SetWindowFullscreen(TheVideo().window, FullScreenFlag());
    TheVideo().repaint = true;
  }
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
display::Image WindowPicture() {
  Video& v = TheVideo();
  display::Image picture;
  if (IsHeadless() || !v.renderer || !v.texture) return picture;
  // The texture drawn once more, unscaled at the window's corner, and read
  // back before anything is presented.
  picture.width = v.textureWidth;
  picture.height = v.textureHeight;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  const SDL_Rect all{0, 0, picture.width, picture.height};
  SDL_RenderClear(v.renderer);
  SDL_RenderCopy(v.renderer, v.texture, nullptr, &all);
  if (SDL_RenderReadPixels(v.renderer, &all, SDL_PIXELFORMAT_RGB888, picture.pixels.data(),
                           picture.width * 4) != 0)
    return display::Image();
  for (std::uint32_t& p : picture.pixels) p &= 0x00FFFFFFu;
  return picture;
}
std::uint64_t WindowPresentCount() { return TheVideo().presents; }
bool PushTextEditingEvent(const std::string& utf8) { return detail::PushTextEvent(SDL_TEXTEDITING, utf8); }
bool PushTextInputEvent(const std::string& utf8) { return detail::PushTextEvent(SDL_TEXTINPUT, utf8); }
bool PushWindowEvent(WindowEvent event) {
  if (IsHeadless() || !TheVideo().window) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(TheVideo().window);
  e.window.event = event == WindowEvent::kUncovered ? SDL_WINDOWEVENT_EXPOSED : SDL_WINDOWEVENT_CLOSE;
  return SDL_PushEvent(&e) == 1;
}
}  // namespace test
}  // namespace plat
