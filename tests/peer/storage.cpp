/*
 * Plays the storage side of the test server from a small table of parts and a money balance, both
 * kept in memory. Each client frame goes through one switch on its id byte, under a lock, and
 * replies leave through the caller's send function while that lock is held. Layout frames change
 * the parts by serial, and later list requests are answered from the changed table. Refill and
 * repair draw on the same balance and report what is left.
 */
#include "storage.h"

#include <cstdio>
#include <cstring>

namespace peer {

namespace {

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Reads low byte first and checks no bounds: the caller must make sure that at + 3 is inside the
// frame. The top byte is cast before the shift because it would otherwise be shifted into the sign
// bit of an int.
std::uint32_t Get32(const Bytes& f, std::size_t at) {
  return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (static_cast<std::uint32_t>(f[at + 3]) << 24);
}

// The categories of the storage (1 head ... 10 bag; 8 special weapon).
enum : std::uint8_t { kHead = 1, kBody, kArms, kLeg, kRW, kLW, kSW, kGadget, kBooster, kBag };

}  // namespace

// Takes no lock itself: the constructor calls it before the object is shared, and Handle calls it
// with the mutex already held, where locking again would deadlock. The serials must stay distinct,
// since layout frames find their part by serial.
void StorageServer::ResetParts() {
  parts_ = {
      {kHead, 0, 1, 0, 100, "기본 머리"},
      {kBody, 0, 1, 0, 101, "기본 몸"},
      {kArms, 0, 1, 0, 102, "기본 팔"},
      {kLeg, 2, 1, 0, 103, "기본 다리"},
      {kBooster, 0, 1, 0, 104, "기본 부스터"},
      {kBag, 0, 1, 0, 105, "작은 트렁크"},
      {kHead, 3, 0, 0, 106, "정찰 머리"},
      {kRW, 2, 0, 0, 107, "연발총"},
      {kLW, 1, 0, 1, 108, "방패"},
      {kGadget, 2, 0, 1, 109, "핵폭탄"},
  };
}

// The part's values follow the sample character data: weight 100 + 20 × id
// (a leg carries 3000 + 500 × id), output 10 + 5 × id (a body gives
// 1000 + 200 × id), durability 50 below its maximum 500 + 100 × id.
Bytes StorageServer::ItemReply(const Part& part) const {
  const std::uint32_t id = part.itemId;
  Bytes p{part.category};
  Put16(p, id);
  // Gadgets have a shorter record with no mounted byte; only the serial and name at the end are
  // shared with the other categories.
  if (part.category == kGadget) {
    Put32(p, 40);    // weight
    Put32(p, 9000);  // price
    p.insert(p.end(), 12, 0);
    p.push_back(part.inBag);
  } else {
    // For the leg with id 2 this gives weight 4000, price 3000, output 20 and durability 650.
    Put32(p, part.category == kLeg ? 3000 + 500 * id : 100 + 20 * id);
    Put32(p, 1000 * (id + 1));
    Put32(p, part.category == kBody ? 1000 + 200 * id : 10 + 5 * id);
    Put32(p, 450 + 100 * id);
    Put16(p, 10 + 5 * id);
    Put16(p, 10 + 3 * id);
    // The tail differs in length by category, from nothing for body and arms to nine bytes for the
    // right-hand and special weapons, so the fields after it have no fixed offset.
    switch (part.category) {
      case kHead: p.insert(p.end(), {static_cast<std::uint8_t>(5 + id), 2}); break;
      case kLeg:
      case kLW:
      case kBooster: p.push_back(static_cast<std::uint8_t>(1 + id)); break;
      case kBag: Put32(p, 3000); break;
      case kRW:
      case kSW:
        p.insert(p.end(), {3, 8, 10, 2});  // interval, bullet speed, duration, gun
        Put32(p, 40);                      // magazine
        p.push_back(3);
        break;
      default: break;
    }
    p.push_back(part.mounted);
    p.push_back(part.inBag);
  }
  Put32(p, part.serial);
  // The extra one copies the terminating zero, which marks where the name ends.
  p.insert(p.end(), part.name, part.name + std::strlen(part.name) + 1);
  return MakeFrame(1, p);
}

void StorageServer::Handle(const Bytes& f, const SendFn& send) {
  if (f.size() < 4) return;
  // Held during the sends as well, so a send function must not call back into Handle.
  std::lock_guard lock(mutex_);
  switch (f[2]) {
    case 1:  // the list: one reply per part
      // Four bytes means a frame without payload; a longer one with this id gets no answer.
      if (f.size() == 4)
        for (const Part& part : parts_) send(ItemReply(part));
      break;
    case 2:  // the layout: one frame per part
      // The serial fills bytes 8 to 11 and the closing byte follows, which makes 13. An unknown
      // serial changes nothing, and no reply is sent either way.
      if (f.size() < 13) break;
      for (Part& part : parts_) {
        if (part.serial != Get32(f, 8)) continue;
        part.mounted = f[6];
        part.inBag = f[7];
        std::printf("storage: layout serial %u mounted %u in bag %u\n", part.serial, part.mounted,
                    part.inBag);
        std::fflush(stdout);
      }
      break;
    case 33:  // refill price: 5 per shot
      if (f.size() >= 7) send(MakeFrame(33, {f[3], f[4], f[5], 5, 0, 0, 0}));
      break;
    case 34:  // refill
      if (f.size() >= 15) {
        // The shot count is in bytes 10 to 13: ten shots take 50, leaving 2950 of the initial
        // 3000.
        money_ -= static_cast<std::int32_t>(Get32(f, 10)) * 5;
        Bytes p(f.begin() + 3, f.begin() + 10);
        Put32(p, static_cast<std::uint32_t>(money_));
        send(MakeFrame(34, p));
      }
      break;
    case 35:  // repair price: 2 per point
      if (f.size() >= 5) {
        Bytes p{f[3]};
        Put32(p, 1);
        Put32(p, 2);
        send(MakeFrame(35, p));
      }
      break;
    case 36:  // repair
      if (f.size() >= 19) {
        // Here the frame carries the sum to pay, not a number of points, so it is subtracted as it
        // stands.
        money_ -= static_cast<std::int32_t>(Get32(f, 14));
        Bytes p(f.begin() + 3, f.begin() + 10);
        p.push_back(1);
        Put32(p, static_cast<std::uint32_t>(money_));
        send(MakeFrame(36, p));
      }
      break;
    case 39:  // reset of the user data
      ResetParts();
      send(MakeFrame(39, {1}));
      break;
    default: break;
  }
}

}  // namespace peer
