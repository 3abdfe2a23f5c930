// The entries of the bomb sprite bank. The bank lives as long as the library.
#include <type_traits>

#include "BombSpriteBank.h"
#include "BombSpritesDll/BombSpriteEntries.h"

namespace {
CBombSpriteBank g_bank;
}

PLUGIN_EXPORT void SGDllInitialize(HMODULE graphicsModule, std::uint32_t reserved) {
  g_bank.Initialize(graphicsModule, reserved);
}

PLUGIN_EXPORT void* SGDllLoadCharacter2Type(Character2Request* request, SpriteRecord* record) {
  // Returning the request pointer tells the caller that the record was left untouched.
  if (!request || request->flag0 != 1 || request->flag1 != 1) return request;
  CSprite2* sprite = g_bank.Sprite(request->kind, request->pictureNumber);
  // A null record is turned away before GetSprite, which would otherwise load the picture and
  // count a use with nothing to fill.
  if (!sprite || !record) return request;
  return sprite->GetSprite(record);
}

// A listed kind that got no pictures answers 0; a number outside the bank answers -1.
PLUGIN_EXPORT std::int32_t SGDllGetBombPicNum(std::int32_t kind) { return g_bank.PictureCount(kind); }

PLUGIN_EXPORT std::int32_t SGDllGetBombStartPicIDNum(std::int32_t kind) {
  return g_bank.FirstPictureId(kind);
}

// Changing an entry's signature without its pointer type in the header stops the build here.
static_assert(std::is_same_v<decltype(&SGDllInitialize), SGDllInitializeFn>);
static_assert(std::is_same_v<decltype(&SGDllLoadCharacter2Type), SGDllLoadCharacter2TypeFn>);
static_assert(std::is_same_v<decltype(&SGDllGetBombPicNum), SGDllGetBombPicNumFn>);
static_assert(std::is_same_v<decltype(&SGDllGetBombStartPicIDNum), SGDllGetBombStartPicIDNumFn>);
