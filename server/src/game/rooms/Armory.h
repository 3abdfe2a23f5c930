// The weapon store's side of the server: the shop's list (every item of the
// game's data that has a price) and the player's own (what is not mounted,
// priced at what the shop pays), buying into the storage and selling.
#pragma once

#include "economy/Catalogue.h"
#include "protocol/Economy.h"
#include "storage/Storage.h"

namespace server {

class Session;

class Armory {
 public:
  Armory(Storage& storage, const economy::Catalogue& catalogue) : storage_(storage), catalogue_(catalogue) {}

  void SendList(Session& session, const protocol::ListRequest& request);
  void Buy(Session& session, const protocol::ItemKind& request);
  void Sell(Session& session, const protocol::SellRequest& request);

 private:
  Storage& storage_;
  const economy::Catalogue& catalogue_;
};

}  // namespace server
