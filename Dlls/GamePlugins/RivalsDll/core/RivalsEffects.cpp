// The sprites of the robots and their effects, and the effect list: the
// explosion and splinter burst of a defeat, a part's expiry and the flash of
// a sword hit.
#include <string>

#include "RivalsManager.h"
#include "WorldSprites/FrameLoader.h"
#include "common/ByteOrder.h"
#include "common/ErrorLog.h"
#include "common/Saturating.h"
#include "gamehost/PatternPack.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace rivals {

namespace {

// If this file can't be read, every splinter group stays empty and a burst ends on its first draw.
constexpr const char* kSplinterFile = ".\\Pattern\\puyn.pat";
// The order is a contract: the index here is also the slot in splinterGroups_, and DrawEffects
// takes slots 0 to 2 from splinterBig_ and 3 to 7 from splinterSmall_. A reordered name would be
// drawn with pictures of the wrong size.
constexpr const char* kSplinterGroups[8] = {"큰파편1",   "큰파편2",   "큰파편3",   "작은파편1",
                                            "작은파편2", "작은파편3", "작은파편4", "작은파편5"};
constexpr int kBigGroups = 3;
// One point of a splinter's path is a signed 32-bit x at byte 0, a signed 32-bit y at byte 4 and a
// 16-bit picture index at byte 8. The last two bytes are not read.
constexpr std::size_t kPointSize = 12;
constexpr int kSplinterFrames = 12;

struct LayerSet {
  const char* name;
  int frames;
};
// Row k is loaded into layers_[k], so the rows must stay in the order in which the layers are
// indexed.
constexpr LayerSet kLayerSets[kLayerCount] = {{"Gun_Shield", 36},
                                              {"Gun", 36},
                                              {"Turn", 11},
                                              {"SS_Turn", 11},
                                              {"SS_Sword", 11},
                                              {"SS_Shield", 11},
                                              {"SA_Left_Shield", 15},
                                              {"SA_Left_Attack", 15},
                                              {"SA_Right_Shield", 15},
                                              {"SA_Right_Attack", 15}};

// Splinters are absent because their count comes from the pattern file. A type that falls to 0 is
// dropped by DrawEffects on its first pass, since frame 0 is already past the end.
std::uint32_t FrameCountOf(BYTE type) {
  switch (type) {
    case kEffectExplosion: return 29;
    case kEffectPartExpire: return 15;
    case kEffectFlash: return 8;
    default: return 0;
  }
}

// The frame of an effect after `elapsed` ms, in 32 bits: a long stall only
// makes it large, never negative.
std::uint32_t EffectFrame(BYTE type, DWORD elapsed) {
  // With the counts above, an explosion lasts 29 * 200 = 5800 ms and a flash 8 * 100 = 800 ms. A
  // part's expiry starts at frame 1, so it reaches its end, frame 15, after 2800 ms. Splinters
  // share the default of 100 ms a point.
  switch (type) {
    case kEffectExplosion: return elapsed / 200;
    case kEffectPartExpire: return elapsed / 200 + 1;
    default: return elapsed / 100;
  }
}

}  // namespace

void COtherUserManager::LoadSprites() {
  const auto upload = blit_.upload;
  // Opens one sprite set for a base name and fills all the listed record vectors from it, one
  // named group each.
  auto load = [&](const std::string& base,
                  std::initializer_list<std::pair<std::vector<SpriteRecord>*, LayerSet>> sets) {
    CSpriteSet set;
    const bool read = set.LoadSprite(base + ".min", base + ".bit");
    for (const auto& [records, what] : sets) {
      if (read) {
        *records = world::LoadFrames(set, what.name, 0, what.frames, upload, kUploadSystemMemory);
      } else {
        // Blank records keep the vector at its expected length, so code that indexes by frame
        // number stays in range when the file is absent.
        records->assign(static_cast<std::size_t>(what.frames), SpriteRecord{});
      }
    }
  };
  for (int b = 0; b < kBodyTypes; ++b) {
    const std::string base = ".\\KitCharacter\\GameObject\\Gather_Part" + std::to_string(b + 1);
    // The array behind a named initializer_list lives as long as the name, here to the end of the
    // loop body, so it outlasts the call to load.
    std::initializer_list<std::pair<std::vector<SpriteRecord>*, LayerSet>> sets = {
        {&layers_[0][b], kLayerSets[0]}, {&layers_[1][b], kLayerSets[1]}, {&layers_[2][b], kLayerSets[2]},
        {&layers_[3][b], kLayerSets[3]}, {&layers_[4][b], kLayerSets[4]}, {&layers_[5][b], kLayerSets[5]},
        {&layers_[6][b], kLayerSets[6]}, {&layers_[7][b], kLayerSets[7]}, {&layers_[8][b], kLayerSets[8]},
        {&layers_[9][b], kLayerSets[9]}};
    load(base, sets);
  }
  load(".\\PicData\\GameData\\Expire\\ObjectExpire", {{&expire_, {"ObjectExpire", 29}}});
  load(".\\PicData\\GameData\\Expire\\Object_Part_Expire", {{&partExpire_, {"Object_Part_Expire", 15}}});
  load(".\\Picdata\\GameData\\ETC\\GatherInterface",
       {{&tagBack_, {"GatherInterface", variant_.tags == TagStyle::kPlainName ? 1 : 3}}});
  load(".\\Picdata\\GameData\\BusterAction\\GatherBuster", {{&buster_, {"GatherBuster", 2}}});
  load(".\\Picdata\\GameData\\Fx\\Sword_Effect", {{&leftSwing_, {"Left_Swing", 4}},
                                                  {&rightSwing_, {"Right_Swing", 4}},
                                                  {&flash_, {"Flash", 8}},
                                                  {&f4Left_, {"F4_Swing_Left", 3}},
                                                  {&f4Right_, {"F4_Swing_Right", 3}},
                                                  {&f5Left_, {"F5_Swing_Left", 3}},
                                                  {&f5Right_, {"F5_Swing_Right", 3}}});
  load(".\\Picdata\\GameData\\Fx\\pyun",
       {{&splinterBig_, {"큰파편", kSplinterFrames}}, {&splinterSmall_, {"작은파편", kSplinterFrames}}});
  // The ally mark and the level icons share one set.
  if (variant_.levels || variant_.allyMarks)
    load(".\\Picdata\\GameData\\GameInterface\\GameInt_Etc", {{&gameEtc_, {"GameInt_Etc", 5}}});
  if (variant_.beginnerShields)
    load(".\\Picdata\\GameData\\Etc\\Beginner_Shield",
         {{&shieldHit_, {"Shield", 11}}, {&shieldNormal_, {"Normal", 11}}});
}

// Reads the eight splinter paths into raw byte vectors and sets splinterCount_ to the longest of
// them. With no readable group the count stays 0.
void COtherUserManager::LoadSplinters() {
  CPatternPack pack;
  const bool read = pack.Load(kSplinterFile);
  if (!read) CErrorLog::ShowError("puyn.pat file의 Load에 실패했습니다");
  splinterCount_ = 0;
  for (int g = 0; g < 8; ++g) {
    splinterGroups_[g].clear();
    PatternData data;
    if (!read || !pack.LoadPattern(kSplinterGroups[g], &data) || !data.data || data.size <= 0) continue;
    splinterGroups_[g].assign(data.data.get(), data.data.get() + data.size);
    // The division drops an incomplete last point: 30 bytes count as 2 points. The longest group
    // sets how long a burst runs, and shorter ones simply stop drawing earlier.
    const std::uint32_t points = static_cast<std::uint32_t>(data.size) / kPointSize;
    if (points > splinterCount_) splinterCount_ = points;
  }
}

// The place is in map coordinates, as DrawEffects subtracts the view origin at each draw. A kind
// of 1 makes the end of the effect change the shared context.
void COtherUserManager::StartEffect(BYTE type, BYTE kind, std::int32_t x, std::int32_t y) {
  EffectNode node{};
  node.type = type;
  node.kind = kind;
  node.frameCount = FrameCountOf(type);
  if (node.frameCount > 0) node.x = x, node.y = y;
  node.startTick = plat::GetTickCount();
  effects_.push_back(node);
}

void COtherUserManager::StartSplinters(std::int32_t x, std::int32_t y, BYTE direction, BYTE value) {
  // The burst is centred with the size of the first big splinter: a picture 40 wide moves the
  // start 20 to the left. With no picture loaded the place is used unshifted.
  const SpriteRecord* first = splinterBig_.empty() ? nullptr : &splinterBig_[0];
  const int w = first ? first->GetWidth() : 0, h = first ? first->GetHeight() : 0;
  EffectNode node{};
  node.type = kEffectSplinters;
  node.x = x - w / 2;
  node.y = y - h / 2;
  node.frameCount = splinterCount_;
  node.startTick = plat::GetTickCount();
  node.direction = direction;
  node.value = value;
  effects_.push_back(node);
}

// Draws the running effects and compacts the list in the same pass: live nodes move down to index
// kept, finished ones are skipped, and the tail is cut at the end. The order of the survivors does
// not change.
void COtherUserManager::DrawEffects() {
  const DWORD now = plat::GetTickCount();
  const POINT origin = ViewOrigin();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < effects_.size(); ++i) {
    EffectNode& e = effects_[i];
    // The unsigned subtraction stays right when the tick counter wraps: a start 100 ms before the
    // wrap and a now 100 ms after it give 200.
    const std::uint32_t frame = EffectFrame(e.type, now - e.startTick);
    if (frame >= e.frameCount) {
      // This runs once, on the draw that finds the effect finished, because the node is not kept
      // afterwards.
      if (e.kind == 1 && context_) context_->bodyEnergy = kBodyLeaveGame;
      continue;
    }
    const int sx = e.x - origin.x, sy = e.y - origin.y;
    if (e.type == kEffectSplinters) {
      const std::size_t off = static_cast<std::size_t>(frame) * kPointSize;
      for (int g = 0; g < 8; ++g) {
        const std::vector<BYTE>& group = splinterGroups_[g];
        // Shorter groups have run out of points here while longer ones go on. The test also keeps
        // the three loads below inside the vector.
        if (group.size() < off + kPointSize) continue;
        const std::int32_t px = static_cast<std::int32_t>(common::LoadU32(&group[off]));
        const std::int32_t py = static_cast<std::int32_t>(common::LoadU32(&group[off + 4]));
        const std::uint16_t f = common::LoadU16(&group[off + 8]);
        std::vector<SpriteRecord>& set = g < kBigGroups ? splinterBig_ : splinterSmall_;
        // The offsets come from the data file: far ones only put the splinter off screen.
        if (f < set.size())
          Picture(&set[f], common::ClampToI32(std::int64_t{sx} + px),
                  common::ClampToI32(std::int64_t{sy} - py));
      }
    } else {
      // Types other than the two tested share the flash pictures, so a new type with its own
      // pictures needs a case here as well as in the two functions above.
      std::vector<SpriteRecord>& set = e.type == kEffectExplosion    ? expire_
                                       : e.type == kEffectPartExpire ? partExpire_
                                                                     : flash_;
      if (frame < set.size()) Picture(&set[frame], sx, sy);
    }
    // kept is at most i, so this overwrites only nodes that have already been handled.
    effects_[kept++] = e;
  }
  effects_.resize(kept);
}

}  // namespace rivals
