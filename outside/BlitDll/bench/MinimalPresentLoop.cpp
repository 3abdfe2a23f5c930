// The least an SDL 2 program does to show an 800x600 game picture every
// 34 ms, the way the platform's window does it: a streaming XRGB texture
// updated from memory, the renderer cleared, the texture copied and
// presented, the same window and renderer flags. The picture does not change
// (a game standing still presents the same frame), but it is uploaded and
// presented every time. Events are drained between frames; the program sleeps
// until the next frame is due. tests/outside/field_idle.sh runs it beside the
// real program and compares the processor time and memory of both:
//   build-dir/tests/outside/outside_minimal_present [seconds]
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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

}  // namespace

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? std::atol(argv[1]) : 10;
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
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      renderer == nullptr
          ? nullptr
          : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (texture == nullptr) {
    std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::fprintf(stderr, "minimal present loop: video %s, renderer %s\n", SDL_GetCurrentVideoDriver(),
               info.name);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

  const std::vector<std::uint32_t> picture = MakePicture();
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  const long frames = seconds * 1000 / kFrameMs;
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) frame = frames;
    }
    SDL_UpdateTexture(texture, nullptr, picture.data(), kWidth * 4);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const SDL_Rect target{(outW - kWidth) / 2, (outH - kHeight) / 2, kWidth, kHeight};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    AddMs(due, kFrameMs);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) != 0) {
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
