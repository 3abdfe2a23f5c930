// The August-15 team event's build of the other players. The team is the
// body picture (2 or 3, from the entry's flag); team 3 carries its points
// negated, so the two teams' tags differ in colour. Everyone enters with
// the event's gun; the team decides the ally mark and whom a bomb spares;
// the team points message moves a whole team's points; a defeated player
// stays listed at the corner with half its points.
#include "RivalsBuild.h"

namespace {

rivals::RivalsVariant Team() {
  rivals::RivalsVariant v;
  v.ids.teamPoints = 41;
  v.entry = rivals::kTeamEntryLayout;
  v.entryBody = rivals::EntryBody::kTeamFlag;
  v.entryWeapons = rivals::EntryWeapons::kFixedGun;
  v.allyMarkAtEntry = true;
  v.bodyPictureRule = rivals::BodyPictureRule::kTeamFromParts;
  v.levelAfterScreenView = true;
  v.defeat = rivals::DefeatRule::kTeamRespawn;
  v.allies = rivals::AllyRule::kTeams;
  v.hover = rivals::HoverInfo::kOwnLines;
  v.bindsUserInfo = false;
  v.gunFlameBehindFrom = 9;
  v.gunFlameBehindTo = 29;
  v.flameOnlyWhileBoosting = true;
  v.sharedGunFlameRow = true;
  return v;
}

}  // namespace

const rivals::RivalsVariant& rivals::BuildVariant() {
  static const RivalsVariant variant = Team();
  return variant;
}
