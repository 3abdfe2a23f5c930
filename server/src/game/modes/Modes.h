// The game's modes besides the normal field: the solo missions' rewards,
// the multi mission, and the beginner zone (a field of its own on the
// beginner map, with the field's rules; its notice and its way out, the
// gateway beside the start, are its client's).
#pragma once

#include "game/field/Field.h"
#include "game/modes/MultiMission.h"
#include "game/modes/SoloMissions.h"

namespace server::modes {

class Modes {
 public:
  Modes(Storage& storage, const economy::Catalogue& catalogue, Clock& clock);

  SoloMissions& solo() { return solo_; }
  MultiMission& multiMission() { return multi_; }
  field::Field& beginner() { return beginner_; }

  // Whether the entry request is the beginner zone's (the only entry of zone (0, 1)).
  static bool IsBeginnerEntry(const protocol::field::ZoneEnter& request);
  // Enters a mode's field when the request is one's; false: the normal field's.
  bool Enter(Session& session, const protocol::field::ZoneEnter& request);
  // The mode's field the player is in, or null.
  field::Field* FieldOf(const Session& session);
  // The player leaves every mode (a location elsewhere, or its connection closed).
  void Leave(Session& session);
  // What the modes' fields do every second (their minerals).
  void Tick();

 private:
  SoloMissions solo_;
  MultiMission multi_;
  field::Field beginner_;
};

}  // namespace server::modes
