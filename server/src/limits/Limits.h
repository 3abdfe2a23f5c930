// The server's limits against abuse, each a setting with a sane default
// (the settings table of server/README.md names the keys).
#pragma once

#include <cstddef>

namespace server {

// At most `count` in `seconds`, in bursts of up to `count`.
struct Rate {
  int count = 1;
  int seconds = 1;
  friend bool operator==(Rate, Rate) = default;
};

struct Limits {
  // Frames one connection may send (game and sign-up); past it: a flood, and
  // the connection is closed.
  Rate frames{100, 1};
  // Chat lines and whispers one player may send; past it they are refused.
  Rate chatLines{30, 60};
  // A frame (or the login text) that has begun must end within this.
  int frameSeconds = 30;
  // Connections (game and sign-up) open at once, from one address and in all.
  int connectionsPerAddress = 32;
  int connections = 1000;
  // Sign-up forms that may make an account, per address.
  Rate signUps{10, 3600};
  // Logins of one game id or from one address without a right one: past this
  // many each further one waits, 1 s doubling up to loginWaitSeconds.
  int loginTries = 5;
  int loginWaitSeconds = 300;
  // Server-list requests answered per source address.
  Rate listRequests{10, 60};
};

}  // namespace server
