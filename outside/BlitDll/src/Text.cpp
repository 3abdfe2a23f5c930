#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <unordered_map>
#include <utility>

#include "platform/system.h"

namespace blitdll {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
// Wider boxes lay out as this wide: a line's width in pixels stays an int.
constexpr long long kMaxBoxWidth = 1 << 20;

// Decodes one UTF-8 character at `i`; malformed bytes become U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  const unsigned char c = s[i++];
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = c & (0x3F >> extra);
  while (extra-- > 0) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

struct Line {
  std::vector<char32_t> text;
  int width = 0;
};

// Where `text` may be broken before `next` is added to it: the index of the
// next line's first character (0: nowhere) and whether the character before
// it is a space, which the break drops. A line breaks after its last space;
// a line without one beside its last two-byte character of the code page
// (Korean words break between syllables); never inside a word of one-byte
// characters: a number stays whole.
std::pair<std::size_t, bool> LastBreak(const std::vector<char32_t>& text, char32_t next) {
  for (std::size_t i = text.size(); i > 0; --i)
    if (text[i - 1] == ' ') return {i, true};
  for (std::size_t i = text.size(); i > 0; --i)
    if (text[i - 1] >= 0x80 || (i < text.size() ? text[i] : next) >= 0x80) return {i, false};
  return {0, false};
}

}  // namespace

int TextPixelSize(int size) {
  // 0 and 1 are the view's 12-pixel text (its panels step 13 pixels a line
  // and give it 12-pixel boxes), 2 steps 13 pixels a line, 3 fills 14-pixel
  // boxes, 4 is the 16-pixel text of the edit lines; larger sizes grow by 2.
  switch (size) {
    case 2: return 13;
    case 3: return 14;
    case 4: return 16;
    case 5: return 18;
    case 6: return 20;
    default: return 12;
  }
}

struct TextRenderer::Face {
  TTF_Font* font = nullptr;
  // A line is `lineHeight` pixels from its top to the next line's, without
  // the font's own leading (the font's line is taller than its em). Glyph
  // masks move up by `raise` rows to put their baseline on the line's.
  int raise = 0;
  int lineHeight = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

TextRenderer::TextRenderer() {
  const char* env = std::getenv("TERVALUNE_FONT");
  fontPath_ = env && *env ? env : kDefaultFont;
  if (!TTF_WasInit()) TTF_Init();
}

TextRenderer::~TextRenderer() { faces_.clear(); }

TextRenderer::Face* TextRenderer::FaceFor(int pixelSize) {
  auto found = faces_.find(pixelSize);
  if (found != faces_.end()) return found->second.get();
  auto face = std::make_unique<Face>();
  face->font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (face->font == nullptr) {
    faces_[pixelSize] = nullptr;  // remembered: no retry every frame
    return nullptr;
  }
  TTF_SetFontHinting(face->font, TTF_HINTING_NORMAL);
  // The baseline sits as high above the line's bottom as the letters reach
  // below it ('g' goes deepest; some sizes round the font's descent short).
  int descent = -TTF_FontDescent(face->font);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face->font, 'g', &minx, &maxx, &miny, &maxy, &advance) == 0)
    descent = std::max(descent, -miny);
  face->lineHeight = pixelSize;
  face->raise = TTF_FontAscent(face->font) - (pixelSize - descent);
  return (faces_[pixelSize] = std::move(face)).get();
}

const TextRenderer::Glyph& TextRenderer::GlyphFor(Face& face, char32_t codepoint) {
  auto found = face.glyphs.find(codepoint);
  if (found != face.glyphs.end()) return found->second;
  Glyph& glyph = face.glyphs[codepoint];
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(face.font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
  glyph.advance = advance;
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face.font, codepoint, white);
  if (rendered == nullptr) return glyph;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (argb == nullptr) return glyph;
  glyph.width = argb->w;
  glyph.height = argb->h;
  glyph.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(argb->pixels) +
                                                             static_cast<std::size_t>(y) * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      glyph.coverage[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return glyph;
}

const TextRenderer::Layout& TextRenderer::LayoutFor(std::string_view cp949, int size, Align align, bool wrap,
                                                    int boxWidth) {
  // The box's width matters only to wrapped or aligned text.
  if (!wrap && align == Align::Left) boxWidth = 0;
  const int pixelSize = TextPixelSize(size);
  key_.clear();
  for (int v : {pixelSize, static_cast<int>(align), wrap ? 1 : 0, boxWidth})
    key_.append(reinterpret_cast<const char*>(&v), sizeof v);
  key_.append(cp949);
  auto found = layouts_.find(key_);
  if (found != layouts_.end()) return found->second;
  constexpr std::size_t kMaxLayouts = 2048;  // texts that change every frame must not pile up
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  Layout& layout = layouts_[key_];
  Lay(layout, plat::Cp949ToUtf8(cp949), pixelSize, align, wrap, boxWidth);
  return layout;
}

void TextRenderer::Lay(Layout& layout, std::string_view utf8, int pixelSize, Align align, bool wrap,
                       int boxWidth) {
  Face* face = FaceFor(pixelSize);
  if (face == nullptr || utf8.empty()) return;

  // Break into lines: at '\n' (a "\r\n" pair counts once) and, when
  // wrapping, where the line would cross the box's right edge, at its last
  // break (LastBreak). A line that has none grows past the edge.
  std::vector<Line> lines(1);
  auto measure = [&](Line& l) {
    l.width = 0;
    for (char32_t c : l.text) l.width += GlyphFor(*face, c).advance;
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    const int advance = GlyphFor(*face, cp).advance;
    Line& line = lines.back();
    if (wrap && !line.text.empty() && line.width + advance > boxWidth) {
      const auto [at, space] = LastBreak(line.text, cp);
      if (at > 0) {
        Line next;
        next.text.assign(line.text.begin() + static_cast<std::ptrdiff_t>(at), line.text.end());
        line.text.resize(space ? at - 1 : at);
        measure(line);
        measure(next);
        lines.push_back(std::move(next));
      }
    }
    Line& current = lines.back();
    current.text.push_back(cp);
    current.width += advance;
  }

  // Each glyph's rows become runs of non-zero coverage, glyph after glyph.
  int lineTop = 0;
  for (const Line& line : lines) {
    int penX = 0;
    if (align == Align::Centre) penX = (boxWidth - line.width) / 2;
    if (align == Align::Right) penX = boxWidth - line.width;
    if (!line.text.empty() && LastBreak(line.text, line.text.back()).first == 0) {
      layout.spillLeft = std::min(layout.spillLeft, penX);
      layout.spillRight = std::max(layout.spillRight, penX + line.width);
    }
    for (char32_t cp : line.text) {
      const Glyph& glyph = GlyphFor(*face, cp);
      for (int y = 0; y < glyph.height; ++y) {
        const BYTE* row = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width;) {
          if (row[x] == 0) {
            ++x;
            continue;
          }
          const int start = x;
          while (x < glyph.width && row[x] != 0) ++x;
          layout.runs.push_back({penX + start, lineTop + y - face->raise, x - start,
                                 static_cast<std::uint32_t>(layout.coverage.size())});
          layout.coverage.insert(layout.coverage.end(), row + start, row + x);
        }
      }
      penX += glyph.advance;
    }
    lineTop += face->lineHeight;
  }
}

namespace {

// Blends `colour` (16-bit lanes b, g, r, 0 for two pixels) over four pixels
// by their coverage, as the one-pixel loop of Draw does: each channel is
// (c * a + d * (255 - a)) / 255, rounded down, where (t + 1 + (t >> 8)) >> 8
// divides every t up to 255 * 255 by 255 exactly.
void BlendFour(std::uint32_t* dest, const BYTE* coverage, __m128i colour) {
  std::uint32_t four;
  std::memcpy(&four, coverage, sizeof four);
  __m128i a = _mm_cvtsi32_si128(static_cast<int>(four));
  a = _mm_unpacklo_epi8(a, a);
  a = _mm_unpacklo_epi16(a, a);  // each coverage byte four times
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dest));
  auto blend = [&](__m128i dest2, __m128i a2) {
    const __m128i t =
        _mm_add_epi16(_mm_mullo_epi16(colour, a2), _mm_mullo_epi16(dest2, _mm_sub_epi16(full, a2)));
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
  };
  const __m128i low = blend(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
  const __m128i high = blend(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(dest),
                   _mm_or_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(static_cast<int>(kOpaque))));
}

}  // namespace

RECT TextRenderer::Draw(Canvas& canvas, RECT box, std::string_view cp949, std::uint32_t pixel, int size,
                        Align align, bool wrap) {
  RECT ink{};
  if (cp949.empty()) return ink;
  RECT clip = Intersect(box, canvas.Bounds());
  if (IsEmpty(clip)) return ink;
  // A box one line high holds one line: wrapping would only hide the rest.
  wrap = wrap && static_cast<long long>(box.bottom) - box.top >= 2 * TextPixelSize(size);
  const long long width = static_cast<long long>(box.right) - box.left;  // a caller's box may span any ints
  const Layout& layout =
      LayoutFor(cp949, size, align, wrap, static_cast<int>(std::min<long long>(width, kMaxBoxWidth)));
  // A line that cannot be broken shows whole: the box clips only its rows.
  clip.left = static_cast<std::int32_t>(
      std::max<long long>(std::min<long long>(clip.left, box.left + layout.spillLeft), 0));
  clip.right = static_cast<std::int32_t>(
      std::min<long long>(std::max<long long>(clip.right, box.left + layout.spillRight), canvas.width));

  const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  const __m128i colour = _mm_setr_epi16(b, g, r, 0, b, g, r, 0);
  for (const Layout::Run& run : layout.runs) {
    const long long y = static_cast<long long>(box.top) + run.y;
    if (y < clip.top || y >= clip.bottom) continue;
    const long long x = static_cast<long long>(box.left) + run.x;
    const long long from = std::max<long long>(x, clip.left),
                    to = std::min<long long>(x + run.length, clip.right);
    if (from >= to) continue;
    const RECT span{static_cast<std::int32_t>(from), static_cast<std::int32_t>(y),
                    static_cast<std::int32_t>(to), static_cast<std::int32_t>(y + 1)};
    ink = IsEmpty(ink) ? span
                       : RECT{std::min(ink.left, span.left), std::min(ink.top, span.top),
                              std::max(ink.right, span.right), std::max(ink.bottom, span.bottom)};
    std::uint32_t* dest = canvas.Row(static_cast<int>(y));
    const BYTE* cov = layout.coverage.data() + run.offset + (from - x);
    long long px = from;
    for (; px + 4 <= to; px += 4, cov += 4) BlendFour(dest + px, cov, colour);
    for (; px < to; ++px) {
      const unsigned a = *cov++;
      if (a == 255) {  // full coverage: the blend gives the colour itself
        dest[px] = kOpaque | (r << 16) | (g << 8) | b;
        continue;
      }
      const std::uint32_t d = dest[px];
      const unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
      dest[px] = kOpaque | (((r * a + dr * (255 - a)) / 255) << 16) |
                 (((g * a + dg * (255 - a)) / 255) << 8) | ((b * a + db * (255 - a)) / 255);
    }
  }
  return ink;
}

}  // namespace blitdll
