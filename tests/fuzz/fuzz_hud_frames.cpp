// The screen view's handling of the server's chat, user, kill and alliance
// frames, in every build's record (the match's ids, the solo view that reads
// none, the events' texts and boards): a stream of frames (a length byte,
// then the frame's bytes, at least 4, whose own length byte is made to
// agree, as the host guarantees) fed to a view with two robots in view, its
// chat panels drawn between them.
#include <cstdint>
#include <cstring>
#include <vector>

#include "CHudView.h"
#include "FuzzSupport.h"
#include "RivalsDll/UserRecord.h"
#include "tervalune/SharedGameContext.h"

namespace {

UserRecord g_own{}, g_head{}, g_alpha{}, g_bravo{};

// The other players' list finds only the robots in it, as the game's does:
// one that left is no longer found.
UserRecord* Search(std::uint32_t id) {
  for (UserRecord* r = &g_own; r; r = r == &g_own ? g_head.next : r->next)
    if (r->id == id) return r;
  return nullptr;
}
UserRecord* SearchByName(const char* name) {
  for (UserRecord* r = &g_own; r; r = r == &g_own ? g_head.next : r->next)
    if (std::strncmp(r->name, name, sizeof r->name) == 0) return r;
  return nullptr;
}

// Bravo enters (again), a fresh record at the end of the list.
void BravoEnters(hudview::CHudView& view) {
  g_bravo = UserRecord{};
  g_bravo.id = 1002;
  std::strcpy(g_bravo.name, "bravo");
  g_alpha.next = &g_bravo;
  view.SetNewUser(&g_bravo);
}

const std::vector<hudview::HudVariant>& Variants() {
  static const std::vector<hudview::HudVariant> variants = {
      hudview::NormalVariant(),        hudview::MatchStandardVariant(), hudview::SoloMissionVariant(),
      hudview::PrivateCombatVariant(), hudview::Event815Variant(),      hudview::VelkaEventVariant(),
      hudview::BeginnerVariant()};
  return variants;
}

void Feed(const hudview::HudVariant& variant, SharedGameContext* context, const std::uint8_t* data,
          std::size_t size) {
  g_own = UserRecord{};
  g_own.id = 7;
  std::strcpy(g_own.name, "me");
  g_alpha = UserRecord{};
  g_alpha.id = 1001;
  std::strcpy(g_alpha.name, "alpha");
  g_head = UserRecord{};
  g_head.next = &g_alpha;

  hudview::CHudView view(variant);
  view.Initialize(context, nullptr, nullptr);
  view.own_ = &g_own;
  view.others_ = &g_head;
  view.links_.rivals.search = Search;
  view.links_.rivals.searchByName = SearchByName;
  view.SetNewUser(&g_alpha);
  BravoEnters(view);

  ForEachFrame(
      data, size,
      [&](std::size_t at) {
        // Between frames: bravo leaves or comes back; or the zone changes, as
        // the game does it: the players' list is emptied, then the view's, and
        // both robots enter the new zone.
        if (at % 2) {
          if (g_alpha.next) {
            g_alpha.next = nullptr;
            view.ReleaseUser(&g_bravo);
          } else {
            BravoEnters(view);
          }
        } else {
          g_head.next = nullptr;
          g_alpha.next = nullptr;
          view.DeleteUserListData();
          g_head.next = &g_alpha;
          view.SetNewUser(&g_alpha);
          BravoEnters(view);
        }
      },
      [&](const BYTE* frame) {
        view.SCProtocol(frame);
        view.DrawChatLog();
        view.DrawLastKillLine();
        view.DrawChatBalloons();
        view.DrawChatListBox();
        view.DrawMasterMessage();
      });
  view.Destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool silenced = SilenceMessageBoxes();
  (void)silenced;
  static SharedGameContext* context = [] {
    auto* c = new SharedGameContext;
    c->screenWidth = 800;
    c->screenHeight = 600;
    c->gameId = "me";
    return c;
  }();
  for (const hudview::HudVariant& variant : Variants()) Feed(variant, context, data, size);
  return 0;
}
