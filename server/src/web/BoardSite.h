// The game's message board as web pages: the client's board screens and its
// lobby open its address (TV.ini's [Web] Board) and the help page's ([Web]
// Help) in the player's browser. Everybody reads; a player writes a post
// with the game id and password of the game (sent in clear, as the game's
// own login is). Pages are in the game's code page (CP949, labelled
// euc-kr), every text from outside escaped; posts go through the store.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "accounts/Secrets.h"
#include "game/Outbox.h"
#include "storage/Storage.h"
#include "web/Http.h"

namespace server::web {

// The limits of a post, in bytes.
inline constexpr std::size_t kMaxTitle = 60;
inline constexpr std::size_t kMaxPostBody = 2000;
inline constexpr int kPostsPerPage = 20;

class BoardSite {
 public:
  using Respond = std::function<void(HttpResponse)>;

  BoardSite(Storage& storage, Jobs& jobs, PasswordCost cost) : storage_(storage), jobs_(jobs), cost_(cost) {}

  // Answers one request: `respond` is called once, at once or when the
  // writer's password has been checked (off the loop).
  void Handle(const HttpRequest& request, const Respond& respond);

 private:
  HttpResponse List(const std::map<std::string, std::string>& query);
  HttpResponse Read(const std::map<std::string, std::string>& query);
  static HttpResponse WriteForm(int status, const std::string& message, const std::string& gameId,
                                const std::string& title, const std::string& body);
  void Post(const HttpRequest& request, const Respond& respond);

  Storage& storage_;
  Jobs& jobs_;
  PasswordCost cost_;
  int checking_ = 0;  // password checks under way
};

}  // namespace server::web
