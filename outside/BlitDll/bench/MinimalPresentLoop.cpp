// The least an SDL 2 program does to show an 800x600 game picture the way the
// platform's window does it: a streaming XRGB texture updated from memory,
// the renderer cleared, the texture copied and presented, the same window and
// renderer flags. It wakes every 34 ms, the game's frame time, and drains its
// events. tests/outside/field_idle.sh runs it beside the real program and
// compares the processor time and memory of both:
//   build-dir/tests/outside/outside_minimal_present [seconds [follow <fifo>]]
// Without `follow`, every frame uploads the whole picture and presents it.
// With it, the program does the presenting work of another one: the lines
// that outside_present_tap.so, loaded into that program, writes to the FIFO
// (one a present: "p", then "x y w h" for each texture upload before it) are
// played back, each frame those that came since the last: the same
// rectangles uploaded, the same number of presents. SIGUSR1 makes it print
// on its standard error the presents and pixels played back so far.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr long kFrameMs = 34;

// A picture with some detail: colour bands and a grid.
std::vector<std::uint32_t> MakePicture() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t grid = (x % 32 == 0 || y % 32 == 0) ? 0x404040u : 0u;
      pixels[static_cast<std::size_t>(y) * kWidth + x] =
          ((x * 255 / kWidth) << 16 | (y * 255 / kHeight) << 8 | 0x60) ^ grid;
    }
  return pixels;
}

void AddMs(timespec& t, long ms) {
  t.tv_nsec += ms * 1000000L;
  t.tv_sec += t.tv_nsec / 1000000000L;
  t.tv_nsec %= 1000000000L;
}

volatile sig_atomic_t g_report = 0;
void AskReport(int) { g_report = 1; }

struct Screen {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  const std::vector<std::uint32_t>* picture = nullptr;

  void Upload(SDL_Rect r) {
    // Inside the picture: the other program's texture may have another size.
    const SDL_Rect all{0, 0, kWidth, kHeight};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&r, &all, &inside)) return;
    SDL_UpdateTexture(texture, &inside,
                      picture->data() + static_cast<std::size_t>(inside.y) * kWidth + inside.x, kWidth * 4);
  }

  void Present() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const SDL_Rect target{(outW - kWidth) / 2, (outH - kHeight) / 2, kWidth, kHeight};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
  }
};

// Plays back the presents that the other program reported.
struct Follower {
  int fd = -1;
  std::string pending;  // an unfinished line
  long long presents = 0, pixels = 0;

  void PlayNew(Screen& screen) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      std::istringstream line(pending.substr(start, end - start));
      std::string mark;
      if (!(line >> mark) || mark != "p") continue;
      SDL_Rect r;
      while (line >> r.x >> r.y >> r.w >> r.h) {
        screen.Upload(r);
        pixels += static_cast<long long>(r.w) * r.h;
      }
      screen.Present();
      ++presents;
    }
    pending.erase(0, start);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::atol(argv[1]) : 10;
  Follower follower;
  const bool follow = argc > 3 && std::strcmp(argv[2], "follow") == 0;
  if (follow) {
    // Opened before the other program starts writing; no writer yet is no error.
    follower.fd = open(argv[3], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (follower.fd < 0) {
      std::perror(argv[3]);
      return 1;
    }
  }
  signal(SIGUSR1, AskReport);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_StopTextInput();
  SDL_Window* window = SDL_CreateWindow("minimal present loop", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  Screen screen;
  screen.renderer = SDL_CreateRenderer(window, -1, 0);
  if (screen.renderer == nullptr) screen.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  screen.texture = screen.renderer == nullptr
                       ? nullptr
                       : SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (screen.texture == nullptr) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(screen.renderer, &info);
  std::fprintf(stderr, "minimal present loop: video %s, renderer %s\n", SDL_GetCurrentVideoDriver(),
               info.name);
  SDL_SetTextureScaleMode(screen.texture, SDL_ScaleModeNearest);

  const std::vector<std::uint32_t> picture = MakePicture();
  screen.picture = &picture;
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  const long frames = seconds * 1000 / kFrameMs;
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) frame = frames;
    }
    if (follow) {
      follower.PlayNew(screen);
    } else {
      screen.Upload({0, 0, kWidth, kHeight});
      screen.Present();
    }
    if (g_report) {
      g_report = 0;
      std::fprintf(stderr, "played back: %lld presents, %lld pixels\n", follower.presents, follower.pixels);
    }
    AddMs(due, kFrameMs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
    }
  }
  SDL_DestroyTexture(screen.texture);
  SDL_DestroyRenderer(screen.renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
