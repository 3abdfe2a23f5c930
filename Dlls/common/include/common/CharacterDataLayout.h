// The layout of the character data file "Tervalune.Chr", in one place for
// the store that reads it and writes it (the data maker writes through the
// store). Little-endian:
//   header: kHeaderText (15 bytes with its zero byte), a format byte;
//   nine part sections, Head to Bag: the entry count (i32), the file offset
//     of the part's table (u32), then `count` picture records of 140 bytes;
//   the nine tables, each `count` entries of the part's record size.
#pragma once

#include <cstddef>

#include "common/PartRecords.h"

namespace chr_layout {

inline constexpr std::size_t kHeaderTextSize = 15;
inline constexpr char kHeaderText[kHeaderTextSize] = "Nuro Char2Data";
// The header text and the format byte.
inline constexpr std::size_t kHeaderSize = kHeaderTextSize + 1;

// A part section's header, before its picture records.
inline constexpr std::size_t kSectionCountAt = 0;        // i32
inline constexpr std::size_t kSectionTableOffsetAt = 4;  // u32
inline constexpr std::size_t kSectionHeaderSize = 8;
inline constexpr std::size_t kPictureRecordSize = CharImageRecord::kSize;

// Entry sizes of the nine tables, Head to Bag.
inline constexpr std::size_t kEntrySizes[kPartTableCount] = {
    HeadPartRecord::kSize, BodyPartRecord::kSize,    ArmsPartRecord::kSize,
    RWPartRecord::kSize,   LWPartRecord::kSize,      SWPartRecord::kSize,
    LegPartRecord::kSize,  BoosterPartRecord::kSize, BagPartRecord::kSize};

}  // namespace chr_layout
