// A monster species plug-in (or the family manager) loaded through the real
// plug-in contract in a working folder of the test's own: the recording
// graphics library, the sample sprite set, a speed table of the test's own,
// the test clock, a main window that keeps the frames sent, a 64 × 64 map
// and the neighbours' stand-in as host, robot, weapons, event processor,
// screen view and sound library.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BlitLog.h"
#include "BuildPaths.h"
#include "Creep_CoyoteDll/MobSpeciesEntries.h"
#include "MobNeighbours.h"
#include "ServerFrame.h"
#include "TempFolderTest.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace monsters_test {

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

// The entries of one species plug-in.
struct SpeciesEntries {
  MobDll_InitializeFn initialize;
  MobDll_SetMapInfoFn setMapInfo;
  MobDll_SetCrashBlockFn setCrashBlock;
  MobDll_SetMobAIPlayModeFn setPlayMode;
  MobDll_CreateMobFn createMob;
  // The answer is the kill points when the hit kills in local play, otherwise 0.
  MobDll_GetDamageFn getDamage;
  MobDll_DoplayFn play;
  MobDll_DoServerplay_MobAIFn serverPlay;
  MobDll_SCProtocolFn protocol;
  MobDll_MakeProtocol_MobDefeatFn defeat;
  MobDll_GetMobPositionFn position;
  // The array is indexed by slot, and slot 0 is never a monster, so living ones start at index 1.
  MobDll_Get_MobLoc_PointerFn positions;
  // The count takes in the unused slot 0: a species that holds nine monsters answers 10.
  MobDll_GetTotalMobNumFn slots;
  MobDll_GetMobLocationFn live;
  MobDll_GetMobNameFn name;
  MobDll_DestroyFn destroy;
};

// A spawn event as the region file gives it: roaming area and spawn cell in
// cells, the spawn word, the confine flag and the carried item.
inline MobSpawnRequest Request(int cellX, int cellY, std::uint16_t word = 0, BYTE itemKind = 0,
                               std::uint16_t itemId = 0, BYTE confine = 0, RegionArea area = {0, 0, 64, 64}) {
  MobSpawnRequest r{};
  r.roamingArea = area;
  r.type = kRegionEventSpawn;
  r.cellX = cellX;
  r.cellY = cellY;
  r.data.spawn.spawnWord = word;
  r.data.spawn.confine = confine;
  r.data.spawn.itemKind = itemKind;
  r.data.spawn.itemId = itemId;
  return r;
}

// Low byte first: 0x1234 is appended as 34 12.
inline void Put16(Bytes& b, std::uint16_t v) {
  b.insert(b.end(), {static_cast<BYTE>(v), static_cast<BYTE>(v >> 8)});
}
inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline Bytes Framed(BYTE id, const Bytes& payload) { return test_support::ServerFrame(id, payload); }
// The payload is 10 bytes: id, a zero byte, x and y in map pixels (not cells) as 16-bit words, and
// the speed index.
inline Bytes Spawn(std::uint32_t id, int x, int y, BYTE speed = 0) {
  Bytes p;
  Put32(p, id);
  p.push_back(0);
  Put16(p, static_cast<std::uint16_t>(x));
  Put16(p, static_cast<std::uint16_t>(y));
  p.push_back(speed);
  return Framed(0x50, p);
}
inline Bytes Remove(std::uint32_t id) {
  Bytes p;
  Put32(p, id);
  return Framed(0x51, p);
}
// Directions run from 0 to 35, clockwise from right, in steps of ten degrees: 9 is down, 18 left.
// Values from 36 up can be passed too, to see them refused.
inline Bytes Target(std::uint32_t id, int x, int y, BYTE direction) {
  Bytes p;
  Put32(p, id);
  Put16(p, static_cast<std::uint16_t>(x));
  Put16(p, static_cast<std::uint16_t>(y));
  p.push_back(direction);
  p.push_back(0);
  return Framed(0x52, p);
}
// The payload is 15 bytes; the four zero bytes stand after the type, so a frame cut by five loses
// its type as well.
inline Bytes Attack(std::uint32_t id, int x, int y, std::uint16_t power, BYTE type) {
  Bytes p;
  Put32(p, id);
  Put16(p, static_cast<std::uint16_t>(x));
  Put16(p, static_cast<std::uint16_t>(y));
  Put16(p, power);
  p.push_back(type);
  Put32(p, 0);
  return Framed(0x53, p);
}

using Draw = blit_log::Print;

class MonsterTest : public TempFolderTest {
 public:
  // The frame procedure is a plain function without a test object, so it finds the running test
  // here. The reference lets SetUp and TearDown assign it.
  static MonsterTest*& Current() {
    static MonsterTest* current = nullptr;
    return current;
  }

 protected:
  static constexpr DWORD kClockStart = 100000;
  static constexpr int kMapCells = 64;
  // A projectile with this owner counts as the own robot's: in server-directed play only its hits
  // are reported in a defeat frame.
  static constexpr std::uint32_t kOwnId = 77;

  void SetUp() override {
    TempFolderTest::SetUp();
    const fs::path game = build_paths::kGameDir;
    // The libraries are loaded by paths relative to the working folder, so the game's folders must
    // appear under it before the first LoadLibrary.
    fs::create_directory_symlink(game / "Dlls", root_ / "Dlls");
    fs::create_directory_symlink(game / "Picdata", root_ / "Picdata");
    // The table is in place before a species loads; a test that needs other speeds writes its own
    // before Start.
    WriteSpeeds(0.2f);
    fs::create_symlink(build_paths::kMobNeighbours, root_ / "MobNeighbours.so");
    plat::test::ResetWindows();
    plat::test::UseManualClock(kClockStart);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    // Set before the window is made, so that frames sent to it from then on reach this test.
    Current() = this;
    plat::display::SetMode(800, 600, false);
    plat::RegisterClass("MonsterTestFrame", &MonsterTest::FrameProc);
    main_ = plat::CreateWindowEx(0, "MonsterTestFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600},
                                 nullptr, 0);
    // A failed ASSERT leaves SetUp early and the test body is skipped, but TearDown still runs; it
    // therefore checks each handle before freeing it.
    ASSERT_NE(main_, nullptr);
    plat::SetMainWindow(main_);
    blit_ = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    ASSERT_NE(blit_, nullptr);
    BIND_EXPORT(blit_, BlitDllInitDirectDraw)(main_, 1, nullptr);
    BIND_EXPORT(blit_, BlitDllInitBaseDirect2D)(800, 600, RECT{0, 0, 800, 600});
    BIND_EXPORT(blit_, BlitDllTestSetRecording)(1);
    neighbours_ = plat::LoadLibrary(".\\MobNeighbours.dll");
    ASSERT_NE(neighbours_, nullptr);
    BIND_EXPORT(neighbours_, MobNeighboursReset)(neighbours_);
    n_ = BIND_EXPORT(neighbours_, MobNeighboursState)();
    n_->own = POINT{1000, 1000};
    n_->anchor = POINT{370, 270};
    context_.hBlitDll = blit_;
    context_.hAudioDll = neighbours_;
    context_.screenWidth = 800;
    context_.screenHeight = 600;
    context_.viewRect = RECT{0, 0, 800, 600};
    context_.ownUserId = kOwnId;
    layer_ = MapLayerSize{kMapCells, kMapCells};
    // The header keeps the address of layer_, so both are members and outlive the species that is
    // given them.
    header_ = MapHeader{"NuroMap", 0, 1, &layer_, 0};
  }

  void TearDown() override {
    // The species ends first, while its own code and the libraries it was started with are still
    // loaded. A test that unloads a species itself must clear mob_ and species_, or this would
    // call into a freed library.
    if (mob_.destroy) mob_.destroy();
    if (species_) plat::FreeLibrary(species_);
    if (neighbours_) plat::FreeLibrary(neighbours_);
    if (blit_) plat::FreeLibrary(blit_);
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    Current() = nullptr;
    TempFolderTest::TearDown();
  }

  // A sent frame arrives with its address in wParam and its length in lParam. The bytes are copied
  // into sent_, so the sender's buffer need not last beyond the call.
  static LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    MonsterTest* self = Current();
    if (self && msg == WM_PACKET_SEND) {
      const BYTE* bytes = reinterpret_cast<const BYTE*>(wParam);
      self->sent_.emplace_back(bytes, bytes + lParam);
      return lParam;
    }
    return plat::DefWindowProc(hwnd, msg, wParam, lParam);
  }

  // The speed table: every speed index moves `pixelsPerMs`.
  void WriteSpeeds(float pixelsPerMs) { WriteSpeedTable(std::vector<float>(256, pixelsPerMs)); }
  // The speed table: speed index i moves `speeds[i]` pixels a millisecond.
  void WriteSpeedTable(const std::vector<float>& speeds) {
    // The header is zero but for the count, and each speed takes 4 bytes: 256 speeds make 1024
    // bytes after the header.
    std::string bytes(CCommonUtil::kConHeaderSize + speeds.size() * 4, '\0');
    auto* raw = reinterpret_cast<BYTE*>(bytes.data());
    common::StoreU32(raw + CCommonUtil::kConCountOffset, static_cast<std::uint32_t>(speeds.size()));
    for (std::size_t i = 0; i < speeds.size(); ++i) {
      std::uint32_t bits;
      // The bits are copied unchanged, so infinity and values that are no number reach the file as
      // they are.
      std::memcpy(&bits, &speeds[i], 4);
      common::StoreU32(raw + CCommonUtil::kConHeaderSize + 4 * i, bits);
    }
    Write("Data/SpeedAbility.con", bytes);
  }

  // Loads the species plug-in `name` ("Coyote", ...) and binds its entries.
  void Load(const std::string& name) {
    species_ = plat::LoadLibrary((".\\Dlls\\MobDlls\\Creep_" + name + "Dll.dll").c_str());
    // This ASSERT returns from Load only; callers have to ask HasFatalFailure before they use
    // mob_.
    ASSERT_NE(species_, nullptr);
    HMODULE m = species_;
    // The entries are filled in by position, so this list must keep the order of the fields in
    // SpeciesEntries.
    mob_ =
        SpeciesEntries{BIND_EXPORT(m, MobDll_Initialize),     BIND_EXPORT(m, MobDll_SetMapInfo),
                       BIND_EXPORT(m, MobDll_SetCrashBlock),  BIND_EXPORT(m, MobDll_SetMobAIPlayMode),
                       BIND_EXPORT(m, MobDll_CreateMob),      BIND_EXPORT(m, MobDll_GetDamage),
                       BIND_EXPORT(m, MobDll_Doplay),         BIND_EXPORT(m, MobDll_DoServerplay_MobAI),
                       BIND_EXPORT(m, MobDll_SCProtocol),     BIND_EXPORT(m, MobDll_MakeProtocol_MobDefeat),
                       BIND_EXPORT(m, MobDll_GetMobPosition), BIND_EXPORT(m, MobDll_Get_MobLoc_Pointer),
                       BIND_EXPORT(m, MobDll_GetTotalMobNum), BIND_EXPORT(m, MobDll_GetMobLocation),
                       BIND_EXPORT(m, MobDll_GetMobName),     BIND_EXPORT(m, MobDll_Destroy)};
  }

  // The species started as the manager starts it, in play mode `mode`
  // (1 local, 0 server-directed), on the map; the surfaces it uploaded are
  // kept in load order.
  void Start(const std::string& name, BYTE mode) {
    Load(name);
    if (HasFatalFailure()) return;
    mode_ = mode;
    mob_.initialize(&context_, main_, neighbours_);
    surfaces_.clear();
    // Each logged upload begins with its surface number, which stoi reads up to the first
    // character that is no digit. The log was last cleared before this species loaded, so index 0
    // is its first picture.
    for (const std::string& args : Calls("BlitDllBitToSurfaceGxBmp")) surfaces_.push_back(std::stoi(args));
    mob_.setMapInfo(&header_, cells_, states_);
    mob_.setPlayMode(mode);
    // Drops the uploads, so that tests see only what is drawn from here on and the next Start
    // collects only its own pictures.
    ClearLog();
  }
  // Opens the map for walking: no cell blocked.
  void FreeMap() { mob_.setCrashBlock(blocks_.data(), kMapCells, kMapCells); }

  // One game frame after `ms` of the test clock.
  void Frame(DWORD ms = 34) {
    // The clock moves first, so the frame sees the new time. mode_ is set by Start alone: calling
    // mob_.setPlayMode directly does not change which frame entry runs here.
    plat::test::AdvanceClock(ms);
    if (mode_) mob_.play();
    else mob_.serverPlay();
  }
  void Frames(int count, DWORD ms = 34) {
    for (int i = 0; i < count; ++i) Frame(ms);
  }
  // Only the address is passed; the frame's length is in its second byte, so a shortened frame
  // must have that byte corrected.
  void Deliver(const Bytes& frame) { mob_.protocol(frame.data()); }

  MobLocation At(int slot) { return mob_.positions()[slot]; }
  int Living() {
    // The count starts at -1, so an entry that writes nothing is not mistaken for no monsters.
    std::int32_t count = -1;
    mob_.live(&count);
    return count;
  }
  // Ids listed in cell (x, y).
  std::vector<std::uint32_t> Cell(int x, int y) const {
    std::vector<std::uint32_t> ids;
    // Cells lie row by row: cell (10, 11) is index 11 * 64 + 10 = 714.
    for (const MapCellNode* n = states_[y * kMapCells + x].first; n; n = n->next) ids.push_back(n->objectId);
    return ids;
  }
  // Counts list entries, not monsters: one Coyote covers 3 × 2 cells and gives 6.
  int Listed() const {
    int n = 0;
    for (const MapCellState& s : states_)
      for (const MapCellNode* node = s.first; node; node = node->next) ++n;
    return n;
  }

  void ClearLog() { BIND_EXPORT(blit_, BlitDllTestClearCallLog)(); }
  std::vector<std::string> Calls(const std::string& name) const { return blit_log::Calls(blit_, name); }
  std::vector<Draw> Draws() const { return blit_log::Prints(blit_); }
  // The picture of upload number `index` (the species' load order).
  int Surface(int index) const { return surfaces_.at(static_cast<std::size_t>(index)); }
  // Upload numbers of the pictures drawn since the last ClearLog.
  std::vector<int> DrawnPictures() const {
    std::vector<int> out;
    // Keeps the drawing order and leaves out surfaces the species did not upload during Start. A
    // picture drawn twice is listed twice.
    for (const Draw& d : Draws())
      for (std::size_t i = 0; i < surfaces_.size(); ++i)
        if (surfaces_[i] == d.surface) out.push_back(static_cast<int>(i));
    return out;
  }
  // The log has 256 places, so a long test sets soundCount back to 0 before it fills.
  std::vector<int> Sounds() const { return {n_->sounds, n_->sounds + n_->soundCount}; }

  SharedGameContext context_;
  HWND main_ = nullptr;
  HMODULE blit_ = nullptr, neighbours_ = nullptr, species_ = nullptr;
  MobNeighbourState* n_ = nullptr;
  // All entries are null until Load, which is how TearDown knows whether there is a species to
  // end.
  SpeciesEntries mob_{};
  BYTE mode_ = 0;
  MapLayerSize layer_{};
  MapHeader header_{};
  MapCell cells_[kMapCells * kMapCells]{};
  MapCellState states_[kMapCells * kMapCells]{};
  // One byte a cell, row by row: 0 is free, 1 blocked.
  std::vector<BYTE> blocks_ = std::vector<BYTE>(kMapCells * kMapCells, 0);
  std::vector<int> surfaces_;
  std::vector<Bytes> sent_;
  std::vector<std::string> boxes_;
};

}  // namespace monsters_test
