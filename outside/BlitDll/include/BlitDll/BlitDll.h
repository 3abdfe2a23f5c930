// Entries of the graphics library (Dlls/BlitDll.so), as the function-pointer
// types that callers bind by name (platform/system.h):
//
//   auto print = BIND_EXPORT(ctx->hBlitDll, BlitDllPreviousPrintSprite);
//
// Conventions:
// - Colours are COLORREF (0x00BBGGRR, as RGB() makes them); outline colours
//   of BlitDllDrawOutLineObjects and BlitDllDrawOutLineSprite are palette indices.
// - Rectangles are RECT by value, right and bottom exclusive.
// - "The frame" is the picture being built (800x600 in the interface, the
//   configured size in a game); presents hand it to the platform's window.
// - Pictures: the 40-byte header is a bitmap information header (size 40,
//   width, height, planes 1, bits per pixel 8 or 16); 8-bit pixels index the
//   game palette, 16-bit pixels are RGB565; 0 is transparent in both; rows
//   top-down without padding (see Palette.h for the palette files).
// - Text is CP949. Size values: 0 and 1 are the 12-pixel text, n from 2 to 6
//   is 12 + 2 × (n − 1) pixels high; any other value is 12 pixels.
//   Alignment 0 left, 1 centred, 2 right; '\n' breaks a line and long lines
//   wrap inside the rectangle; text is clipped to the rectangle.
// - Every entry refuses bad input (null or unknown records, impossible
//   picture headers, missing files) and drawing goes on.
#pragma once

#include <cstdint>

#include "BlitDll/SpriteRecord.h"
#include "platform/types.h"

class CErrorLog;

// Blit flags of the copy entries.
inline constexpr DWORD kBlitWait = 0x1000000;    // accepted, has no effect
inline constexpr DWORD kBlitKeySource = 0x8000;  // skip transparent source pixels

// Upload flags of BlitDllBitToSurfaceGxBmp: 1 keeps the surface in memory
// that is never lost; 2 puts it where a display change can lose it
// (BlitDllIsLostSurface then reports it and the owner uploads it again).
inline constexpr int kUploadSystemMemory = 1;
inline constexpr int kUploadVideoMemory = 2;

// ---- Set-up and display modes ------------------------------------------------------
// mode 1 windowed, 2 full screen (a desktop-sized window, picture letterboxed).
using BlitDllInitDirectDrawFn = BOOL (*)(HWND mainWindow, int mode, CErrorLog* log);
using BlitDllDestoryDirectXFn = void (*)();
// Build (or rebuild) the frame of the interface (3D) or game (2D) mode.
using BlitDllInitBaseDirect3DFn = BOOL (*)(int width, int height, RECT view);
using BlitDllInitBaseDirect2DFn = BOOL (*)(int width, int height, RECT view);
using BlitDllReInitBaseDxFn = BOOL (*)(int width, int height, RECT view);
using BlitDllReInitBaseDx3DFn = BOOL (*)(int width, int height, RECT view);
using BlitDllDestroyBaseDxFn = void (*)();
using BlitDllDestroyBaseDx3DFn = void (*)();
using BlitDllCreateD3DeviceFn = BOOL (*)();
// The desktop's own mode brings the window back from full screen.
using BlitDllSetDisplayModeFn = BOOL (*)(int width, int height, int bitsPerPixel);
using BlitDllRestoreDisplayModeFn = void (*)();
using BlitDllGetFlipStatusFn = BOOL (*)();  // always 1: presents finish at once

// ---- Palette --------------------------------------------------------------------------
using BlitDllLoadPaletteFn = BOOL (*)(const char* path);  // game-style path
using BlitDllSetPaletteFn = void (*)();                   // activates the loaded palette, ends fades
using BlitDllLoadColortableFn = BOOL (*)();               // reads blitdll::kColourTablePath
// Levels in per cent of each channel (100 normal, 0 black, above 100 brighter),
// applied to what is on screen now and to every present until SetPalette.
using BlitDllFadeInOutFn = void (*)(int red, int green, int blue);

// ---- Frame and presents ---------------------------------------------------------
using BlitDllClearPreviousAllFn = void (*)();  // clears the frame being built
using BlitDllClearCurrentAllFn = void (*)();   // clears that frame and the one shown
using BlitDllCurrentPrintAllFn = void (*)();
// All but the rectangle; a null pointer or a left edge of 0 excludes nothing.
using BlitDllCurrentPrintExceptRectFn = void (*)(const RECT* except);
// Only the listed rectangles.
using BlitDllCurrentPrintExceptRectsFn = void (*)(int count, const RECT* rects);
// The whole frame moved by (dx, dy); the uncovered edge is black.
using BlitDllCurrentPrintShakeFn = void (*)(int dx, int dy);
// Saves the last presented frame as .\ScreenShot\ShotNNNN.png (the first free number).
using BlitDllScreenShotFn = BOOL (*)();

// ---- Sprites --------------------------------------------------------------------------
using BlitDllBitToSurfaceGxBmpFn = BOOL (*)(SpriteRecord* record, int uploadFlag);
using BlitDllReleaseSpriteFn = void (*)(SpriteRecord* record);
using BlitDllIsLostSurfaceFn = BOOL (*)(SpriteRecord* record);
// Restores the surface to the picture it was uploaded with.
using BlitDllClearSurface_ParentFn = void (*)(SpriteRecord* record);
// At the record's position, transparent pixels skipped (colour key) or not.
using BlitDllPreviousPrintSpriteFn = void (*)(SpriteRecord* record, int reserved);
using BlitDllPreviousPrintNotColorKeySpriteFn = void (*)(SpriteRecord* record, int reserved);
// Keyed, blended with palette effect `effect` of the colour table.
using BlitDllPreviousPrintPalettEffectFn = void (*)(SpriteRecord* record, int effect, int reserved);
// Copies `sourceRect` of `source` into `destRect` of `dest` (null: the
// frame), stretched to fit, clipped to the destination; kBlitKeySource skips
// transparent pixels. The _Clipping form is the same; the _PaletteEffect form
// takes the effect number in place of the flags.
using BlitDllSpriteToSpriteCopyFn = void (*)(SpriteRecord* dest, SpriteRecord* source, RECT destRect,
                                             RECT sourceRect, int reserved, DWORD flags);
using BlitDllSpriteToSpriteCopy_ClippingFn = BlitDllSpriteToSpriteCopyFn;
using BlitDllSpriteToSpriteCopy_PaletteEffectFn = void (*)(SpriteRecord* dest, SpriteRecord* source,
                                                           RECT destRect, RECT sourceRect, int reserved,
                                                           DWORD effect);

// The second sprite interface (shared sprites).
using BlitDllBitToSurfaceGxBmp2Fn = BOOL (*)(Sprite2Picture* picture, int uploadFlag);
using BlitDllReleaseSprite2Fn = void (*)(Sprite2Picture* picture);
using BlitDllPreviousPrintSprite2Fn = void (*)(Sprite2Picture* picture, int x, int y);
using BlitDllPreviousPrintNotColorKeySprite2Fn = void (*)(Sprite2Picture* picture, int x, int y);

// ---- Shapes (record null: the frame) ---------------------------------------------
using BlitDllDrawRectFn = void (*)(RECT rect, COLORREF colour, int reserved);                 // outline
using BlitDllDrawRectSurfaceFn = void (*)(RECT rect, COLORREF colour, SpriteRecord* record);  // filled
using BlitDllSpriteFillRectFn = void (*)(SpriteRecord* record, RECT rect, COLORREF colour);
using BlitDllDrawPointFn = void (*)(int x, int y, COLORREF colour);
using BlitDllDrawPointSurfaceFn = void (*)(int x, int y, COLORREF colour, SpriteRecord* record);
using BlitDllDrawLineFn = void (*)(int x1, int y1, int x2, int y2, COLORREF colour);
using BlitDllDrawLineSurfaceFn = void (*)(int x1, int y1, int x2, int y2, COLORREF colour,
                                          SpriteRecord* record);

// ---- Text --------------------------------------------------------------------------------
using BlitDllDrawTextFn = void (*)(int x, int y, const char* text, COLORREF colour, int size, int reserved);
using BlitDllDrawTextExFn = void (*)(RECT rect, const char* text, COLORREF colour, int size, int alignment,
                                     int reserved);
using BlitDllSpriteDrawTextFn = void (*)(SpriteRecord* record, RECT rect, const char* text, COLORREF colour,
                                         int size, int alignment, int reserved);

// ---- Outlines ------------------------------------------------------------------------
// InitOutLine starts a width × height composition; GetOutLineObjects adds a
// record's picture to it (layers at its top-left); DrawOutLineObjects draws
// a one-pixel outline around the composition and then the composition at
// `position`; ReleaseOutLine ends it.
using BlitDllInitOutLineFn = BOOL (*)(int width, int height);
using BlitDllGetOutLineObjectsFn = void (*)(SpriteRecord* record);
using BlitDllDrawOutLineObjectsFn = void (*)(const POINT* position, int paletteIndex);
using BlitDllDrawOutLineObjects16Fn = void (*)(const POINT* position, int red, int green, int blue);
using BlitDllReleaseOutLineFn = void (*)();
// One record drawn outlined at its own position.
using BlitDllDrawOutLineSpriteFn = void (*)(SpriteRecord* record, int paletteIndex);

// ---- Test entries (not used by the game) ----------------------------------------
// Recording: while on (or from load when TERVALUNE_BLIT_RECORD is set), every
// entry call is logged as one line "Name(arguments)". CallLog copies the log
// (zero-terminated, cut to size) and returns its full length; ClearCallLog empties it.
// When TERVALUNE_BLIT_RECORD names a file (any value but "1"), the lines are
// also appended to that file, for tests that watch a whole program run.
using BlitDllTestSetRecordingFn = void (*)(BOOL on);
using BlitDllTestCallLogFn = int (*)(char* buffer, int size);
using BlitDllTestClearCallLogFn = void (*)();
// The last presented frame (0x00RRGGBB, top-down): writes its size and, when
// `pixels` is not null and `capacity` large enough, its pixels; returns the pixel count.
using BlitDllTestLastFrameFn = int (*)(std::uint32_t* pixels, int capacity, int* width, int* height);
// Simulates a display change: every surface uploaded with kUploadVideoMemory is lost.
using BlitDllTestLoseSurfacesFn = void (*)();
// On (the default), a frame whose first sprite draws repeat those of the frame
// before starts from the picture they made; off, every draw is made (the
// pictures are the same either way). Returns how many frames started from
// such a picture since the last call.
using BlitDllTestKeepGroundFn = int (*)(BOOL on);
// Bytes that the surfaces' pixels hold now.
using BlitDllTestSurfaceBytesFn = long long (*)();
