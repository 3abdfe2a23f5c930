/*
 * Judges the parts list and gives the reason when the robot may not go out. CheckEquipment chains
 * the checks so that the first failure has written its text before the chain stops. Nodes that are
 * not equipped take no part in any check. Texts for missing parts are fixed here, while overload
 * texts come from the string table.
 */
#include "EconomyKit/EquipmentCheck.h"

#include <cstdint>
#include <cstdio>

#include "platform/system.h"

namespace economy {

namespace {

struct RequiredPart {
  BYTE category;
  const char* text;
};

constexpr RequiredPart kRequiredParts[] = {
    {PartHead, "Not establish head"}, {PartBody, "Not establish body"},       {PartArms, "Not establish arm"},
    {PartLeg, "Not establish leg"},   {PartBooster, "Not establish booster"},
};

void SetText(char* text, std::size_t size, const char* value) { std::snprintf(text, size, "%s", value); }

bool CheckRequiredParts(const CPartItemNode* head, char* text, std::size_t size) {
  bool mounted[kPartCategoryCount + 1] = {};
  for (const CPartItemNode* node = head; node; node = node->next) {
    // The bound protects the array, which has one slot more than there are categories so that a
    // category is its own index.
    if (node->place == PlaceEquipped && node->category <= kPartCategoryCount) mounted[node->category] = true;
  }
  for (const RequiredPart& part : kRequiredParts) {
    if (!mounted[part.category]) {
      SetText(text, size, part.text);
      return false;
    }
  }
  return true;
}

// The capacity of the mounted part of `provider` (the last one in list order
// wins) against the sum of `field` over the other mounted parts; the sums
// wrap as 32-bit values.
bool CheckLoad(const CPartItemNode* head, BYTE provider, std::size_t field, UINT failText, char* text,
               std::size_t size) {
  std::int32_t capacity = 0;
  std::uint32_t load = 0;
  for (const CPartItemNode* node = head; node; node = node->next) {
    if (node->place != PlaceEquipped) continue;
    if (node->category == provider) {
      capacity = node->record.I32(field);
    } else {
      // One field serves both sides: it is capacity on the provider and demand on the others. Legs
      // with 500 carry 300 + 200, since an equal load passes, but not 501.
      load += node->record.U32(field);
    }
  }
  if (static_cast<std::int32_t>(load) <= capacity) return true;
  const int size32 = size > 0x7fffffff ? 0x7fffffff : static_cast<int>(size);
  // Without a string the text becomes empty, so callers must go by the result, not by the text, to
  // see a failure.
  if (plat::LoadString(plat::GetMainModule(), failText, text, size32) == 0 && size > 0) text[0] = '\0';
  return false;
}

}  // namespace

bool CheckEquipment(const CPartItemNode* head, char* text, std::size_t size) {
  // The required parts come first because CheckLoad starts from a capacity of 0 and needs the legs
  // and the body to be mounted to find the real one.
  if (CheckRequiredParts(head, text, size) &&
      CheckLoad(head, PartLeg, part_field::kWeight, kLegOverloadString, text, size) &&
      CheckLoad(head, PartBody, part_field::kBoosterValue, kGeneratorOverloadString, text, size)) {
    if (size > 0) text[0] = '\0';
    return true;
  }
  return false;
}

}  // namespace economy
