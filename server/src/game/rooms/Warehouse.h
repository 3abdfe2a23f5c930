// The storage screen's side of the server: the list of everything a player
// owns, repair and refill at the prices the server names, the reset of the
// user data, and the layout the screen sends when it is left (one frame per
// part, taken as one action once all have come).
#pragma once

#include <map>
#include <vector>

#include "economy/Catalogue.h"
#include "economy/Rules.h"
#include "protocol/Economy.h"
#include "storage/Storage.h"

namespace server {

class Session;

class Warehouse {
 public:
  Warehouse(Storage& storage, const economy::Catalogue& catalogue)
      : storage_(storage), catalogue_(catalogue) {}

  // One frame per item: mounted, in the bag, in the storage.
  void SendList(Session& session);
  void SendRepairPrice(Session& session, std::uint8_t category);
  void Repair(Session& session, const protocol::RepairRequest& request);
  void SendRefillPrice(Session& session, const protocol::ItemKind& request);
  void Refill(Session& session, const protocol::RefillRequest& request);
  void Reset(Session& session);
  // One part of the layout; the layout is kept once every item the player
  // owns is named, or when the player does anything else (Flush).
  void TakeLayout(Session& session, const protocol::LayoutEntry& entry);
  // A layout still coming is complete: the storage was left.
  void Flush(Session& session);

 private:
  struct Layout {
    std::size_t owned = 0;  // the items the player owns
    std::vector<economy::LayoutPlace> places;
  };
  void KeepLayout(Session& session, const Layout& layout);

  Storage& storage_;
  const economy::Catalogue& catalogue_;
  std::map<const Session*, Layout> layouts_;
};

}  // namespace server
