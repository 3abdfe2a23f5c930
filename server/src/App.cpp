#include "App.h"

#include "Log.h"
#include "game/Session.h"

namespace server {

// A game-server connection: the network's side of one Session.
class App::GameConnection : public net::Stream::Handler, public Outbox {
 public:
  GameConnection(App& app, std::shared_ptr<net::Stream> stream)
      : app_(app),
        stream_(std::move(stream)),
        session_(app.world_, *this, stream_->Number(), stream_->RemoteAddress()) {
    loginTimer_ = app.loop_.After(app.settings_.loginSeconds * 1000, [this] {
      if (session_.state() != Session::State::kPlaying) {
        Log("%s: no login in time, closed", session_.Describe().c_str());
        stream_->Close();
      }
    });
  }
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override {
    session_.OnBytes(std::span<const std::uint8_t>(bytes, size));
    if (session_.state() == Session::State::kPlaying) loginTimer_.reset();
  }
  void OnClosed() override {
    session_.OnClosed();
    app_.Forget(stream_->Number(), stream_->RemoteAddress());
  }
  void Send(protocol::Bytes bytes) override { stream_->Send(std::move(bytes)); }
  void Close() override { stream_->Close(); }
  void PauseReading() override { stream_->PauseReading(); }
  void ResumeReading() override { stream_->ResumeReading(); }
  ~GameConnection() override { stream_->Detach(); }

 private:
  App& app_;
  std::shared_ptr<net::Stream> stream_;
  Session session_;
  std::shared_ptr<void> loginTimer_;
};

// A sign-up server connection.
class App::SignUpConnection : public net::Stream::Handler, public Outbox {
 public:
  SignUpConnection(App& app, std::shared_ptr<net::Stream> stream)
      : app_(app),
        stream_(std::move(stream)),
        session_(app.signUpServer_, *this, stream_->Number(), stream_->RemoteAddress()) {}
  ~SignUpConnection() override { stream_->Detach(); }
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override {
    session_.OnBytes(std::span<const std::uint8_t>(bytes, size));
  }
  void OnClosed() override { app_.Forget(stream_->Number(), stream_->RemoteAddress()); }
  void Send(protocol::Bytes bytes) override { stream_->Send(std::move(bytes)); }
  void Close() override { stream_->Close(); }
  void PauseReading() override { stream_->PauseReading(); }
  void ResumeReading() override { stream_->ResumeReading(); }

 private:
  App& app_;
  std::shared_ptr<net::Stream> stream_;
  SignUpSession session_;
};

App::App(net::EventLoop& loop, Storage& storage, const Settings& settings, std::string residentKey)
    : loop_(loop),
      storage_(storage),
      settings_(settings),
      jobs_(loop),
      world_(storage, jobs_, loop, WorldSettings{settings.passwordCost, residentKey, settings.limits}),
      signUpServer_(storage, jobs_, loop,
                    SignUpSettings{settings.passwordCost, residentKey, settings.limits}),
      serverList_(
          settings.serverName, settings.lineAddress, [this] { return world_.OnlineCount(); }, loop,
          settings.limits.listRequests),
      connectionCount_(settings_.limits) {}

App::~App() { Close(); }

template <class Connection>
std::unique_ptr<net::TcpListener> App::Listen(std::uint16_t port, std::string* error) {
  return net::TcpListener::Open(
      loop_, settings_.address, port, settings_.sendQueueBytes,
      [this](std::shared_ptr<net::Stream> stream) {
        if (!Admit(*stream)) return;
        const std::uint64_t number = stream->Number();
        auto connection = std::make_unique<Connection>(*this, stream);
        stream->Start(connection.get());
        connections_[number] = std::move(connection);
      },
      error, [](const std::string& problem) { Log("%s", problem.c_str()); });
}

bool App::Admit(net::Stream& stream) {
  const std::string address = stream.RemoteAddress();
  const auto verdict = connectionCount_.Admit(address);
  if (verdict == ConnectionCounter::Verdict::kAdmitted) {
    connectionRefusals_.Served(address);
    return true;
  }
  const Limits& limits = settings_.limits;
  const std::string why =
      verdict == ConnectionCounter::Verdict::kTooMany
          ? std::to_string(limits.connections) + " connections open"
          : std::to_string(limits.connectionsPerAddress) + " connections from its address open";
  connectionRefusals_.Refused(
      address, loop_.NowMs(),
      "connection " + std::to_string(stream.Number()) + " from " + Printable(address) + ": refused: " + why);
  stream.Detach();
  return false;
}

bool App::Open() {
  std::string error;
  game_ = Listen<GameConnection>(settings_.GamePort(), &error);
  if (game_) signUp_ = Listen<SignUpConnection>(settings_.SignUpPort(), &error);
  for (const std::string& address : settings_.listAddresses) {
    if (!signUp_) break;
    auto list = net::UdpService::Open(
        loop_, address, settings_.ListPort(),
        [this](const std::uint8_t* bytes, std::size_t size, const std::string& local,
               const std::string& source) {
          return serverList_.Answer(std::span<const std::uint8_t>(bytes, size), local, source);
        },
        &error);
    if (!list) {
      signUp_.reset();
      break;
    }
    lists_.push_back(std::move(list));
  }
  if (!signUp_) {
    Log("cannot open %s", error.c_str());
    Close();
    return false;
  }
  return true;
}

void App::Close() {
  game_.reset();
  signUp_.reset();
  lists_.clear();
  // The sessions leave their rooms as they go.
  connections_.clear();
}

void App::Forget(std::uint64_t connection, const std::string& address) {
  connectionCount_.Release(address);
  // Not inside the connection's own call: it is deleted on the loop's next turn.
  loop_.Post([this, connection] { connections_.erase(connection); });
}

std::uint16_t App::GamePort() const { return game_ ? game_->Port() : 0; }
std::uint16_t App::SignUpPort() const { return signUp_ ? signUp_->Port() : 0; }
std::uint16_t App::ListPort() const { return lists_.empty() ? 0 : lists_.front()->Port(); }

}  // namespace server
