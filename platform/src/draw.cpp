// Filling, framing and text drawing into XRGB pixels. Text is rendered with
// SDL2_ttf, which needs no video: headless runs compose the same picture.
// One font per pixel height and the rendered text runs are cached, since the
// controls are redrawn on every change of the screen.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "screen.h"

namespace plat::detail {
namespace {

// Fills rectangles and blends text into a pixel buffer, within both the canvas's clip and its
// bounds. Drawing text looks for a rendered run first, then for an open font, and goes to SDL_ttf
// only for what neither cache holds. Measuring and wrapping use the same fonts, so widths match
// what is drawn. Text stays CP949 until it is handed to SDL_ttf as UTF-8.
constexpr std::size_t kMaxCachedRuns = 1024;

// A COLORREF has red in its lowest byte and a pixel has blue there, so RGB(1, 2, 3) becomes
// 0x010203.
std::uint32_t ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

const char* FontPath() {
  const char* path = std::getenv("TERVALUNE_FONT");
  // A variable that is set but empty counts as unset.
  return path && *path ? path : TERVALUNE_DEFAULT_FONT;
}

// Fonts by pixel height and weight, open until the program ends.
struct FontCache {
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
  bool ready = TTF_WasInit() || TTF_Init() == 0;
  ~FontCache() {
    for (auto& [key, font] : fonts) {
      if (font) TTF_CloseFont(font);
    }
  }
};

TTF_Font* FontFor(const PlatFont& font) {
  static FontCache cache;
  if (!cache.ready) return nullptr;
  auto& fonts = cache.fonts;
  int height = std::max(1, font.height);
  auto key = std::make_pair(height, font.bold);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  // The height is the character cell's (ascent and descent), as for the
  // system's fonts: the point size is lowered until the cell fits.
  TTF_Font* opened = TTF_OpenFont(FontPath(), height);
  if (opened && TTF_FontHeight(opened) > height) {
    // Scales once by the ratio of wanted to measured height: for 13 wanted and a cell of 16, 13 *
    // 13 / 16 gives size 10.
    int fitted = std::max(1, height * height / TTF_FontHeight(opened));
    TTF_CloseFont(opened);
    opened = TTF_OpenFont(FontPath(), fitted);
  }
  if (!opened) {
    static bool reported = false;
    if (!reported) std::fprintf(stderr, "platform: cannot open font %s: %s\n", FontPath(), TTF_GetError());
    reported = true;
  } else if (font.bold) {
    TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
  }
  // A failed open is stored as null too, so the file is not tried again on each draw.
  fonts.emplace(key, opened);
  return opened;
}

// Rendered runs: white glyphs with coverage in alpha, tinted when drawn.
struct RunCache {
  std::unordered_map<std::string, SDL_Surface*> runs;
  ~RunCache() { Clear(); }
  void Clear() {
    for (auto& [key, surface] : runs) SDL_FreeSurface(surface);
    runs.clear();
  }
};

// Keyed by the CP949 text itself: a run drawn again costs a look-up, not a conversion.
SDL_Surface* RenderedRun(std::string_view cp949, const PlatFont& font) {
  static RunCache cache;
  static std::string key;  // reused: a look-up allocates nothing
  // Height and weight are part of the key because the same text renders differently for each. The
  // colon keeps the height's digits apart from text that starts with digits.
  key.assign(std::to_string(font.height)).append(font.bold ? "b:" : ":").append(cp949);
  auto it = cache.runs.find(key);
  if (it != cache.runs.end()) return it->second;
  TTF_Font* ttf = FontFor(font);
  if (!ttf) return nullptr;
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(ttf, Cp949ToUtf8(cp949).c_str(), SDL_Color{255, 255, 255, 255});
  // Converted so that coverage sits in the top byte of each pixel, where DrawText reads it.
  SDL_Surface* run = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(rendered);
  // Clears before adding, so the new run survives. Clearing frees every cached surface, so a
  // returned run must be used before the next call.
  if (cache.runs.size() >= kMaxCachedRuns) cache.Clear();
  cache.runs.emplace(key, run);
  return run;
}

}  // namespace

// Rectangles that do not meet give an inverted result, such as left 8 and right 5, which IsEmpty
// reports as empty.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The copy draws into the same pixels, and its clip can only shrink, so nested clips never reach
// outside the outer one.
Canvas ClipTo(const Canvas& canvas, const RECT& r) {
  Canvas clipped = canvas;
  clipped.clip = Intersect(canvas.clip, r);
  return clipped;
}

void FillRect(Canvas& canvas, const RECT& r, COLORREF color) {
  RECT area = Intersect(Intersect(r, canvas.clip), RECT{0, 0, canvas.width, canvas.height});
  if (IsEmpty(area)) return;
  std::uint32_t pixel = ToPixel(color);
  for (int y = area.top; y < area.bottom; ++y) {
    std::uint32_t* row = canvas.pixels + static_cast<std::size_t>(y) * canvas.width;
    std::fill(row + area.left, row + area.right, pixel);
  }
}

void FrameRect(Canvas& canvas, const RECT& r, COLORREF color, int thickness) {
  // Limited to half the size, rounded up, so opposite edges of a small box do not run past each
  // other: a box 3 wide takes at most 2. An empty box gives 0 and draws nothing.
  int t = std::min({thickness, (r.right - r.left + 1) / 2, (r.bottom - r.top + 1) / 2});
  if (t <= 0) return;
  FillRect(canvas, RECT{r.left, r.top, r.right, r.top + t}, color);
  FillRect(canvas, RECT{r.left, r.bottom - t, r.right, r.bottom}, color);
  FillRect(canvas, RECT{r.left, r.top + t, r.left + t, r.bottom - t}, color);
  FillRect(canvas, RECT{r.right - t, r.top + t, r.right, r.bottom - t}, color);
}

const PlatFont& DefaultFont() {
  static const PlatFont font{13, false};
  return font;
}

const PlatFont& FontOf(HWND hwnd) { return hwnd->font ? *hwnd->font : DefaultFont(); }

void DrawText(Canvas& canvas, int x, int y, std::string_view cp949, COLORREF color, const PlatFont& font) {
  if (cp949.empty()) return;
  SDL_Surface* run = RenderedRun(cp949, font);
  if (!run) return;
  RECT area = Intersect(Intersect(RECT{x, y, x + run->w, y + run->h}, canvas.clip),
                        RECT{0, 0, canvas.width, canvas.height});
  if (IsEmpty(area)) return;
  // Signed, because the differences in the blend below are negative when the text is darker than
  // the background.
  const int r = static_cast<int>(GetRValue(color)), g = static_cast<int>(GetGValue(color)),
            b = static_cast<int>(GetBValue(color));
  for (int py = area.top; py < area.bottom; ++py) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(run->pixels) +
                                                             static_cast<std::size_t>(py - y) * run->pitch);
    std::uint32_t* dst = canvas.pixels + static_cast<std::size_t>(py) * canvas.width;
    for (int px = area.left; px < area.right; ++px) {
      // Coverage 0 leaves the pixel alone and 255 gives the text colour exactly; 128 takes a
      // channel from 255 towards 0 to 127.
      int a = static_cast<int>(src[px - x] >> 24);
      if (a == 0) continue;
      std::uint32_t d = dst[px];
      int dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      dr += (r - dr) * a / 255;
      dg += (g - dg) * a / 255;
      db += (b - db) * a / 255;
      dst[px] = (static_cast<std::uint32_t>(dr) << 16) | (static_cast<std::uint32_t>(dg) << 8) |
                static_cast<std::uint32_t>(db);
    }
  }
}

int TextWidth(std::string_view cp949, const PlatFont& font) {
  if (cp949.empty()) return 0;
  TTF_Font* ttf = FontFor(font);
  int w = 0, h = 0;
  // A missing font measures as 0, so WrapText then breaks only at newlines.
  if (!ttf || TTF_SizeUTF8(ttf, Cp949ToUtf8(cp949).c_str(), &w, &h) != 0) return 0;
  return w;
}

int LineHeight(const PlatFont& font) {
  TTF_Font* ttf = FontFor(font);
  return ttf ? TTF_FontLineSkip(ttf) : std::max(1, font.height);
}

std::vector<std::string> WrapText(std::string_view cp949, int width, const PlatFont& font) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The equal case gives empty text one empty line, and text ending in a newline a last empty
  // line.
  while (start <= cp949.size()) {
    std::size_t end = cp949.find('\n', start);
    if (end == std::string_view::npos) end = cp949.size();
    std::string_view paragraph = cp949.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    // Greedy: take characters while the line fits; break after the last blank.
    while (TextWidth(paragraph, font) > width && paragraph.size() > 1) {
      std::size_t fit = 0, lastBlank = 0;
      for (std::size_t i = 0; i < paragraph.size();) {
        // Steps by whole characters, so a two-byte character is never split between lines.
        std::size_t next = i + Cp949CharLength(paragraph, i);
        if (TextWidth(paragraph.substr(0, next), font) > width) break;
        if (paragraph[i] == ' ') lastBlank = next;
        fit = i = next;
      }
      // If "ab c" is all that fits of "ab cd", the cut is 3, after the blank: the line becomes
      // "ab" and "cd" remains. When not even one character fits, one is taken anyway, or the loop
      // would not end.
      std::size_t cut = lastBlank > 0 ? lastBlank : std::max<std::size_t>(fit, Cp949CharLength(paragraph, 0));
      std::string_view line = paragraph.substr(0, cut);
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.emplace_back(line);
      paragraph.remove_prefix(cut);
    }
    lines.emplace_back(paragraph);
    start = end + 1;
  }
  return lines;
}

}  // namespace plat::detail

namespace plat::display {

int MeasureText(std::string_view cp949, int height, bool bold) {
  return detail::TextWidth(cp949, PlatFont{height, bold});
}

void DrawTextOn(Image& image, int x, int y, std::string_view cp949, COLORREF colour, int height, bool bold) {
  // DrawText steps rows by the image's width, so a buffer shorter than width times height would be
  // written past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return;
  }
  detail::Canvas canvas{image.pixels.data(), image.width, image.height,
                        RECT{0, 0, image.width, image.height}};
  detail::DrawText(canvas, x, y, cp949, colour, PlatFont{height, bold});
}

}  // namespace plat::display
