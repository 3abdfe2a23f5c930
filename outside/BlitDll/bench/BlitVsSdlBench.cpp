// The graphics library against SDL 2 drawing the same pictures at the same
// places, in one process. SDL gets its fastest form of each draw: sprites
// converted to the frame's format with a run-length encoded colour key
// (SDL_RLEACCEL, checked to be in use), text rendered once and blended from
// then on.
//
// Each round times one short block of each side, in alternating order, and
// gives the ratio SDL time / library time of that round (above 1: the library
// is faster): a busy machine slows both sides of a round alike. The output is
// the median ratio with its quartiles, and the median time of each side. The
// time is this thread's processor time. Not a test:
//   build-dir/tests/outside/outside_blitdll_vs_sdl [rounds [keyed|reference|battle]]
// (built by tests/outside/CMakeLists.txt)
//
// The scenes are drawn with the camera moving a few pixels a frame, as in
// play: the map, the sprites and the names over the robots move, the chat
// stays. That is the measure. The same scene with the camera still is
// reported beside it: there the library starts each frame from the picture
// it kept of the frames before, which play seldom allows.
//
// The library's frame has padded rows (see FramePitch in Library.cpp); SDL
// draws onto the surface SDL makes for the frame's format, whose rows of 4 KiB
// keep every row of a sprite in the same few cache sets. The keyed scene also
// reports SDL onto a surface with the library's row length, for comparison.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BuildPaths.h"
#include "ChatLines.h"
#include "platform/system.h"

namespace {

// Processor time of this thread in milliseconds: other processes of a busy
// machine do not count, though they still share its caches.
double NowMs() {
  std::timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr Uint32 kKey = 0xFF00FF;  // SDL's colour key: a colour no picture here uses

struct Api {
  BlitDllInitBaseDirect2DFn init;
  BlitDllBitToSurfaceGxBmpFn upload;
  BlitDllPreviousPrintSpriteFn print;
  BlitDllPreviousPrintPalettEffectFn effect;
  BlitDllClearPreviousAllFn clear;
  BlitDllDrawTextFn text;
  BlitDllCurrentPrintAllFn present;
};

Api LoadLibrary() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::filesystem::current_path(build_paths::kGameDir);
  HMODULE m = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
  if (m == nullptr) {
    std::fprintf(stderr, "cannot load the graphics library: %s\n", plat::GetLastErrorText().c_str());
    std::exit(1);
  }
  Api a{BIND_EXPORT(m, BlitDllInitBaseDirect2D),    BIND_EXPORT(m, BlitDllBitToSurfaceGxBmp),
        BIND_EXPORT(m, BlitDllPreviousPrintSprite), BIND_EXPORT(m, BlitDllPreviousPrintPalettEffect),
        BIND_EXPORT(m, BlitDllClearPreviousAll),    BIND_EXPORT(m, BlitDllDrawText),
        BIND_EXPORT(m, BlitDllCurrentPrintAll)};
  if (!a.init || !a.upload || !a.print || !a.effect || !a.clear || !a.text || !a.present) std::exit(1);
  a.init(kWidth, kHeight, RECT{0, 0, kWidth, kHeight});
  return a;
}

// The library's palette before a palette file is loaded (a 3-3-2 colour cube).
Uint32 PaletteRgb(int i) {
  return static_cast<Uint32>(((i >> 5) * 255 / 7) << 16 | ((((i >> 2) & 7) * 255 / 7) << 8) |
                             ((i & 3) * 255 / 3));
}
Uint32 Rgb565ToRgb(unsigned v) {
  const unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// One picture in both forms: the library's record and SDL's keyed surface.
struct Picture {
  std::vector<BYTE> pixels;
  SpriteRecord record;
  SDL_Surface* surface = nullptr;
  int width = 0, height = 0;
};

enum class Shape { Square, Disc, Ring };

bool Inside(Shape shape, int x, int y, int w, int h) {
  const double cx = (w - 1) / 2.0, cy = (h - 1) / 2.0;
  const double dx = (x - cx) / (w / 2.0), dy = (y - cy) / (h / 2.0);
  const double d = dx * dx + dy * dy;
  switch (shape) {
    case Shape::Square: return true;
    case Shape::Disc: return d < 1.0;
    case Shape::Ring: return d < 1.0 && d > 0.35;
  }
  return false;
}

// An 8-bit (palette) or 16-bit (RGB565) picture of `shape`; `rle` asks SDL
// for run-length encoding of its key.
Picture MakePicture(int w, int h, int bits, Shape shape, int seed, bool rle = true) {
  Picture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<std::size_t>(w) * h * (bits / 8), 0);
  p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<BYTE*>(p.surface->pixels) + y * p.surface->pitch);
    for (int x = 0; x < w; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      row[x] = kKey;
      if (!Inside(shape, x, y, w, h)) continue;
      if (bits == 8) {
        const BYTE index = static_cast<BYTE>(1 + (seed + x / 4 + y / 4) % 250);
        p.pixels[at] = index;
        row[x] = PaletteRgb(index);
      } else {
        const unsigned v = 0x0841u * static_cast<unsigned>(1 + (seed + x + y) % 30);
        p.pixels[2 * at] = v & 0xFF;
        p.pixels[2 * at + 1] = static_cast<BYTE>(v >> 8);
        row[x] = Rgb565ToRgb(v);
      }
    }
  }
  const DWORD header[10] = {40, static_cast<DWORD>(w), static_cast<DWORD>(h),
                            1u | (static_cast<DWORD>(bits) << 16)};
  p.record.Init("", header, p.pixels.data());
  SDL_SetColorKey(p.surface, SDL_TRUE, kKey);
  SDL_SetSurfaceRLE(p.surface, rle ? 1 : 0);
  return p;
}

struct Place {
  Picture* picture;
  int x, y;
};

struct Text {
  std::string cp949;
  int x, y;
  bool onMap = false;               // moves with the camera (a name over a robot)
  SDL_Surface* rendered = nullptr;  // SDL's form, drawn blended
};

// Both sides of one scene: the library's frame and SDL's. Places are on the
// map; a frame shows them from where the camera is.
struct Scene {
  std::vector<Picture>* tiles = nullptr;  // the map's ground: tiles of 32x32 pixels
  std::vector<Place> keyed;
  std::vector<Place> glows;  // additive effect
  std::vector<Text> texts;
};

// Where the camera is for the n-th frame of a side: still at the origin, or
// moving three pixels right and two down a frame.
struct Camera {
  bool moving = false;
  int frame = 0;
  POINT Next() {
    const int n = moving ? frame++ : 0;
    return {3 * n, 2 * n};
  }
};

// Where a place on the map shows: moved against the camera and wrapped round
// a band a sprite wider than the frame, so that as many sprites show in
// every frame (those leaving one edge come back at the other).
POINT OnScreen(int x, int y, POINT camera) {
  constexpr int kMargin = 64;
  auto wrap = [](int v, int size) { return ((v % size) + size) % size - kMargin; };
  return {wrap(x - camera.x + kMargin, kWidth + kMargin), wrap(y - camera.y + kMargin, kHeight + kMargin)};
}

// Calls draw(tile, x, y) for the tiles that cover the frame from `camera`.
template <class DrawFn>
void ForEachTile(std::vector<Picture>& tiles, POINT camera, DrawFn draw) {
  const int firstX = camera.x / 32, firstY = camera.y / 32;
  for (int ty = firstY; ty * 32 - camera.y < kHeight; ++ty)
    for (int tx = firstX; tx * 32 - camera.x < kWidth; ++tx)
      draw(tiles[static_cast<std::size_t>(tx + ty) % tiles.size()], tx * 32 - camera.x, ty * 32 - camera.y);
}

struct Sdl {
  SDL_Surface* frame = nullptr;
  SDL_Surface* screen = nullptr;  // where a present hands the frame
  TTF_Font* font = nullptr;
};

void DrawLibrary(Api& api, const Scene& scene, POINT camera) {
  api.clear();
  auto print = [&](const Place& p) {
    const POINT at = OnScreen(p.x, p.y, camera);
    p.picture->record.SetPosition(at.x, at.y);
    return &p.picture->record;
  };
  ForEachTile(*scene.tiles, camera, [&](Picture& tile, int x, int y) {
    tile.record.SetPosition(x, y);
    api.print(&tile.record, 0);
  });
  for (const Place& p : scene.keyed) api.print(print(p), 0);
  for (const Place& p : scene.glows) api.effect(print(p), 0, 0);
  for (const Text& t : scene.texts) {
    const POINT at = t.onMap ? OnScreen(t.x, t.y, camera) : POINT{t.x, t.y};
    api.text(at.x, at.y, t.cp949.c_str(), 0x64FF64, 1, 0);
  }
  api.present();
}

void DrawSdl(Sdl& sdl, const Scene& scene, POINT camera) {
  SDL_FillRect(sdl.frame, nullptr, 0);
  auto blit = [&](const Picture& picture, POINT at) {
    SDL_Rect to{at.x, at.y, picture.width, picture.height};
    SDL_BlitSurface(picture.surface, nullptr, sdl.frame, &to);
  };
  ForEachTile(*scene.tiles, camera, [&](const Picture& tile, int x, int y) { blit(tile, {x, y}); });
  for (const Place& p : scene.keyed) blit(*p.picture, OnScreen(p.x, p.y, camera));
  for (const Place& p : scene.glows) blit(*p.picture, OnScreen(p.x, p.y, camera));
  for (const Text& t : scene.texts) {
    const POINT at = t.onMap ? OnScreen(t.x, t.y, camera) : POINT{t.x, t.y};
    SDL_Rect to{at.x, at.y, 0, 0};
    SDL_BlitSurface(t.rendered, nullptr, sdl.frame, &to);
  }
  SDL_BlitSurface(sdl.frame, nullptr, sdl.screen, nullptr);
}

void PrepareText(Sdl& sdl, Scene& scene) {
  for (Text& t : scene.texts) {
    SDL_Surface* white = TTF_RenderUTF8_Blended(sdl.font, plat::Cp949ToUtf8(t.cp949).c_str(),
                                                SDL_Color{0x64, 0xFF, 0x64, 255});
    t.rendered = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(white);
    SDL_SetSurfaceBlendMode(t.rendered, SDL_BLENDMODE_BLEND);
  }
}

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * (v.size() - 1) + 0.5)];
}

// Ratios SDL / library, one per round, and the times of one call of each side (ms).
struct Pairing {
  std::vector<double> ratios, library, sdl;
  double Ratio() const { return Quantile(ratios, 0.5); }
  double LibraryMs() const { return Quantile(library, 0.5); }
  double SdlMs() const { return Quantile(sdl, 0.5); }
  // "1.23x (quartiles 1.10-1.31)"
  std::string Text() const {
    char text[96];
    std::snprintf(text, sizeof text, "%.2fx (quartiles %.2f-%.2f)", Ratio(), Quantile(ratios, 0.25),
                  Quantile(ratios, 0.75));
    return text;
  }
};

// Runs `library` and `sdl` in `rounds` rounds of one block of `repeat` calls
// each, the side that goes first alternating from round to round.
Pairing Paired(int rounds, int repeat, const std::function<void()>& library,
               const std::function<void()>& sdl) {
  for (int i = 0; i < 3; ++i) {  // warm-up: caches, encodings, page faults
    library();
    sdl();
  }
  auto time = [&](const std::function<void()>& f) {
    const double start = NowMs();
    for (int i = 0; i < repeat; ++i) f();
    return (NowMs() - start) / repeat;
  };
  Pairing p;
  for (int r = 0; r < rounds; ++r) {
    double lib, other;
    if (r % 2 == 0) {
      lib = time(library);
      other = time(sdl);
    } else {
      other = time(sdl);
      lib = time(library);
    }
    p.library.push_back(lib);
    p.sdl.push_back(other);
    p.ratios.push_back(other / lib);
  }
  return p;
}

// The scene drawn by both sides, the camera moving (the measure) and still.
void ReportScene(const char* name, int rounds, Api& api, Sdl& sdl, const Scene& scene) {
  for (const bool moving : {true, false}) {
    Camera library{moving}, other{moving};
    const Pairing p = Paired(
        rounds, 1, [&] { DrawLibrary(api, scene, library.Next()); },
        [&] { DrawSdl(sdl, scene, other.Next()); });
    std::printf("%-46s library %6.3f ms, SDL %6.3f ms  -> ratio %s\n",
                (std::string(name) + (moving ? ", moving camera, SDL RLE:" : ", camera still:")).c_str(),
                p.LibraryMs(), p.SdlMs(), p.Text().c_str());
  }
}

using outside_bench::kChatLines;

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 101;
  const std::string only = argc > 2 ? argv[2] : "";
  auto runs = [&](const char* part) { return only.empty() || only == part; };
  Api api = LoadLibrary();
  SDL_Init(0);
  TTF_Init();
  Sdl sdl;
  sdl.frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  sdl.screen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  const char* fontPath = std::getenv("TERVALUNE_FONT");
  sdl.font =
      TTF_OpenFont(fontPath && *fontPath ? fontPath : "/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 12);
  if (sdl.font == nullptr) {
    std::fprintf(stderr, "no font: %s\n", TTF_GetError());
    return 1;
  }
  TTF_SetFontHinting(sdl.font, TTF_HINTING_NORMAL);
  std::printf("graphics library vs SDL %d.%d.%d, %d rounds; ratio = SDL time / library time\n",
              SDL_MAJOR_VERSION, SDL_MINOR_VERSION, SDL_PATCHLEVEL, rounds);

  std::vector<Picture*> all;  // uploaded once to the library
  auto upload = [&](Picture& p) {
    api.upload(&p.record, 1);
    all.push_back(&p);
  };

  // ---- Keyed 64x64 blits at 1,000 places inside the frame: an 8-bit disc
  // (78% opaque) and a 16-bit ring (holes in every middle row).
  if (runs("keyed")) {
    Picture disc = MakePicture(64, 64, 8, Shape::Disc, 16);
    Picture discNoRle = MakePicture(64, 64, 8, Shape::Disc, 16, false);
    Picture ring = MakePicture(64, 64, 16, Shape::Ring, 3);
    upload(disc);
    upload(ring);
    // SDL onto rows as long as the library's frame rows (1,040 pixels).
    std::vector<Uint32> paddedPixels(static_cast<std::size_t>(1040) * kHeight);
    SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormatFrom(paddedPixels.data(), kWidth, kHeight, 32,
                                                             1040 * 4, SDL_PIXELFORMAT_RGB888);
    std::vector<Place> places;
    for (int i = 0; i < 1000; ++i)
      places.push_back({nullptr, (i * 67) % (kWidth - 64), (i * 29) % (kHeight - 64)});
    auto library = [&](Picture& picture) {
      return [&] {
        for (const Place& p : places) {
          picture.record.SetPosition(p.x, p.y);
          api.print(&picture.record, 0);
        }
      };
    };
    auto sdlBlits = [&](SDL_Surface* sprite, SDL_Surface* onto) {
      return [&, sprite, onto] {
        for (const Place& p : places) {
          SDL_Rect at{p.x, p.y, 64, 64};
          SDL_BlitSurface(sprite, nullptr, onto, &at);
        }
      };
    };
    auto report = [&](const char* what, const Pairing& p) {
      std::printf("%-46s library %6.1f ns, SDL %6.1f ns  -> ratio %s\n", what, p.LibraryMs() * 1e3,
                  p.SdlMs() * 1e3, p.Text().c_str());
    };
    report("keyed 64x64 blit, 8-bit disc, SDL RLE:",
           Paired(rounds, 2, library(disc), sdlBlits(disc.surface, sdl.frame)));
    report("keyed 64x64 blit, 16-bit ring, SDL RLE:",
           Paired(rounds, 2, library(ring), sdlBlits(ring.surface, sdl.frame)));
    report("  8-bit disc, SDL RLE onto padded rows:",
           Paired(rounds, 2, library(disc), sdlBlits(disc.surface, padded)));
    report("  8-bit disc, SDL plain colour key:",
           Paired(rounds, 2, library(disc), sdlBlits(discNoRle.surface, sdl.frame)));
    for (const Picture* p : {&disc, &ring})
      if (!(p->surface->flags & SDL_RLEACCEL))
        std::printf("  (SDL did not encode a sprite: no RLE path taken)\n");
    SDL_FreeSurface(padded);
    SDL_FreeSurface(discNoRle.surface);
  }

  // ---- The reference frame: 32x32 map tiles over the whole frame, 1,000
  // keyed 64x64 sprites (some cut by the edges), 10 lines of chat, present.
  std::vector<Picture> tiles;
  for (int t = 0; t < 4; ++t) tiles.push_back(MakePicture(32, 32, 8, Shape::Square, 32 + 16 * t));
  std::vector<Picture> sprites;
  for (int s = 0; s < 16; ++s) sprites.push_back(MakePicture(64, 64, 8, Shape::Disc, 100 + 8 * s));
  for (Picture& p : tiles) upload(p);
  for (Picture& p : sprites) upload(p);
  if (runs("reference")) {
    Scene scene;
    scene.tiles = &tiles;
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i)
      scene.keyed.push_back({&sprites[i % sprites.size()], static_cast<int>(random() % (kWidth + 64)) - 64,
                             static_cast<int>(random() % (kHeight + 64)) - 64});
    for (int line = 0; line < 10; ++line) scene.texts.push_back({kChatLines[line], 8, 600 + 13 * line});
    PrepareText(sdl, scene);
    ReportScene("reference frame", rounds, api, sdl, scene);
  }

  // ---- A battle-like frame: the map, 50 robots of 7 parts each (8- and
  // 16-bit), 300 small projectiles, 40 additive glows, a name over each
  // robot and 5 lines of chat, present.
  if (runs("battle")) {
    std::vector<Picture> parts;
    const struct {
      int w, h, bits;
      Shape shape;
    } kParts[] = {{48, 40, 16, Shape::Disc}, {28, 24, 8, Shape::Disc}, {16, 36, 16, Shape::Disc},
                  {16, 36, 16, Shape::Disc}, {22, 30, 8, Shape::Disc}, {22, 30, 8, Shape::Disc},
                  {40, 16, 16, Shape::Disc}};
    for (int kind = 0; kind < 4; ++kind)
      for (const auto& part : kParts)
        parts.push_back(MakePicture(part.w, part.h, part.bits, part.shape, 10 * kind));
    std::vector<Picture> shots;
    for (int s = 0; s < 6; ++s)
      shots.push_back(MakePicture(6 + 2 * s, 6 + 2 * s, s % 2 ? 16 : 8, Shape::Disc, 200 + s));
    std::vector<Picture> glows;
    for (int g = 0; g < 3; ++g)
      glows.push_back(MakePicture(32 + 16 * g, 32 + 16 * g, 8, Shape::Disc, 150 + g, false));
    for (auto* set : {&parts, &shots, &glows})
      for (Picture& p : *set) upload(p);
    for (Picture& g : glows) SDL_SetSurfaceBlendMode(g.surface, SDL_BLENDMODE_ADD);

    Scene scene;
    scene.tiles = &tiles;
    std::mt19937 random(11);
    static const char* const kNames[] = {"용사", "마법사", "초보", "고수", "상인", "길드장"};
    const POINT kOffsets[] = {{0, 20}, {10, 0}, {-14, 18}, {46, 18}, {4, 54}, {24, 54}, {4, 40}};
    for (int r = 0; r < 50; ++r) {
      const int x = static_cast<int>(random() % (kWidth - 40)) - 10,
                y = static_cast<int>(random() % (kHeight - 60));
      const int kind = r % 4;
      for (int k = 0; k < 7; ++k)
        scene.keyed.push_back({&parts[kind * 7 + k], x + kOffsets[k].x, y + kOffsets[k].y});
      scene.texts.push_back({kNames[r % 6] + std::string(" ") + std::to_string(r), x, y - 14, true});
    }
    for (int s = 0; s < 300; ++s)
      scene.keyed.push_back({&shots[s % shots.size()], static_cast<int>(random() % (kWidth + 20)) - 10,
                             static_cast<int>(random() % (kHeight + 20)) - 10});
    for (int g = 0; g < 40; ++g)
      scene.glows.push_back({&glows[g % glows.size()], static_cast<int>(random() % kWidth) - 32,
                             static_cast<int>(random() % kHeight) - 32});
    for (int line = 0; line < 5; ++line) scene.texts.push_back({kChatLines[line], 8, 680 + 13 * line});
    PrepareText(sdl, scene);
    ReportScene("battle-like frame", rounds, api, sdl, scene);
    std::printf(
        "  (glows: the library's additive effect vs SDL's additive blend, which SDL cannot encode)\n");
  }
  return 0;
}
