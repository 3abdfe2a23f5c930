// The screen view's core in the test's own process, bound through the real
// plug-in contract: the recording graphics library and the sample pictures
// of the game folder in a working folder of the test's own, the test clock,
// a main window, and the neighbours' stand-in as host, own robot, other
// players, map items, cursor, monster manager and sound library.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BlitDll/BlitDll.h"
#include "BlitRecorder.h"
#include "GoldenImage.h"
#include "CHudView.h"
#include "HudNeighbours.h"
#include "TempFolderTest.h"
#include "platform/display.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace hudview_test {

namespace fs = std::filesystem;

// One drawing call of the log: the record's surface and its place.
struct Draw {
  int surface, x, y;
  bool operator==(const Draw&) const = default;
};

// A frame of each id the normal build reads, about the player 9 ("Bo") and
// the own robot 7: entry, chat, shout, leave, defeat, ally set and unset.
constexpr BYTE kNormalFrames[][16] = {{0xF1, 11, 0x03, 'B', 'o', 0, 9, 0, 0, 0, 0xF2},
                                      {0xF1, 9, 0x07, 'B', 'o', 0, 'h', 0, 0xF2},
                                      {0xF1, 9, 0x08, 'B', 'o', 0, 'h', 0, 0xF2},
                                      {0xF1, 8, 0x0A, 9, 0, 0, 0, 0xF2},
                                      {0xF1, 16, 0x0B, 9, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 0xF2},
                                      {0xF1, 12, 0x25, 9, 0, 0, 0, 7, 0, 0, 0, 0xF2},
                                      {0xF1, 12, 0x26, 9, 0, 0, 0, 7, 0, 0, 0, 0xF2}};

class HudViewTest : public TempFolderTest {
 protected:
  static constexpr DWORD kClockStart = 100000;
  static constexpr int kMapCells = 384;

  void SetUp() override {
    TempFolderTest::SetUp();
    const fs::path game = TERVALUNE_GAME_DIR;
    fs::create_directory_symlink(game / "Dlls", root_ / "Dlls");
    // The word list only: the view writes its ally file into this folder.
    fs::create_directories(root_ / "Data");
    if (fs::exists(game / "Data" / "main.sco"))
      fs::copy_file(game / "Data" / "main.sco", root_ / "Data" / "main.sco");
    fs::create_symlink(HUD_NEIGHBOURS, root_ / "HudNeighbours.so");
    plat::test::ResetWindows();
    plat::test::UseManualClock(kClockStart);
    plat::test::SetMessageBoxSink([this](const plat::test::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
      return IDOK;
    });
    blit_ = plat::LoadLibrary(".\\Dlls\\BlitDll.dll");
    ASSERT_NE(blit_, nullptr);
    neighbours_ = plat::LoadLibrary(".\\HudNeighbours.dll");
    ASSERT_NE(neighbours_, nullptr);
    BIND_EXPORT(neighbours_, HudNeighboursReset)(neighbours_);
    n_ = BIND_EXPORT(neighbours_, HudNeighboursState)();
    n_->own.id = 7;
    n_->anchor = POINT{352, 252};
  }

  void TearDown() override {
    view_.reset();
    if (neighbours_) plat::FreeLibrary(neighbours_);
    if (blit_) plat::FreeLibrary(blit_);
    plat::test::SetMessageBoxSink(nullptr);
    plat::test::ResetWindows();
    plat::test::UseRealClock();
    TempFolderTest::TearDown();
  }

  // The sample pictures, every file a link of its own so that a test can
  // take one away.
  void LinkPictures() {
    const fs::path from = fs::path(TERVALUNE_GAME_DIR) / "Picdata";
    fs::create_directories(root_ / "Picdata");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
      const fs::path to = root_ / "Picdata" / fs::relative(entry.path(), from);
      if (entry.is_directory()) fs::create_directories(to);
      else fs::create_symlink(entry.path(), to);
    }
  }

  // A screen of width x height, the main window and the graphics library.
  void StartScreen(int width, int height) {
    plat::display::SetMode(width, height, false);
    plat::RegisterClass("HudTestFrame", &plat::DefWindowProc);
    main_ = plat::CreateWindowEx(0, "HudTestFrame", "main", WS_POPUP | WS_VISIBLE, RECT{0, 0, width, height},
                                 nullptr, 0);
    ASSERT_NE(main_, nullptr);
    plat::SetMainWindow(main_);
    context_.hBlitDll = blit_;
    context_.hAudioDll = neighbours_;
    context_.screenWidth = width;
    context_.screenHeight = height;
    context_.viewRect = RECT{0, 0, width, height};
    context_.headEnergy = context_.headEnergyMax = 100;
    context_.bodyEnergy = context_.bodyEnergyMax = 100;
    context_.armsEnergy = context_.armsEnergyMax = 100;
    context_.legsEnergy = context_.legsEnergyMax = 100;
    BIND_EXPORT(blit_, BlitDllInitDirectDraw)(main_, 1, nullptr);
    BIND_EXPORT(blit_, BlitDllInitBaseDirect2D)(width, height, context_.viewRect);
    BIND_EXPORT(blit_, BlitDllTestSetRecording)(1);
  }

  // The view initialised on a map of kMapCells x kMapCells cells, the own
  // robot at the cell (cx, cy).
  void StartView(int width = 800, int height = 600, int cx = 200, int cy = 200) {
    if (!fs::exists(root_ / "Picdata")) LinkPictures();
    StartScreen(width, height);
    if (HasFatalFailure()) return;
    n_->own.x = cx * 32;
    n_->own.y = cy * 32;
    view_ = std::make_unique<hudview::CHudView>(variant_);
    view_->Initialize(&context_, main_, neighbours_);
    layers_ = {MapLayerSize{kMapCells, kMapCells}};
    header_ = MapHeader{"NuroMap", 0, 1, layers_.data(), 0};
    view_->SetMapInfo(&header_, nullptr, nullptr);
    view_->InitializeAfter();
    ClearLog();
  }

  // A new view of `variant` on the screen and map StartView made.
  void Restart(const hudview::HudVariant& variant) {
    view_.reset();  // the old view goes with the record it was made with
    variant_ = variant;
    view_ = std::make_unique<hudview::CHudView>(variant_);
    view_->Initialize(&context_, main_, neighbours_);
    view_->SetMapInfo(&header_, nullptr, nullptr);
    view_->InitializeAfter();
    ClearLog();
  }

  // One frame after `ms` of the test clock.
  void Frame(DWORD ms = 34) {
    plat::test::AdvanceClock(ms);
    view_->Draw();
  }

  std::string Log() const {
    auto log = BIND_EXPORT(blit_, BlitDllTestCallLog);
    std::string text(static_cast<std::size_t>(log(nullptr, 0)) + 1, '\0');
    log(text.data(), static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
  }
  void ClearLog() { BIND_EXPORT(blit_, BlitDllTestClearCallLog)(); }
  // The logged calls of `name`, one argument list each.
  std::vector<std::string> Calls(const std::string& name) const {
    std::vector<std::string> calls;
    std::istringstream lines(Log());
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(name + "(", 0) == 0)
        calls.push_back(line.substr(name.size() + 1, line.size() - name.size() - 2));
    return calls;
  }
  std::vector<Draw> Draws() const {
    std::vector<Draw> draws;
    for (const std::string& args : Calls("BlitDllPreviousPrintSprite")) {
      Draw d{};
      if (std::sscanf(args.c_str(), "%d,%d,%d", &d.surface, &d.x, &d.y) == 3) draws.push_back(d);
    }
    return draws;
  }
  // Whether `record` was drawn at (x, y) in the log.
  bool Drawn(const SpriteRecord& record, int x, int y) const {
    for (const Draw& d : Draws())
      if (d.surface == record.surface && d.x == x && d.y == y) return true;
    return false;
  }
  int DrawCount(const SpriteRecord& record) const {
    int count = 0;
    for (const Draw& d : Draws()) count += d.surface == record.surface;
    return count;
  }
  // Copies to the screen from `source`: "dest rect,source rect,flags".
  std::vector<std::string> CopiesFrom(const SpriteRecord& source,
                                      const char* entry = "BlitDllSpriteToSpriteCopy") const {
    std::vector<std::string> out;
    const std::string prefix = "0," + std::to_string(source.surface) + ",";
    for (const std::string& args : Calls(entry))
      if (args.rfind(prefix, 0) == 0) out.push_back(args.substr(prefix.size()));
    return out;
  }

  // Rectangles drawn on the radar background: "left,top,right,bottom,colour".
  std::vector<std::string> Dots() {
    std::vector<std::string> out;
    const std::string prefix = std::to_string(Pictures().radarScreenBack.surface) + ",";
    for (const std::string& args : Calls("BlitDllDrawRectSurface"))
      if (args.rfind(prefix, 0) == 0) out.push_back(args.substr(prefix.size()));
    return out;
  }
  // The part `part` of the next frame, drawn on a clear frame and presented.
  golden::RgbImage Shown(RECT part) {
    BIND_EXPORT(blit_, BlitDllClearPreviousAll)();
    Frame();
    BIND_EXPORT(blit_, BlitDllCurrentPrintAll)();
    int width = 0;
    const std::vector<std::uint32_t> frame = interface_test::LastFrame(blit_, &width);
    return golden::Crop(frame, width, part.left, part.top, part.right, part.bottom);
  }
  hudview::HudPictures& Pictures() { return view_->Pictures(); }
  void Point(int x, int y) { plat::test::InjectMouseMove(x, y); }

  SharedGameContext context_;
  HMODULE blit_ = nullptr, neighbours_ = nullptr;
  HudNeighbourState* n_ = nullptr;
  HWND main_ = nullptr;
  hudview::HudVariant variant_ = hudview::NormalVariant();  // of the view StartView makes
  std::unique_ptr<hudview::CHudView> view_;
  std::vector<MapLayerSize> layers_;
  MapHeader header_{};
  std::vector<std::string> boxes_;
};

}  // namespace hudview_test
