// A robot core on a small map with the test clock, scripted keys and cursor,
// and every call it makes to its siblings recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "LootDll/ItemRecord.h"
#include "PlayerRobot.h"
#include "SpriteSetWriter.h"
#include "TempFolderTest.h"
#include "common/ByteOrder.h"
#include "common/CommonUtil.h"
#include "platform/testing.h"
#include "tervalune/SharedGameContext.h"

namespace robot_test {

using Bytes = std::vector<BYTE>;

struct Record {
  std::vector<Bytes> frames;
  std::set<int> keys;
  POINT cursor{};
  std::vector<std::uint32_t> pickUps;
  std::vector<std::vector<int>> zoneMoves;
  std::vector<int> shakes;
  std::vector<int> sounds;
  std::vector<ItemRecord> boxed;
  std::vector<Bytes> localShots;
  std::vector<std::pair<int, int>> cellChanges;
  ItemRecord itemBox{};
  int partExpired = 0;
  int repaints = 0;
  int defeatUsers = 0;
  int bodyPictures = 0;  // RivalDllSetBodyPicID_Mytype
  int bagWeights = 0;    // LootDllCalculateBagWeight
  std::vector<std::vector<int>> fades;
  int paletteResets = 0;
  BYTE ally = 0;
  BYTE screenTakesClick = 0;
  UserRecord* selected = nullptr;
};
inline Record g;

class RobotTest : public TempFolderTest {
 public:
  // The picture id and the energy of entry `index` of the store's table of
  // the part of item kind `kind` (FillCharacterStore).
  static constexpr std::int16_t Picture(BYTE kind, int index) {
    return static_cast<std::int16_t>(kind * 10 + index);
  }
  static constexpr std::int32_t Energy(BYTE kind, int index) { return kind * 100 + index; }

 protected:
  static constexpr int kMapSize = 16;

  void SetUp() override {
    TempFolderTest::SetUp();
    g = Record{};
    g.cursor = {391 + 100, 294};  // east of the aim origin: the robot keeps facing 0
    plat::test::UseManualClock(100000);
    robot::Module() = robot::ModuleState{};
    WriteSpeedTable({0.1f, 0.2f, 0.3f, 0.25f});
    context_ = std::make_unique<SharedGameContext>();
    context_->screenWidth = 800;
    context_->screenHeight = 600;
    context_->gameId = "pilot-number-one";
    FillCharacterStore();
    BeforeInitialize();
    robot_ = std::make_unique<robot::CPlayerRobot>(Variant());
    robot_->Initialize(nullptr, context_.get(), nullptr);
    Hook();
    mapCells_ = MapCells();
    layers_[0] = MapLayerSize{mapCells_, mapCells_};
    header_.layerCount = 1;
    header_.layerSizes = layers_;
    header_.mainLayer = 0;
    cells_.assign(static_cast<std::size_t>(mapCells_ * mapCells_), MapCell{});
    states_.assign(static_cast<std::size_t>(mapCells_ * mapCells_), MapCellState{0, nullptr});
    robot_->SetMapInfo(&header_, cells_.data(), states_.data());
    robot_->InitializeAfter();
  }

  // The build under test, and what the game has set before the robot starts.
  virtual const robot::RobotVariant& Variant() const { return robot::kNormalRobot; }
  virtual void BeforeInitialize() {}
  // The map's width and height in cells.
  virtual int MapCells() const { return kMapSize; }

  void TearDown() override {
    robot_.reset();
    plat::test::UseRealClock();
    TempFolderTest::TearDown();
  }

  void WriteSpeedTable(const std::vector<float>& speeds) {
    std::string bytes(CCommonUtil::kConHeaderSize, '\0');
    common::StoreU32(reinterpret_cast<BYTE*>(bytes.data()) + 16, static_cast<DWORD>(speeds.size()));
    bytes.append(reinterpret_cast<const char*>(speeds.data()), speeds.size() * sizeof(float));
    Write("data/SpeedAbility.con", bytes);
  }

  // The character data store as the game loads it, with entries that all
  // differ: entry i of the part of item kind k has picture 10k + i and
  // energy 100k + i (Picture, Energy, above); the body supplies 2500 + i booster
  // energy, every other part draws k; legs run at speed class 1 + i, a
  // booster accelerates by 60 + i %, a bag carries 500 + i; the arms' second
  // picture is 35 + i; the weapons fire freely, 20 shots each.
  static constexpr int kStoreEntries = 6;
  void FillCharacterStore() {
    for (BYTE part = kPartHead; part <= kPartBag; ++part)
      ASSERT_TRUE(datamaker::WriteRawPartSet(part, std::vector(kStoreEntries, datamaker::Picture(1, 1))));
    CCharacterDataStore& store = context_->characterData;
    store.Init(CCharacterDataStore::kShippedData);
    store.LoadDefault();
    auto fill = [&](auto setter, BYTE kind, auto record, auto extra) {
      for (int i = 0; i < kStoreEntries; ++i) {
        record.SetU16(part_field::kPictureId, static_cast<WORD>(Picture(kind, i)));
        record.SetU32(part_field::kEnergy, static_cast<DWORD>(Energy(kind, i)));
        record.SetU32(part_field::kBoosterValue, kind == kItemBody ? 2500u + i : kind);
        extra(record, i);
        (store.*setter)(i, &record, nullptr);
      }
    };
    auto none = [](auto&, int) {};
    auto weapon = [](auto& r, int) {
      r.SetU8(part_field::kFireKind, kFireFree);
      r.SetU32(part_field::kAmmunition, 20);
    };
    using S = CCharacterDataStore;
    fill(&S::SetHeadData, kItemHead, HeadPartRecord{}, none);
    fill(&S::SetBodyData, kItemBody, BodyPartRecord{}, none);
    fill(&S::SetArmsData, kItemArms, ArmsPartRecord{},
         [](auto& r, int i) { r.SetU16(part_field::kSecondArmsPicture, static_cast<WORD>(35 + i)); });
    fill(&S::SetLegData, kItemLegs, LegPartRecord{},
         [](auto& r, int i) { r.SetU8(part_field::kSpeedClass, static_cast<BYTE>(1 + i)); });
    fill(&S::SetRWData, kItemRightWeapon, RWPartRecord{}, weapon);
    fill(&S::SetLWData, kItemShield, LWPartRecord{}, none);
    fill(&S::SetSWData, kItemShoulderWeapon, SWPartRecord{}, weapon);
    fill(&S::SetBoosterData, kItemBooster, BoosterPartRecord{},
         [](auto& r, int i) { r.SetU8(part_field::kAcceleration, static_cast<BYTE>(60 + i)); });
    fill(&S::SetBagData, kItemBag, BagPartRecord{},
         [](auto& r, int i) { r.SetU32(part_field::kBagCapacity, 500u + static_cast<DWORD>(i)); });
    // Saved and read again: the file's counts make every entry readable.
    store.SaveDefault();
    store.LoadDefault();
  }

  void Hook() {
    robot::RobotIo& io = robot_->Io();
    io.sendFrame = [](HWND, const BYTE* f, int n) { g.frames.emplace_back(f, f + n); };
    io.keyState = [](int key) -> short { return g.keys.count(key) ? static_cast<short>(0x8000) : 0; };
    io.cursor = [](POINT* p) {
      *p = g.cursor;
      return true;
    };
    robot::RobotLinks& l = robot_->Links();
    l.pickUp = [](DWORD id) { g.pickUps.push_back(id); };
    l.zoneMove = [](std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
      g.zoneMoves.push_back({a, b, c, d});
    };
    l.setShake = [](std::int8_t k) { g.shakes.push_back(k); };
    l.playSetting = [](const void*, int id) { g.sounds.push_back(id); };
    l.addToItemBox = [](ItemRecord* item) { g.boxed.push_back(*item); };
    l.partExpire = [] { ++g.partExpired; };
    l.repaintItemBox = [] { ++g.repaints; };
    l.setBodyPicture = [] { ++g.bodyPictures; };
    l.bagWeight = [] { ++g.bagWeights; };
    l.defeatUser = [](UserRecord*) { ++g.defeatUsers; };
    l.allyCheck = [](std::uint32_t, std::uint32_t) { return g.ally; };
    l.screenLeftDown = []() -> std::int32_t { return g.screenTakesClick; };
    l.screenRightDown = []() -> std::int32_t { return g.screenTakesClick; };
    l.selectedUser = [] { return g.selected; };
    l.fadeInOut = [](int r, int gr, int b) { g.fades.push_back({r, gr, b}); };
    l.setPalette = [] { ++g.paletteResets; };
    if (Variant().data.keepsItemBox) l.itemBoxList = [] { return &g.itemBox; };
    if (Variant().weapons.localShots) {
      l.localShot = [](const BYTE* f) { g.localShots.emplace_back(f, f + f[1]); };
    }
    if (Variant().cellEvents)
      l.cellChange = [](std::int32_t x, std::int32_t y) { g.cellChanges.emplace_back(x, y); };
  }

  MapCell& CellAt(int x, int y) { return cells_[static_cast<std::size_t>(y * mapCells_ + x)]; }

  // Runs one idle pass after `ms` of the test clock.
  void Idle(DWORD ms = 60) {
    plat::test::AdvanceClock(ms);
    robot_->OnIdle();
  }

  // Equips a part from a robot-data frame with the given block values.
  void Equip(BYTE kind, WORD itemId, std::int32_t energy, std::int32_t boosterValue = 0, WORD attack = 0,
             WORD defence = 0, std::vector<std::pair<int, BYTE>> extras = {}) {
    Bytes f(48, 0);
    f[0] = 0xF1;
    f[2] = Variant().frames.robotData;
    f[3] = kind;
    common::StoreU16(&f[4], itemId);
    common::StoreU32(&f[14], static_cast<DWORD>(boosterValue));
    common::StoreU32(&f[18], static_cast<DWORD>(energy));
    common::StoreU16(&f[22], attack);
    common::StoreU16(&f[24], defence);
    for (auto [at, value] : extras) f[at] = value;
    f[EquipFlagAt(kind)] = 1;
    f[1] = static_cast<BYTE>(f.size());
    f.back() = 0xF2;
    robot_->GetProtocol(f.data());
  }

  static int EquipFlagAt(BYTE kind) {
    switch (kind) {
      case kItemHead: return 28;
      case kItemBody:
      case kItemArms: return 26;
      case kItemRightWeapon:
      case kItemShoulderWeapon: return 35;
      case kItemBag: return 30;
      default: return 27;
    }
  }

  ItemRecord* Slot(int slot) { return context_->equippedParts[slot]; }

  std::unique_ptr<SharedGameContext> context_;
  std::unique_ptr<robot::CPlayerRobot> robot_;
  int mapCells_ = kMapSize;
  MapLayerSize layers_[1]{};
  MapHeader header_{};
  std::vector<MapCell> cells_;
  std::vector<MapCellState> states_;
};

}  // namespace robot_test
