#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace blitdll {
namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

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

}  // namespace

int TextPixelSize(int size) {
  if (size >= 2 && size <= 6) return 12 + 2 * (size - 1);
  return 12;
}

struct TextRenderer::Face {
  TTF_Font* font = nullptr;
  int ascent = 0;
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
  face->ascent = TTF_FontAscent(face->font);
  face->lineHeight = std::max(TTF_FontLineSkip(face->font), pixelSize + 1);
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
    for (int x = 0; x < argb->w; ++x) glyph.coverage[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return glyph;
}

void TextRenderer::Draw(Canvas& canvas, RECT box, std::string_view utf8, std::uint32_t pixel,
                        int size, Align align, bool wrap) {
  Face* face = FaceFor(TextPixelSize(size));
  if (face == nullptr || utf8.empty()) return;
  const RECT clip = Intersect(box, canvas.Bounds());
  if (IsEmpty(clip)) return;

  // Break into lines: at '\n' (a "\r\n" pair counts once) and, when wrapping,
  // before the character that would cross the box's right edge (at the last
  // space of the line when there is one).
  const int boxWidth = box.right - box.left;
  std::vector<Line> lines(1);
  std::size_t lastSpace = 0;  // index+1 in the current line, 0 for none
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodepoint(utf8, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      lastSpace = 0;
      continue;
    }
    const int advance = GlyphFor(*face, cp).advance;
    Line& line = lines.back();
    if (wrap && !line.text.empty() && line.width + advance > boxWidth) {
      Line next;
      if (lastSpace > 0) {
        next.text.assign(line.text.begin() + lastSpace, line.text.end());
        line.text.resize(lastSpace - 1);  // the space itself is dropped
      }
      auto measure = [&](Line& l) {
        l.width = 0;
        for (char32_t c : l.text) l.width += GlyphFor(*face, c).advance;
      };
      measure(line);
      measure(next);
      lines.push_back(std::move(next));
      lastSpace = 0;
    }
    Line& current = lines.back();
    if (cp == ' ') lastSpace = current.text.size() + 1;
    current.text.push_back(cp);
    current.width += advance;
  }

  const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  int lineTop = box.top;
  for (const Line& line : lines) {
    if (lineTop >= clip.bottom) break;
    int penX = box.left;
    if (align == Align::Centre) penX = box.left + (boxWidth - line.width) / 2;
    if (align == Align::Right) penX = box.right - line.width;
    for (char32_t cp : line.text) {
      const Glyph& glyph = GlyphFor(*face, cp);
      const int gx = penX, gy = lineTop;
      const RECT area = Intersect({gx, gy, gx + glyph.width, gy + glyph.height}, clip);
      for (int y = area.top; y < area.bottom; ++y) {
        std::uint32_t* dest = canvas.Row(y);
        const BYTE* cov = glyph.coverage.data() + static_cast<std::size_t>(y - gy) * glyph.width - gx;
        for (int x = area.left; x < area.right; ++x) {
          const unsigned a = cov[x];
          if (a == 0) continue;
          const std::uint32_t d = dest[x];
          const unsigned dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
          dest[x] = kOpaque | (((r * a + dr * (255 - a)) / 255) << 16) |
                    (((g * a + dg * (255 - a)) / 255) << 8) | ((b * a + db * (255 - a)) / 255);
        }
      }
      penX += glyph.advance;
    }
    lineTop += face->lineHeight;
  }
}

}  // namespace blitdll
