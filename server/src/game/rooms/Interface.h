// The players in the screens (not in a game): the chat box's user list and
// its chat. A player is listed from the login until it enters a game, and
// again once it is back; the others hear of each coming (28) and going (30).
#pragma once

#include <string_view>
#include <vector>

namespace server {

class Session;

class Interface {
 public:
  bool Contains(const Session& session) const;
  // Adds the player and tells the others.
  void Enter(Session& session);
  // Removes the player and tells the others; nothing when it was not listed.
  void Leave(Session& session);
  // The whole list (one 29 per player) to `asker`, itself included. Only to
  // a listed player: a match's unload asks once more before it is back in
  // the screens, and the chat box, which never checks for a name it has,
  // would list everyone twice.
  void SendUserList(Session& asker) const;
  // A chat line to every listed player but those in the strategy room,
  // whose own chat uses the same frame; the sender hears it back.
  void Chat(Session& from, std::string_view text);
  // A whisper to the listed player `target` (the sender too, when it names itself).
  void Whisper(Session& from, std::string_view target, std::string_view text);

 private:
  std::vector<Session*> members_;  // in the order they came
};

}  // namespace server
