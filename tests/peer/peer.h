// The scripted test server: the server-list service (UDP) and the game and
// sign-up servers (TCP, frames), each on a thread of its own, on loopback.
// Tests script what they send and read what they received.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net.h"

namespace peer {

using Bytes = std::vector<std::uint8_t>;

// A frame: 0xF1, total length, id, payload, 0xF2.
Bytes MakeFrame(std::uint8_t id, const Bytes& payload = {});
// The frames found in a byte stream (bytes outside frames are skipped).
std::vector<Bytes> CutFrames(const Bytes& stream);

// Cuts the frames out of a stream that arrives in chunks: a frame cut over
// two chunks is kept until its rest arrives.
class FrameJoiner {
 public:
  // The whole frames that `chunk` completes, in order.
  std::vector<Bytes> Add(const Bytes& chunk);

 private:
  Bytes partial_;
};

// A TCP server for one client at a time that speaks the frame format.
class FrameServer {
 public:
  FrameServer() = default;
  ~FrameServer() { Stop(); }
  FrameServer(const FrameServer&) = delete;
  FrameServer& operator=(const FrameServer&) = delete;

  // Listens on `ip`:`port` (port 0: any free port); false when it cannot.
  bool Start(std::uint32_t ip, std::uint16_t port);
  void Stop();
  std::uint16_t Port() const { return port_; }

  // Waits until a client is connected (true) or `timeoutMs` pass.
  bool WaitForClient(int timeoutMs);
  // Waits until at least `count` bytes have been received from the clients.
  bool WaitForBytes(std::size_t count, int timeoutMs);
  // Everything received so far, and the frames in it.
  Bytes Received();
  std::vector<Bytes> Frames() { return CutFrames(Received()); }
  // Sends raw bytes to the connected client; false when there is none.
  bool Send(const Bytes& bytes);
  // Closes the connection to the client (the client sees the server close).
  void CloseClient();
  // Called on the server's thread with every chunk received.
  void OnReceived(std::function<void(const Bytes&)> handler);
  // Called on the server's thread when a client has connected.
  void OnConnected(std::function<void()> handler);

 private:
  void Run();
  template <class Pred>
  bool WaitFor(Pred pred, int timeoutMs);

  plat::net::Socket listener_ = plat::net::kInvalidSocket;
  plat::net::Socket client_ = plat::net::kInvalidSocket;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Bytes received_;
  std::function<void(const Bytes&)> handler_;
  std::function<void()> connected_;
};

// The server-list service: answers every request with its scripted replies.
class ServerListService {
 public:
  ServerListService() = default;
  ~ServerListService() { Stop(); }
  ServerListService(const ServerListService&) = delete;
  ServerListService& operator=(const ServerListService&) = delete;

  // Reply datagrams in the service's format.
  static Bytes GameServerReply(const std::string& name, const std::string& address, std::uint32_t userCount,
                               std::uint32_t batch);
  static Bytes LineReply(const std::string& address, std::uint32_t batch);

  // Binds `ip`:`port` (shared use of the port, so a client on this host can
  // bind it too).
  bool Start(std::uint32_t ip, std::uint16_t port);
  void Stop();
  // Replaces the datagrams sent in answer to each request, in order.
  void SetReplies(std::vector<Bytes> replies);
  // Sends one datagram to the last requester now.
  bool SendToClient(const Bytes& datagram);
  bool WaitForRequests(int count, int timeoutMs);
  int Requests();

 private:
  void Run();

  plat::net::Socket socket_ = plat::net::kInvalidSocket;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Bytes> replies_;
  int requests_ = 0;
  plat::net::Address client_{};
};

}  // namespace peer
