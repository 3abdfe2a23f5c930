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
    app_.Forget(stream_->Number());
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
        session_(app.storage_, app.jobs_, app.signUpSettings_, *this, stream_->Number()) {}
  ~SignUpConnection() override { stream_->Detach(); }
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override {
    session_.OnBytes(std::span<const std::uint8_t>(bytes, size));
  }
  void OnClosed() override { app_.Forget(stream_->Number()); }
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
      world_(storage, jobs_,
             WorldSettings{settings.passwordCost, residentKey,
                           field::FieldSettings{settings.zones, settings.meetingPoint}}),
      signUpSettings_{settings.passwordCost, residentKey},
      serverList_(settings.serverName, settings.lineAddress, [this] { return world_.OnlineCount(); }) {}

App::~App() { Close(); }

template <class Connection>
std::unique_ptr<net::TcpListener> App::Listen(std::uint16_t port, std::string* error) {
  return net::TcpListener::Open(
      loop_, settings_.address, port, settings_.sendQueueBytes,
      [this](std::shared_ptr<net::Stream> stream) {
        const std::uint64_t number = stream->Number();
        auto connection = std::make_unique<Connection>(*this, stream);
        stream->Start(connection.get());
        connections_[number] = std::move(connection);
      },
      error);
}

bool App::Open() {
  std::string error;
  game_ = Listen<GameConnection>(settings_.GamePort(), &error);
  if (game_) signUp_ = Listen<SignUpConnection>(settings_.SignUpPort(), &error);
  for (const std::string& address : settings_.listAddresses) {
    if (!signUp_) break;
    auto list = net::UdpService::Open(
        loop_, address, settings_.ListPort(),
        [this](const std::uint8_t* bytes, std::size_t size, const std::string& local) {
          return serverList_.Answer(std::span<const std::uint8_t>(bytes, size), local);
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
  TickField();
  return true;
}

void App::TickField() {
  world_.field().Tick();
  fieldTimer_ = loop_.After(1000, [this] { TickField(); });
}

void App::Close() {
  fieldTimer_.reset();
  game_.reset();
  signUp_.reset();
  lists_.clear();
  // The sessions leave their rooms as they go.
  connections_.clear();
}

void App::Forget(std::uint64_t connection) {
  // Not inside the connection's own call: it is deleted on the loop's next turn.
  loop_.Post([this, connection] { connections_.erase(connection); });
}

std::uint16_t App::GamePort() const { return game_ ? game_->Port() : 0; }
std::uint16_t App::SignUpPort() const { return signUp_ ? signUp_->Port() : 0; }
std::uint16_t App::ListPort() const { return lists_.empty() ? 0 : lists_.front()->Port(); }

}  // namespace server
