// The special weapons: the catalogue file "Spw.chr" with the eight kinds and
// their raw and storage picture sets.
#include <cstring>
#include <string>

#include "DataWriter.h"
#include "SpriteSetWriter.h"
#include "common/CharacterDataStore.h"
#include "common/GadgetCatalogue.h"
#include "platform/system.h"

namespace datamaker {
namespace {

struct GadgetSample {
  const char* name;
  DWORD price, weight;
  // The kind's own values: (offset, width, value) triples of the parameter block.
  struct Value {
    std::size_t at;
    int width;
    DWORD value;
  } values[2];
};

constexpr GadgetSample kGadgets[kGadgetTypeCount] = {
    {"보호막", 3000, 50, {{8, 4, 30}, {12, 4, 20}}},    // 30 % less damage for 20 s
    {"스텔스", 4000, 40, {{8, 4, 15}, {12, 4, 15}}},    // 15 s
    {"핵폭탄", 9000, 120, {{8, 2, 500}, {10, 2, 5}}},   // power 500, 5 cells
    {"섬광탄", 2500, 30, {{8, 2, 4}, {12, 4, 8}}},      // 4 cells, 8 s
    {"전자덫", 2000, 35, {{8, 1, 10}, {10, 2, 3}}},     // 10 s, 3 cells
    {"시한폭탄", 3500, 60, {{8, 1, 5}, {10, 2, 300}}},  // 5 s fuse, power 300 (area below)
    {"수리킷", 1500, 20, {{10, 2, 200}, {0, 0, 0}}},    // repairs 200
    {"귀환장치", 1000, 10, {{0, 0, 0}, {0, 0, 0}}},
};
constexpr WORD kTimeBombArea = 3;  // cells

void SetValue(GadgetParameterBlock& block, const GadgetSample::Value& v) {
  if (v.width == 1) block.SetU8(v.at, static_cast<BYTE>(v.value));
  if (v.width == 2) block.SetU16(v.at, static_cast<WORD>(v.value));
  if (v.width == 4) block.SetU32(v.at, v.value);
}

bool WriteCatalogue() {
  CGadgetCatalogue catalogue;
  catalogue.CreateEntries();
  for (int type = 0; type < kGadgetTypeCount; ++type) {
    const GadgetSample& sample = kGadgets[type];
    GadgetEntry* entry = catalogue.GetEntry(type);
    std::strncpy(entry->name, sample.name, GadgetEntry::kNameSize - 1);
    entry->params->SetU32(gadget_field::kPrice, sample.price);
    entry->params->SetU32(gadget_field::kWeight, sample.weight);
    for (const GadgetSample::Value& v : sample.values) SetValue(*entry->params, v);
  }
  catalogue.GetEntry(kGadgetTimeBomb)->params->SetU16(12, kTimeBombArea);
  const std::string path = ".\\KitCharacter\\Spw.chr";
  catalogue.SaveFile(path);
  return plat::FileExists(path);
}

// A round gadget with a mark that differs by kind.
Picture DrawGadget(int type, int size) {
  Picture p(size, size);
  const int u = size / 8;
  p.Ellipse(size / 2, size / 2, 3 * u, 3 * u, Rgb565(90, 90, 110));
  p.Ellipse(size / 2, size / 2, 2 * u, 2 * u, Rgb565(60 + 24 * type, 200 - 18 * type, 90 + 20 * type));
  p.Fill(size / 2 - 1, u / 2, size / 2 + 1, 2 * u, Rgb565(255, 220, 0));  // fuse
  for (int i = 0; i <= type; ++i)
    p.Fill(2 * u + i * (u / 2 + 1), 7 * u, 2 * u + i * (u / 2 + 1) + u / 3 + 1, 7 * u + u / 2,
           Rgb565(240, 240, 240));
  return p;
}

bool WriteGadgetPictures() {
  SpriteAnimationSpec raw{"RawSpw", "", 0, {}}, mini{"MiniSpw", "", 0, {}};
  for (int type = 0; type < kGadgetTypeCount; ++type) {
    raw.frames.push_back(DrawGadget(type, 64));
    mini.frames.push_back(DrawGadget(type, 32));
  }
  // The screens name the same pictures "RawSpecialweapon" and "MiniSpecialweapon".
  SpriteAnimationSpec rawScreens{"RawSpecialweapon", "", 0, raw.frames};
  SpriteAnimationSpec miniScreens{"MiniSpecialweapon", "", 0, mini.frames};
  SpriteSetWriter rawSet, storageSet;
  rawSet.Add(std::move(raw));
  rawSet.Add(std::move(rawScreens));
  storageSet.Add(std::move(mini));
  storageSet.Add(std::move(miniScreens));
  return rawSet.Write(".\\KitCharacter\\RawImage\\RawSpw") &&
         storageSet.Write(".\\KitCharacter\\StorageImage\\MiniSpw");
}

const bool registeredCatalogue = RegisterDataWriter("Spw.chr", 30, &WriteCatalogue);
const bool registeredPictures = RegisterDataWriter("special-weapon picture sets", 10, &WriteGadgetPictures);

}  // namespace
}  // namespace datamaker
