// The character data file read over tables of four entries per part.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "SpriteSetWriter.h"
#include "common/CharacterDataStore.h"

namespace {

constexpr int kCapacity = 4;

// Raw picture sets of four frames per part in a folder of this run's own,
// and the store built from them. The store keeps what it read, so the folder
// goes and the current folder is restored: the fuzzer's corpus paths may be
// relative to it.
CCharacterDataStore BuildStore() {
  const std::filesystem::path start = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "tervalune-fuzz-chr-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path dir = pattern;
  std::filesystem::current_path(dir);
  for (BYTE part = kPartHead; part <= kPartBag; ++part)
    datamaker::WriteRawPartSet(part, std::vector(kCapacity, datamaker::Picture(1, 1)));
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  store.BuildFromRawImages();
  std::filesystem::current_path(start);
  std::filesystem::remove_all(dir);
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  static const CCharacterDataStore built = BuildStore();
  (void)silenced;
  CCharacterDataStore store = built;
  store.ReadCharacterData(data, size);
  HeadPartRecord head;
  ArmsPartRecord arms;
  RWPartRecord rw;
  BagPartRecord bag;
  CharImageRecord image;
  for (DWORD id : {0u, 1u, 3u, 4u, 0xFFFFu, 0xFFFFFFFFu}) {
    store.GetHeadData(id, &head, &image);
    store.GetArmsData(id, &arms, nullptr);
    store.GetRWData(id, &rw, &image);
    store.GetBagData(id, nullptr, &image);
    store.GetBagData(id, &bag, nullptr);
  }
  return 0;
}
