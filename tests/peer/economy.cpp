/*
 * Plays the shop, bank and match rooms for a client under test. Handle picks a case by the id in
 * the frame's third byte, changes the money, balance, ore and owned items, and answers through the
 * send callback. The small Put helpers build the payloads and U32 reads numbers back, all low byte
 * first. One mutex guards the account, so Money and Balance can be read from another thread while
 * frames are handled.
 */
#include "economy.h"

#include <cstdio>
#include <string>

namespace peer {

namespace {

constexpr std::uint8_t kAccount = 21, kList = 3, kBuy = 4, kSell = 5, kDeposit = 22, kOreSale = 23,
                       kWithdraw = 24, kRoomList = 64, kJoin = 65, kCreate = 66, kStart = 67;

// What the shop sells: a head, a leg, a right-hand weapon and a booster.
struct ShopItem {
  std::uint8_t category;
  std::uint16_t itemId;
  std::uint32_t price;
};
// A price of 0 means "not for sale" in the buy case, so each entry here needs a price above 0.
constexpr ShopItem kShop[] = {{1, 1, 300}, {4, 0, 250}, {4, 1, 400}, {5, 1, 800}, {9, 0, 350}};

// Low byte first: 0x0102 is stored as 02 01.
void PutU16(Bytes& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutText(Bytes& b, const std::string& text) {
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
}
// A frame too short for the four bytes reads as 0 instead of running past its end.
std::uint32_t U32(const Bytes& f, std::size_t at) {
  return f.size() >= at + 4
             ? static_cast<std::uint32_t>(f[at] | f[at + 1] << 8 | f[at + 2] << 16 | f[at + 3] << 24)
             : 0;
}

}  // namespace

// Builds one list frame: a common block of numbers, extra fields that depend on the category, then
// the name. The field order and widths are the wire layout, so a field added or resized shifts all
// that follow it. Categories without a case get no extra fields.
Bytes EconomyServer::ListEntry(const Item& item, bool own) const {
  Bytes p{item.category};
  PutU16(p, item.itemId);
  PutU32(p, 10 + item.itemId);  // weight
  PutU32(p, item.price);
  PutU32(p, 5);    // output use
  PutU32(p, 100);  // durability
  PutU16(p, 12);   // attack
  PutU16(p, 8);    // defence
  switch (item.category) {
    case 1: p.insert(p.end(), {4, 2}); break;
    case 4:
    case 6:
    case 9: p.push_back(3); break;
    case 5:
    case 7:
      p.insert(p.end(), {5, 8, 20, 2});
      PutU32(p, 30);
      p.push_back(1);
      break;
    case 10: PutU32(p, 60); break;
    default: break;
  }
  PutText(p, "part " + std::to_string(item.category) + "-" + std::to_string(item.itemId));
  // Only owned items carry the serial, which a later sell frame uses to name the item.
  if (own) {
    p.insert(p.end(), {0, 0});
    PutU32(p, item.serial);
  }
  return MakeFrame(kList, p);
}

// The callback runs with the mutex held, so it must not call back into Handle, Money or Balance of
// the same object.
void EconomyServer::Handle(const Bytes& frame, const SendFn& send) {
  if (frame.size() < 4) return;
  std::lock_guard lock(mutex_);
  // Printed lines reach the log at once, in order with the frames.
  struct Flush {
    // Declared after the lock, so it is destroyed first: the flush runs on every return below,
    // still under the mutex.
    ~Flush() { std::fflush(stdout); }
  } flush;
  const std::uint8_t id = frame[2];
  auto account = [&] {
    Bytes p;
    PutU32(p, static_cast<std::uint32_t>(balance_));
    PutU32(p, static_cast<std::uint32_t>(money_));
    PutU32(p, static_cast<std::uint32_t>(ore_));
    send(MakeFrame(kAccount, p));
  };
  auto moneyReply = [&](std::uint8_t replyId) {
    Bytes p;
    PutU32(p, static_cast<std::uint32_t>(money_));
    send(MakeFrame(replyId, p));
  };
  switch (id) {
    case kAccount: account(); break;
    case kList: {
      if (frame.size() < 6) return;
      const bool own = frame[3] == 2;
      const std::uint8_t category = frame[4];
      if (own) {
        // Each match goes out as its own frame, and a category without matches gets no answer at
        // all.
        for (const Item& item : owned_)
          if (item.category == category) send(ListEntry(item, true));
      } else {
        for (const ShopItem& s : kShop)
          if (s.category == category) send(ListEntry({s.category, s.itemId, s.price, 0}, false));
      }
      break;
    }
    case kBuy: {
      if (frame.size() < 7) return;
      const std::uint8_t category = frame[3];
      const std::uint16_t itemId = static_cast<std::uint16_t>(frame[4] | frame[5] << 8);
      std::uint32_t price = 0;
      for (const ShopItem& s : kShop)
        if (s.category == category && s.itemId == itemId) price = s.price;
      Bytes p;
      // An unknown item keeps price 0 and is refused just like one that costs too much; 0xFFFF
      // marks the refusal. From the starting 3000, buying item 5-1 for 800 leaves 2200 and gives
      // it serial 1000.
      if (price == 0 || static_cast<std::int32_t>(price) > money_) {
        PutU16(p, 0xFFFF);
        PutU32(p, 0);
      } else {
        money_ -= static_cast<std::int32_t>(price);
        owned_.push_back({category, itemId, price, nextSerial_++});
        std::printf("economy: bought %u-%u for %u\n", category, itemId, price);
        PutU16(p, 1);
        PutU32(p, static_cast<std::uint32_t>(money_));
      }
      send(MakeFrame(kBuy, p));
      break;
    }
    case kSell: {
      if (frame.size() < 11) return;
      const std::uint16_t itemId = static_cast<std::uint16_t>(frame[4] | frame[5] << 8);
      const std::uint32_t serial = U32(frame, 6);
      std::uint16_t answered = 0xFFFF;
      // The serial alone selects the item; the item id from the frame is only echoed in the
      // answer. Half the price is paid back, rounded down, so serial 900, bought for 200, adds
      // 100.
      for (auto it = owned_.begin(); it != owned_.end(); ++it) {
        if (it->serial == serial) {
          money_ += static_cast<std::int32_t>(it->price / 2);
          std::printf("economy: sold %u-%u\n", it->category, it->itemId);
          answered = itemId;
          owned_.erase(it);
          // The erase invalidates the iterator, so the loop must stop here.
          break;
        }
      }
      Bytes p;
      PutU16(p, answered);
      PutU32(p, static_cast<std::uint32_t>(money_));
      send(MakeFrame(kSell, p));
      break;
    }
    case kDeposit:
    case kWithdraw: {
      const auto amount = static_cast<std::int32_t>(U32(frame, 3));
      // References let one transfer serve both directions. An amount above the source, or one that
      // turns negative as a signed number, moves nothing, but the unchanged money is still sent
      // back.
      std::int32_t& from = id == kDeposit ? money_ : balance_;
      std::int32_t& to = id == kDeposit ? balance_ : money_;
      if (amount >= 0 && amount <= from) {
        from -= amount;
        to += amount;
        std::printf("economy: %s %d\n", id == kDeposit ? "deposited" : "withdrew", amount);
      }
      moneyReply(id);
      break;
    }
    case kOreSale: {
      const auto amount = static_cast<std::int32_t>(U32(frame, 3));
      if (amount >= 0 && amount <= ore_) {
        ore_ -= amount;
        // Ten ore make one unit of balance and the remainder is lost: 120 ore give 12, 19 give 1.
        // No reply is sent; the next account frame shows the result.
        balance_ += amount / 10;
      }
      break;
    }
    case kRoomList: {
      // One room of each kind, one frame each.
      struct Room {
        std::uint8_t kind;
        std::int32_t stake;
        const char* owner;
        const char* title;
      };
      constexpr Room kRooms[] = {{1, 100, "rival", "friendly duel"}, {2, 250, "brawler", "no rules"}};
      std::uint32_t number = 0;
      for (const Room& room : kRooms) {
        Bytes p;
        PutU32(p, number++);
        p.push_back(room.kind);
        PutU32(p, static_cast<std::uint32_t>(room.stake));
        PutText(p, room.owner);
        PutText(p, room.title);
        send(MakeFrame(kRoomList, p));
      }
      break;
    }
    // Acceptance goes out before the start frame, which follows without a request from the client.
    case kJoin:
      // The room's owner starts the match as soon as its challenger is in.
      send(MakeFrame(kJoin, {1}));
      std::printf("economy: match started\n");
      send(MakeFrame(kStart));
      break;
    // Acceptance first, then the challenger's name under the join id. Here the match waits for the
    // client's own start frame.
    case kCreate: {
      send(MakeFrame(kCreate, {1}));
      // A challenger joins the new room at once.
      Bytes p;
      PutText(p, "rival");
      send(MakeFrame(kJoin, p));
      break;
    }
    case kStart:
      std::printf("economy: match started\n");
      send(MakeFrame(kStart));
      break;
    default: break;
  }
}

std::int32_t EconomyServer::Money() const {
  std::lock_guard lock(mutex_);
  return money_;
}

std::int32_t EconomyServer::Balance() const {
  std::lock_guard lock(mutex_);
  return balance_;
}

}  // namespace peer
