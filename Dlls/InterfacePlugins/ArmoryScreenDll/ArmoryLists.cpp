// The two item lists of the weapon store: requests, list entries from the
// server, pictures and selection.
#include <cstring>
#include <string>

#include "ArmoryScreen.h"
#include "ScreenKit/SpriteLoader.h"
#include "common/SpriteSet.h"

namespace armory {

namespace {

constexpr BYTE kShopListByte = 1, kOwnListByte = 2;

// Where a list entry's category bytes go in the part record, and where its
// name starts.
struct EntryLayout {
  BYTE category;
  std::size_t nameAt;
};
constexpr EntryLayout kLayouts[] = {
    {PartHead, 28}, {PartBody, 26}, {PartArms, 26},    {PartLeg, 27}, {PartRW, 35},
    {PartLW, 27},   {PartSW, 35},   {PartBooster, 27}, {PartBag, 30},
};
constexpr std::size_t kCommonFieldsAt = 6;
constexpr std::size_t kCommonFieldsSize = 20;  // bytes 6 to 25
constexpr std::size_t kCategoryBytesAt = 26;
constexpr std::size_t kGadgetNameAt = 25;

std::size_t NameOffset(BYTE category) {
  for (const EntryLayout& l : kLayouts)
    if (l.category == category) return l.nameAt;
  return 0;
}

// A picture set of the lists, read at its first use (once, also when it
// cannot be read: its reader reports that in a box).
struct CachedSet {
  std::unique_ptr<CSpriteSet> set;
  bool tried = false;

  CSpriteSet* Get(const std::string& minPath, const std::string& bitPath) {
    if (!tried) {
      tried = true;
      auto loaded = std::make_unique<CSpriteSet>();
      if (loaded->LoadSprite(minPath, bitPath)) set = std::move(loaded);
    }
    return set.get();
  }
};
CachedSet g_smallSets[kPartCategoryCount + 1];

}  // namespace

void CArmoryScreen::RequestLists() {
  RequestList(shop_, kShopListByte);
  RequestList(own_, kOwnListByte);
}

void CArmoryScreen::RequestList(ItemColumn& column, BYTE listByte) {
  EmptyList(column);
  for (BYTE category = PartHead; category <= PartBag; ++category) {
    const BYTE payload[2] = {listByte, category};
    SendFrame(kIdList, payload, 2);
  }
}

void CArmoryScreen::EmptyList(ItemColumn& column) {
  for (auto& node : column.nodes) {
    if (node->smallPicture.GetSurface() != 0 && gfx_.ReleaseSprite) gfx_.ReleaseSprite(&node->smallPicture);
  }
  column.nodes.clear();
  column.page = 0;
  column.selection = kNoSelection;
}

void CArmoryScreen::OnListEntry(const screenkit::FrameReader& frame) {
  if (!frame.Has(3, 3)) return;
  const BYTE category = frame.U8(3);
  if (!FindPartCategory(category)) return;
  auto node = std::make_unique<CPartItemNode>();
  node->category = category;
  node->itemId = frame.U16(4);

  std::size_t nameAt = 0;
  if (category == PartSpecialWeapon) {
    // The frame's special-weapon record updates the screen's catalogue,
    // which names the price.
    if (!frame.Has(4, CGadgetCatalogue::kRecordFieldsSize - 4)) return;
    const int price =
        gadgets_.SetEntryFromPacket(frame.At(0), frame.PayloadEnd(), CGadgetCatalogue::kAnswerPrice, 0);
    node->record.SetU32(part_field::kSecondValue, static_cast<DWORD>(price));
    nameAt = kGadgetNameAt;
  } else {
    nameAt = NameOffset(category);
    if (!frame.Has(kCommonFieldsAt, nameAt - kCommonFieldsAt)) return;
    LoadPartRecord(context_->characterData, category, node->itemId, &node->record);
    if (category == PartRW || category == PartSW) {
      // The picture record (name, then the feature text at 40) fills the
      // name area; the frame's name is then written over its beginning.
      CharImageRecord image;
      if (category == PartRW) {
        RWPartRecord unused;
        context_->characterData.GetRWData(node->itemId, &unused, &image);
      } else {
        SWPartRecord unused;
        context_->characterData.GetSWData(node->itemId, &unused, &image);
      }
      static_assert(sizeof image.bytes == CPartItemNode::kNameSize);
      std::memcpy(node->name, image.bytes, sizeof node->name);
      node->name[CPartItemNode::kNameSize - 1] = '\0';
    }
    LayItemValues(frame, category, &node->record);
    // Only the name's own bytes are replaced (a short name keeps the
    // feature text after it).
    char name[CPartItemNode::kNameSize];
    frame.Text(nameAt, name, sizeof name);
    std::memcpy(node->name, name, std::strlen(name) + 1);
  }

  // An own item carries two unread bytes and its serial after the name.
  const std::size_t nul = frame.TextEnd(nameAt);
  ItemColumn* column = &shop_;
  if (nul + 2 < frame.Length()) {
    if (!frame.Has(nul + 3, 4)) return;
    node->serial = frame.U32(nul + 3);
    column = &own_;
  }
  LoadSmallPicture(*node);
  column->nodes.push_back(std::move(node));

  if (!listsReady_) {
    ItemColumn& first = !own_.nodes.empty() ? own_ : shop_;
    listsReady_ = true;
    first.selection = 0;
    ShowLargePicture(*first.nodes.front());
  }
}

void CArmoryScreen::LoadSmallPicture(CPartItemNode& node) {
  const PartCategoryInfo* info = FindPartCategory(node.category);
  std::string minPath, bitPath;
  context_->characterData.GetStorageImagePath(&minPath, &bitPath, info->pictureSet);
  CSpriteSet* set = g_smallSets[node.category].Get(minPath, bitPath);
  if (!set) return;
  set->ResetAnimation();
  if (!set->SetAnimation(info->smallAnimation)) return;
  if (auto record = screenkit::LoadSpriteFrame(*set, node.itemId, 0, 0, gfx_.BitToSurfaceGxBmp)) {
    node.smallPicture = *record;
  }
}

void CArmoryScreen::ReleaseLargePicture() { screenkit::ReleaseSpriteRecord(large_, gfx_.ReleaseSprite); }

void CArmoryScreen::ShowLargePicture(const CPartItemNode& node) {
  ReleaseLargePicture();
  const PartCategoryInfo* info = FindPartCategory(node.category);
  if (!info) return;
  std::string minPath, bitPath;
  context_->characterData.GetRawImagePath(&minPath, &bitPath, info->pictureSet);
  CSpriteSet set;
  if (!set.LoadSprite(minPath, bitPath) || !set.SetAnimation(info->largeAnimation)) return;
  large_ = screenkit::LoadSpriteFrame(set, node.itemId, kLargePictureAt.x, kLargePictureAt.y,
                                      gfx_.BitToSurfaceGxBmp);
}

void CArmoryScreen::Select(ItemColumn& column, int index) {
  if (index < 0 || index >= column.Count()) return;
  ItemColumn& other = &column == &own_ ? shop_ : own_;
  column.selection = index;
  other.selection = kNoSelection;
  ShowLargePicture(*column.nodes[static_cast<std::size_t>(index)]);
}

}  // namespace armory
