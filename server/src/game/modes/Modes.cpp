#include "game/modes/Modes.h"

namespace server::modes {
namespace {

// The beginner zone: zone (0, 1) on its own map of 160 by 192 cells, entered
// at its one start cell, which is also its gateway; no gates lead elsewhere.
field::FieldSettings BeginnerSettings() {
  field::FieldSettings settings;
  settings.zones = {{0, 1}};
  settings.plans = {{{0, 1}, "beginner", 160, 192, {{104, 143}}, {104, 143}, {}}};
  return settings;
}

}  // namespace

Modes::Modes(Storage& storage, const economy::Catalogue& catalogue, Clock& clock)
    : solo_(storage, clock),
      multi_(storage, catalogue, clock),
      beginner_(storage, catalogue, BeginnerSettings()) {
  beginner_.SetClock([&clock] { return clock.NowMs(); });
}

bool Modes::IsBeginnerEntry(const protocol::field::ZoneEnter& e) { return e.zoneX == 0 && e.zoneY == 1; }

bool Modes::Enter(Session& session, const protocol::field::ZoneEnter& request) {
  if (IsBeginnerEntry(request)) beginner_.Enter(session, request);
  else if (MultiMission::IsEntry(request)) multi_.Enter(session, request);
  else return false;
  return true;
}

field::Field* Modes::FieldOf(const Session& session) {
  if (beginner_.Contains(session)) return &beginner_;
  if (multi_.field().Contains(session)) return &multi_.field();
  return nullptr;
}

void Modes::Leave(Session& session) {
  solo_.Leave(session);
  beginner_.Leave(session);
  multi_.field().Leave(session);
}

void Modes::Tick() {
  beginner_.Tick();
  multi_.field().Tick();
}

}  // namespace server::modes
