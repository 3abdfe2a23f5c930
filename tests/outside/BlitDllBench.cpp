// Speed of the graphics library through its real exports, headless:
// colour-keyed 64x64 blits, the chat text, and a 1024x768 reference frame
// (map tiles, 1,000 keyed sprites, 10 lines of Korean text, present), with
// the camera moving three pixels right and two down a frame as in play (the
// measure), and still (the library then starts each frame from the picture
// it kept of the frames before).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BuildPaths.h"
#include "ChatLines.h"
#include "platform/system.h"

namespace {

// Wall time in milliseconds (<chrono> does not build with the CP949 execution charset).
double NowMs() {
  std::timespec ts;
  std::timespec_get(&ts, TIME_UTC);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Api {
  BlitDllInitBaseDirect2DFn init;
  BlitDllBitToSurfaceGxBmpFn upload;
  BlitDllPreviousPrintSpriteFn print;
  BlitDllClearPreviousAllFn clear;
  BlitDllDrawTextFn text;
  BlitDllCurrentPrintAllFn present;
};

struct Picture {
  std::vector<BYTE> pixels;
  SpriteRecord record;
};

// A disc of 8-bit pixels on transparent ground (about 78% opaque), or a full square.
Picture MakePicture(int size, bool disc, BYTE index) {
  Picture p{std::vector<BYTE>(static_cast<std::size_t>(size) * size, 0), {}};
  const int r = size / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (!disc || (x - r) * (x - r) + (y - r) * (y - r) < r * r)
        p.pixels[static_cast<std::size_t>(y) * size + x] = static_cast<BYTE>(index + (x + y) % 8);
  const DWORD header[10] = {40, static_cast<DWORD>(size), static_cast<DWORD>(size), 1u | (8u << 16)};
  p.record.Init("", header, p.pixels.data());
  return p;
}

Api& Library() {
  static Api api = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(build_paths::kGameDir);
    HMODULE m = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    if (m == nullptr) std::abort();
    Api a{BIND_EXPORT(m, BlitDllInitBaseDirect2D),
          BIND_EXPORT(m, BlitDllBitToSurfaceGxBmp),
          BIND_EXPORT(m, BlitDllPreviousPrintSprite),
          BIND_EXPORT(m, BlitDllClearPreviousAll),
          BIND_EXPORT(m, BlitDllDrawText),
          BIND_EXPORT(m, BlitDllCurrentPrintAll)};
    a.init(kWidth, kHeight, RECT{0, 0, kWidth, kHeight});
    return a;
  }();
  return api;
}

void KeyedBlit64(benchmark::State& state) {
  Api& api = Library();
  Picture sprite = MakePicture(64, true, 16);
  api.upload(&sprite.record, 1);
  int i = 0;
  for (auto _ : state) {
    sprite.record.SetPosition((i * 67) % (kWidth - 64), (i * 29) % (kHeight - 64));
    api.print(&sprite.record, 0);
    ++i;
  }
  state.counters["pixels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 64 * 64, benchmark::Counter::kIsRate);
}
BENCHMARK(KeyedBlit64);

using outside_bench::kChatLines;

void DrawChat(Api& api) {
  for (int line = 0; line < 10; ++line) api.text(8, 600 + 13 * line, kChatLines[line], 0x64FF64, 1, 0);
}

void ChatPanelText(benchmark::State& state) {
  Api& api = Library();
  DrawChat(api);  // glyphs are cached after the first frame
  for (auto _ : state) DrawChat(api);
}
BENCHMARK(ChatPanelText);

// 1,000 frames composed and presented; reports the percentiles in ms.
void ReferenceFrame(benchmark::State& state, bool moving) {
  Api& api = Library();
  std::vector<Picture> tiles;
  for (int t = 0; t < 4; ++t) tiles.push_back(MakePicture(32, false, static_cast<BYTE>(32 + 16 * t)));
  std::vector<Picture> sprites;
  for (int s = 0; s < 16; ++s) sprites.push_back(MakePicture(64, true, static_cast<BYTE>(100 + 8 * s)));
  for (Picture& p : tiles) api.upload(&p.record, 2);
  for (Picture& p : sprites) api.upload(&p.record, 1);
  std::mt19937 random(7);
  std::vector<POINT> places(1000);
  for (POINT& p : places)
    p = {static_cast<int>(random() % (kWidth + 64)), static_cast<int>(random() % (kHeight + 64))};

  int n = 0;
  auto frame = [&] {
    const POINT camera = moving ? POINT{3 * n, 2 * n} : POINT{0, 0};
    ++n;
    api.clear();
    for (int ty = camera.y / 32; ty * 32 - camera.y < kHeight; ++ty)
      for (int tx = camera.x / 32; tx * 32 - camera.x < kWidth; ++tx) {
        SpriteRecord& tile = tiles[static_cast<std::size_t>(tx + ty) % tiles.size()].record;
        tile.SetPosition(tx * 32 - camera.x, ty * 32 - camera.y);
        api.print(&tile, 0);
      }
    // Sprites leaving one edge come back at the other.
    auto wrap = [](int v, int size) { return ((v % size) + size) % size - 64; };
    for (std::size_t i = 0; i < places.size(); ++i) {
      SpriteRecord& sprite = sprites[i % sprites.size()].record;
      sprite.SetPosition(wrap(places[i].x - camera.x, kWidth + 64),
                         wrap(places[i].y - camera.y, kHeight + 64));
      api.print(&sprite, 0);
    }
    DrawChat(api);
    api.present();
  };

  for (auto _ : state) {
    frame();  // warm-up: glyph cache, page faults
    std::vector<double> ms;
    for (int n = 0; n < 1000; ++n) {
      const double start = NowMs();
      frame();
      ms.push_back(NowMs() - start);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[499];
    state.counters["p99_ms"] = ms[989];
    state.counters["max_ms"] = ms.back();
  }
}
BENCHMARK_CAPTURE(ReferenceFrame, moving_camera, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReferenceFrame, camera_still, false)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
