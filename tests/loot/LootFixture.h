// The map-item plug-in of a build loaded through its real entries, with the
// world components' folder (recording graphics library, sample pictures,
// test clock), the neighbours' stand-in as host, robot and screen view, a
// main window that keeps the frames sent, and a 10 x 8 cell map in memory.
#pragma once

#include <vector>

#include <algorithm>
#include <cstring>

#include "BuildPaths.h"
#include "LootDll/LootEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "LootNeighbours.h"
#include "RobotDll/RobotEntries.h"
#include "ServerFrame.h"
#include "WorldFixture.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace loot_test {

using Bytes = std::vector<BYTE>;
using world_test::Draw;
namespace fs = std::filesystem;

class LootTest : public world_test::WorldTest {
 public:
  static constexpr int kMapWidth = 10, kMapHeight = 8;

 protected:
  void LoadBuild(const char* path) {
    // The link ends in .so while the load below asks for a .dll: the platform layer maps the
    // Windows name to the file.
    fs::create_symlink(build_paths::kLootNeighbours, root_ / "LootNeighbours.so");
    neighbours_ = plat::LoadLibrary(".\\LootNeighbours.dll");
    ASSERT_NE(neighbours_, nullptr);
    BIND_EXPORT(neighbours_, LootNeighboursSetup)(neighbours_, POINT{0, 0}, POINT{0, 0});
    records_ = BIND_EXPORT(neighbours_, LootNeighboursRecords)();

    // Set before the window exists, because FrameProc finds the fixture only through this pointer.
    Current() = this;
    plat::RegisterClass("LootTestFrame", &LootTest::FrameProc);
    main_ = plat::CreateWindowEx(0, "LootTestFrame", "main", WS_POPUP, RECT{0, 0, 800, 600}, nullptr, 0);
    ASSERT_NE(main_, nullptr);

    fs::create_directory_symlink(fs::path(build_paths::kGameDir) / "KitCharacter", root_ / "KitCharacter");
    // The context is filled before LootDllInitialize receives its address.
    context_.characterData.Init(CCharacterDataStore::kShippedData);
    context_.characterData.LoadDefault();
    context_.gadgets.CreateEntries();

    layers_ = {MapLayerSize{kMapWidth, kMapHeight}};
    // The header points into layers_, so that vector must not be resized afterwards. The cells
    // below are stored row by row, 10 * 8 = 80 of them.
    header_ = MapHeader{"NuroMap", 0, 1, layers_.data(), 0};
    states_.assign(kMapWidth * kMapHeight, MapCellState{});

    loot_ = plat::LoadLibrary(path);
    ASSERT_NE(loot_, nullptr);
    // The start has three steps in a fixed order: context, window and host first, then the map,
    // then the second initialization.
    BIND_EXPORT(loot_, LootDllInitialize)(&context_, main_, neighbours_);
    BIND_EXPORT(loot_, LootDllSetMapInfo)(&header_, nullptr, states_.data());
    BIND_EXPORT(loot_, LootDllInitializeAfter)();
    // Taken before ClearLog, so that the uploads made while loading are kept and a test's own log
    // starts empty.
    uploads_ = Uploads();
    ClearLog();
  }

  void TearDown() override {
    // LoadBuild can stop halfway, so each handle is checked. The plug-in goes before the
    // neighbours it was given as host.
    if (loot_) {
      BIND_EXPORT(loot_, LootDllDestroy)();
      plat::FreeLibrary(loot_);
    }
    if (neighbours_) plat::FreeLibrary(neighbours_);
    plat::test::ResetWindows();
    Current() = nullptr;
    WorldTest::TearDown();
  }

  // The static inside the function needs no separate definition, which suits a header.
  static LootTest*& Current() {
    static LootTest* current = nullptr;
    return current;
  }
  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam carries the address of the frame and lParam its length. The bytes are copied, so
    // sent_ does not depend on how long the sender keeps its buffer.
    if (msg == WM_PACKET_SEND && Current()) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
      Current()->sent_.emplace_back(bytes, bytes + lParam);
      return lParam;
    }
    return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  }

  template <class Fn>
  Fn Entry(const char* name) {
    Fn fn = plat::GetProc<Fn>(loot_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn;
  }
// Derives type and export name from one word: LOOT_ENTRY(LootDllDraw) becomes
// Entry<LootDllDrawFn>("LootDllDraw").
#define LOOT_ENTRY(name) Entry<name##Fn>(#name)

 public:
  // A frame of `id` as the server frames it.
  static Bytes Frame(BYTE id, const Bytes& payload) { return test_support::ServerFrame(id, payload); }

 protected:
  void Deliver(const Bytes& frame) { LOOT_ENTRY(LootDllSCProtocol)(frame.data()); }
  // MsgItemDropped of an item with an id, or of minerals or money with an amount.
  static Bytes Dropped(int x, int y, BYTE kind, DWORD value, BYTE id = kMsgItemDropped) {
    Bytes p{static_cast<BYTE>(x),
            static_cast<BYTE>(x >> 8),
            static_cast<BYTE>(y),
            static_cast<BYTE>(y >> 8),
            kind,
            static_cast<BYTE>(value),
            static_cast<BYTE>(value >> 8)};
    // Amounts take four bytes and item ids two, so the payload is nine bytes for money or minerals
    // and seven for the rest.
    if (IsAmountKind(kind))
      p.insert(p.end(), {static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)});
    return Frame(id, p);
  }

  // The object ids listed in cell (cx, cy).
  std::vector<DWORD> CellIds(int cx, int cy) const {
    std::vector<DWORD> ids;
    // Walks the cell's linked list from its head, so the ids come in list order, nodes of other
    // objects included.
    for (const MapCellNode* n = states_[cy * kMapWidth + cx].first; n; n = n->next)
      ids.push_back(n->objectId);
    return ids;
  }
  // The context keeps only a pointer, so the bag is a member and lasts as long as the fixture.
  void EquipBag() { context_.equippedParts[kSlotBag] = &bag_; }

  static ItemRecord Item(BYTE kind, WORD id, std::int32_t weight = 0, DWORD instance = 0) {
    ItemRecord r{};
    r.kind = kind;
    r.itemId = id;
    r.instanceId = instance;
    r.part.SetU32(part_field::kWeight, static_cast<DWORD>(weight));
    return r;
  }
  static ItemRecord Amount(BYTE kind, DWORD amount) {
    ItemRecord r{};
    r.kind = kind;
    // An amount lies at the start of the part data, where Item() writes a weight at kWeight
    // instead.
    r.part.SetU32(0, amount);
    return r;
  }

  HMODULE loot_ = nullptr;
  HMODULE neighbours_ = nullptr;
  HWND main_ = nullptr;
  LootNeighbourRecords* records_ = nullptr;
  std::vector<MapLayerSize> layers_;
  MapHeader header_{};
  std::vector<MapCellState> states_;
  std::vector<Bytes> sent_;
  std::vector<int> uploads_;  // 13 animations of 20 pictures, in the order the plug-in loads them
  ItemRecord bag_ = Item(kItemBag, 0);
};

inline constexpr const char* kServerBuild = ".\\Dlls\\GamePlugins\\LootDll.dll";
inline constexpr const char* kSoloBuild = ".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_LootDll.dll";

}  // namespace loot_test
