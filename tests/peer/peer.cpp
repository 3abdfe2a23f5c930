/*
 * Plays the server side of a conversation over real sockets: a TCP endpoint that serves one client
 * at a time, and a UDP endpoint that answers six-byte requests. Each runs a polling loop on its
 * own thread, begun by Start and joined by Stop, and shares its state with the calling threads
 * under a mutex. The loops notify a condition variable after they accept, receive or count a
 * request, and the Wait calls sleep on it. The frame helpers build and cut the length-prefixed
 * messages that travel over TCP.
 */
#include "peer.h"

#include <algorithm>
#include <thread>

namespace peer {
namespace {

constexpr std::uint8_t kStart = 0xF1;
constexpr std::uint8_t kEnd = 0xF2;
// The longest a loop waits on an idle socket before it looks at stop_ again, which also bounds how
// long Stop then blocks in its join.
constexpr int kPollMs = 20;

// Lowest byte first whatever the host's own order: 0x01020304 is appended as 04 03 02 01.
void AppendU32(Bytes* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void AppendText(Bytes* out, const std::string& text) {
  out->insert(out->end(), text.begin(), text.end());
  out->push_back(0);
}

// Resets the handle as well, so a second close does nothing; the destructors rely on this when
// Stop was already called.
void CloseSocket(plat::net::Socket* s) {
  if (*s != plat::net::kInvalidSocket) plat::net::Close(*s);
  *s = plat::net::kInvalidSocket;
}

}  // namespace

// The 4 extra bytes are start, length, id and end, and the length counts them too: a 2-byte
// payload gives length 6. One byte holds the length, so a payload may have at most 251 bytes.
Bytes MakeFrame(std::uint8_t id, const Bytes& payload) {
  Bytes frame(payload.size() + 4);
  frame[0] = kStart;
  frame[1] = static_cast<std::uint8_t>(frame.size());
  frame[2] = id;
  std::copy(payload.begin(), payload.end(), frame.begin() + 3);
  frame.back() = kEnd;
  return frame;
}

namespace {

// The frames of `stream` from its start; `used` is where the first frame not
// yet whole starts.
std::vector<Bytes> CutWholeFrames(const Bytes& stream, std::size_t* used) {
  std::vector<Bytes> frames;
  std::size_t at = 0;
  while (at + 1 < stream.size()) {
    const std::size_t length = stream[at + 1];
    // No frame can start here, so try the next byte. A length below 4 has no room for the frame's
    // own bytes, and a length of 0 would keep `at` from ever moving on.
    if (stream[at] != kStart || length < 4) {
      ++at;
      continue;
    }
    // Leaves `at` on the start of the cut frame, so that the caller can keep it from there.
    if (at + length > stream.size()) break;
    frames.emplace_back(stream.begin() + static_cast<long>(at),
                        stream.begin() + static_cast<long>(at + length));
    at += length;
  }
  *used = at;
  return frames;
}

}  // namespace

std::vector<Bytes> CutFrames(const Bytes& stream) {
  std::size_t used = 0;
  return CutWholeFrames(stream, &used);
}

// With F1 05 30 and then 01 F2, the first call returns nothing and keeps three bytes; the second
// returns the whole frame and leaves partial_ empty.
std::vector<Bytes> FrameJoiner::Add(const Bytes& chunk) {
  partial_.insert(partial_.end(), chunk.begin(), chunk.end());
  std::size_t used = 0;
  std::vector<Bytes> frames = CutWholeFrames(partial_, &used);
  partial_.erase(partial_.begin(), partial_.begin() + static_cast<long>(used));
  return frames;
}

// ---- FrameServer ------------------------------------------------------------------

bool FrameServer::Start(std::uint32_t ip, std::uint16_t port) {
  listener_ = plat::net::CreateTcp();
  if (listener_ == plat::net::kInvalidSocket) return false;
  plat::net::SetReuseAddress(listener_, true);
  plat::net::Address local;
  if (plat::net::Bind(listener_, {ip, port}) != 0 || plat::net::Listen(listener_, 4) != 0 ||
      !plat::net::GetLocalAddress(listener_, &local)) {
    CloseSocket(&listener_);
    return false;
  }
  // Read back from the socket, since with port 0 the system picks the number.
  port_ = local.port;
  stop_ = false;
  thread_ = std::thread(&FrameServer::Run, this);
  return true;
}

void FrameServer::Stop() {
  stop_ = true;
  // The loop uses listener_ without the lock, so the sockets are closed only after the thread has
  // ended.
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  CloseSocket(&client_);
  CloseSocket(&listener_);
}

void FrameServer::Run() {
  std::uint8_t buffer[4096];
  while (!stop_) {
    plat::net::Socket client;
    {
      // Works on a copy of the handle, so that the wait below does not hold the lock and delay
      // Send or CloseClient.
      std::lock_guard lock(mutex_);
      client = client_;
    }
    if (client == plat::net::kInvalidSocket) {
      if (!plat::net::WaitReadable(listener_, kPollMs)) continue;
      plat::net::Socket accepted = plat::net::Accept(listener_, nullptr);
      std::function<void()> connected;
      {
        std::lock_guard lock(mutex_);
        client_ = accepted;
        if (accepted != plat::net::kInvalidSocket) connected = connected_;
        changed_.notify_all();
      }
      if (connected) connected();
      continue;
    }
    if (!plat::net::WaitReadable(client, kPollMs)) continue;
    Bytes chunk;
    std::function<void(const Bytes&)> handler;
    {
      std::lock_guard lock(mutex_);
      if (client_ != client) continue;  // closed meanwhile
      int n = plat::net::Recv(client, buffer, sizeof buffer);
      // 0 means the client closed, a negative value an error. Both free the place for the next
      // client, while received_ keeps its bytes.
      if (n <= 0) {
        CloseSocket(&client_);
      } else {
        chunk.assign(buffer, buffer + n);
        received_.insert(received_.end(), chunk.begin(), chunk.end());
        handler = handler_;
      }
      changed_.notify_all();
    }
    // Outside the lock, so that the handler may answer with Send.
    if (handler && !chunk.empty()) handler(chunk);
  }
}

// The predicate runs with mutex_ held, so it reads shared members directly and must not lock
// again. On a timeout the result is its last value.
template <class Pred>
bool FrameServer::WaitFor(Pred pred, int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool FrameServer::WaitForClient(int timeoutMs) {
  return WaitFor([this] { return client_ != plat::net::kInvalidSocket; }, timeoutMs);
}

// received_ only grows, across clients too, so `count` is a total and not the bytes since the last
// call.
bool FrameServer::WaitForBytes(std::size_t count, int timeoutMs) {
  return WaitFor([&] { return received_.size() >= count; }, timeoutMs);
}

Bytes FrameServer::Received() {
  std::lock_guard lock(mutex_);
  return received_;
}

bool FrameServer::Send(const Bytes& bytes) {
  std::lock_guard lock(mutex_);
  if (client_ == plat::net::kInvalidSocket) return false;
  return plat::net::Send(client_, bytes.data(), static_cast<int>(bytes.size())) ==
         static_cast<int>(bytes.size());
}

void FrameServer::CloseClient() {
  std::lock_guard lock(mutex_);
  CloseSocket(&client_);
}

void FrameServer::OnReceived(std::function<void(const Bytes&)> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

void FrameServer::OnConnected(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  connected_ = std::move(handler);
}

// ---- ServerListService ------------------------------------------------------------

Bytes ServerListService::GameServerReply(const std::string& name, const std::string& address,
                                         std::uint32_t userCount, std::uint32_t batch) {
  // The braces make a single byte of value 2, not two bytes.
  Bytes reply{2};
  AppendText(&reply, name);
  AppendText(&reply, address);
  AppendU32(&reply, userCount);
  AppendU32(&reply, batch);
  return reply;
}

Bytes ServerListService::LineReply(const std::string& address, std::uint32_t batch) {
  Bytes reply{1};
  AppendText(&reply, address);
  AppendU32(&reply, batch);
  return reply;
}

bool ServerListService::Start(std::uint32_t ip, std::uint16_t port) {
  socket_ = plat::net::CreateUdp();
  if (socket_ == plat::net::kInvalidSocket) return false;
  plat::net::SetReuseAddress(socket_, true);
  if (plat::net::Bind(socket_, {ip, port}) != 0) {
    CloseSocket(&socket_);
    return false;
  }
  stop_ = false;
  thread_ = std::thread(&ServerListService::Run, this);
  return true;
}

void ServerListService::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  CloseSocket(&socket_);
}

void ServerListService::SetReplies(std::vector<Bytes> replies) {
  std::lock_guard lock(mutex_);
  replies_ = std::move(replies);
}

bool ServerListService::SendToClient(const Bytes& datagram) {
  std::lock_guard lock(mutex_);
  // client_ holds a sender's address only after the first request.
  if (requests_ == 0) return false;
  return plat::net::SendTo(socket_, datagram.data(), static_cast<int>(datagram.size()), client_) ==
         static_cast<int>(datagram.size());
}

bool ServerListService::WaitForRequests(int count, int timeoutMs) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return requests_ >= count; });
}

int ServerListService::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

void ServerListService::Run() {
  std::uint8_t buffer[4096];
  while (!stop_) {
    if (!plat::net::WaitReadable(socket_, kPollMs)) continue;
    plat::net::Address from;
    int n = plat::net::RecvFrom(socket_, buffer, sizeof buffer, &from);
    // A request: kind 1, tick count, one unused byte.
    if (n != 6 || buffer[0] != 1) continue;
    // Held until all replies are out, so when WaitForRequests sees the new count, the answers to
    // that request have already been sent.
    std::lock_guard lock(mutex_);
    client_ = from;
    ++requests_;
    for (const Bytes& reply : replies_)
      plat::net::SendTo(socket_, reply.data(), static_cast<int>(reply.size()), client_);
    changed_.notify_all();
  }
}

}  // namespace peer
