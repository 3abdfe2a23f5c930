// The storage's, the weapon store's, the bank's, the casino hall's and the
// mission room's handling of game-server frames: the input is one frame's id and payload,
// fed to each screen library of the game folder through its real exports,
// followed by one frame of drawing (which shows what the frame stored).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ScreenKit/ScreenEntries.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

// The libFuzzer program loads the screens built with its instrumentation.
#ifndef TERVALUNE_FUZZ_MODULE_DIR
#define TERVALUNE_FUZZ_MODULE_DIR ".\\Dlls\\InterfacePlugins\\"
#endif

namespace {

struct Screen {
  ScreenDllGetProtocolFn getProtocol = nullptr;
  ScreenDllDoPlayFn doPlay = nullptr;
};

std::vector<Screen>& Screens() {
  static std::vector<Screen> screens = [] {
    std::vector<Screen> loaded;
    std::filesystem::current_path(TERVALUNE_GAME_DIR);
    static SharedGameContext context;
    context.characterData.Init(CCharacterDataStore::kShippedData);
    context.characterData.LoadDefault();
    for (const char* name :
         {"StorageScreenDll", "ArmoryScreenDll", "BankScreenDll", "CasinoScreenDll", "MissionScreenDll"}) {
      HMODULE module = plat::LoadLibrary((std::string(TERVALUNE_FUZZ_MODULE_DIR) + name + ".dll").c_str());
      auto initialize = plat::GetProc<ScreenDllInitializeFn>(module, "DllInitialize");
      Screen s{plat::GetProc<ScreenDllGetProtocolFn>(module, "DllGetProtocol"),
               plat::GetProc<ScreenDllDoPlayFn>(module, "DllDoPlay")};
      if (!initialize || !s.getProtocol || !s.doPlay) continue;
      // No graphics or sound library: the screens check every entry.
      initialize(nullptr, &context);
      loaded.push_back(s);
    }
    return loaded;
  }();
  return screens;
}

}  // namespace

// The screens read their pictures from the game folder, which becomes the
// current folder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  MakeFuzzerPathsAbsolute(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Screens().size() != 5) {
    std::fprintf(stderr, "the economy screens did not load from %s\n", TERVALUNE_GAME_DIR);
    std::abort();
  }
  if (size == 0) return 0;
  // A frame as the packet ring hands it on: start byte, length, id, payload, end byte.
  const std::size_t payload = size - 1 < 251 ? size - 1 : 251;
  std::vector<BYTE> frame(payload + 4);
  frame[0] = 0xF1;
  frame[1] = static_cast<BYTE>(payload + 4);
  frame[2] = data[0];
  for (std::size_t i = 0; i < payload; ++i) frame[3 + i] = data[1 + i];
  frame.back() = 0xF2;
  for (const Screen& s : Screens()) {
    s.getProtocol(frame.data());
    s.doPlay();
  }
  return 0;
}
