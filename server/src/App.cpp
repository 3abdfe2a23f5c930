/*
 * Ties the network to the sessions behind it. Listen accepts a stream, Admit holds it against the
 * connection limits, and a connection object kept in connections_ under the stream's number then
 * handles it. That object feeds received bytes to its session or request reader and sends the
 * answers back through the stream. When the stream closes, Forget gives its place back and deletes
 * the object later, from the loop. Open starts the listeners, the list services and the field's
 * tick, and Close ends them while the world still exists.
 */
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
      // The state is asked again at the deadline because OnReceived drops the timer only when
      // bytes come in, and a session may have begun to play since.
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
    // Comes after the session has heard of the close, as it leads to this object's deletion.
    app_.Forget(stream_->Number(), stream_->RemoteAddress());
  }
  void Send(const protocol::Bytes& bytes) override { stream_->Send(bytes); }
  void Close() override { stream_->Close(); }
  void PauseReading() override { stream_->PauseReading(); }
  void ResumeReading() override { stream_->ResumeReading(); }
  // The stream is shared and may outlive this object, so it is detached before the members are
  // destroyed.
  ~GameConnection() override { stream_->Detach(); }

 private:
  App& app_;
  std::shared_ptr<net::Stream> stream_;
  // Must stay declared after stream_: members are initialised in this order, and the session is
  // built from the stream's number and address.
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
  void Send(const protocol::Bytes& bytes) override { stream_->Send(bytes); }
  void Close() override { stream_->Close(); }
  void PauseReading() override { stream_->PauseReading(); }
  void ResumeReading() override { stream_->ResumeReading(); }

 private:
  App& app_;
  std::shared_ptr<net::Stream> stream_;
  SignUpSession session_;
};

// A web board connection: one request, one answer, then the close. A
// request that has not come whole in time is answered 408.
class App::WebConnection : public net::Stream::Handler {
 public:
  static constexpr int kRequestSeconds = 10;

  WebConnection(App& app, std::shared_ptr<net::Stream> stream) : app_(app), stream_(std::move(stream)) {
    // Runs from the start of the connection and is not renewed by received bytes, so a request
    // that trickles in is still ended after 10 seconds.
    timer_ = app.loop_.After(kRequestSeconds * 1000, [this] { Answer(web::HttpResponse::Html(408, "")); });
  }
  ~WebConnection() override { stream_->Detach(); }
  void OnReceived(const std::uint8_t* bytes, std::size_t size) override {
    if (answering_) return;
    web::HttpRequest request;
    switch (reader_.Add(std::span<const std::uint8_t>(bytes, size), &request)) {
      case web::HttpRequestReader::Result::kNeedMore: return;
      case web::HttpRequestReader::Result::kBad: return Answer(web::HttpResponse::Html(400, ""));
      case web::HttpRequestReader::Result::kTooLarge: return Answer(web::HttpResponse::Html(413, ""));
      case web::HttpRequestReader::Result::kRequest: break;
    }
    // Set before the board is asked, since its answer may come later: further bytes are then
    // ignored, and dropping the timer keeps a 408 from being sent as well.
    answering_ = true;
    timer_.reset();
    // The board may answer after this connection is deleted. By then alive_ is gone and the weak
    // pointer has expired, so the callback returns without touching this.
    std::weak_ptr<bool> alive = alive_;
    app_.board_.Handle(request, [this, alive](web::HttpResponse response) {
      if (!alive.expired()) Answer(response);
    });
  }
  void OnClosed() override { app_.Forget(stream_->Number(), stream_->RemoteAddress()); }

 private:
  void Answer(const web::HttpResponse& response) {
    answering_ = true;
    timer_.reset();
    const std::string text = web::FormatResponse(response);
    stream_->Send(std::vector<std::uint8_t>(text.begin(), text.end()));
    stream_->Close();
  }

  App& app_;
  std::shared_ptr<net::Stream> stream_;
  web::HttpRequestReader reader_;
  bool answering_ = false;
  std::shared_ptr<void> timer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The resident key is copied because both servers need it, while the catalogue goes to world_
// alone and is moved. The list server gets a function, so it can ask for the current online count
// when it needs it.
App::App(net::EventLoop& loop, Storage& storage, const Settings& settings, std::string residentKey,
         std::shared_ptr<const economy::Catalogue> catalogue)
    : loop_(loop),
      storage_(storage),
      settings_(settings),
      jobs_(loop),
      world_(storage, jobs_, loop,
             WorldSettings{settings.passwordCost, residentKey, settings.limits, std::move(catalogue),
                           field::FieldSettings{settings.zones, settings.meetingPoint, {}},
                           settings.eventSeconds}),
      signUpServer_(storage, jobs_, loop,
                    SignUpSettings{settings.passwordCost, residentKey, settings.limits}),
      serverList_(
          settings.serverName, settings.lineAddress, [this] { return world_.OnlineCount(); }, loop,
          settings.limits.listRequests),
      board_(storage, jobs_, settings.passwordCost),
      connectionCount_(settings_.limits) {}

// Runs before the members are destroyed, because the sessions in connections_ still use world_ and
// the other services.
App::~App() { Close(); }

template <class Connection>
std::unique_ptr<net::TcpListener> App::Listen(std::uint16_t port, std::string* error) {
  return net::TcpListener::Open(
      loop_, settings_.address, port, settings_.sendQueueBytes,
      [this](std::shared_ptr<net::Stream> stream) {
        // A refused stream gets no connection object, so Forget does not run for it and no place
        // is given back.
        if (!Admit(*stream)) return;
        const std::uint64_t number = stream->Number();
        auto connection = std::make_unique<Connection>(*this, stream);
        // The handler has to exist before the stream starts. Should the stream close during Start,
        // Forget only posts the deletion, which then finds the map entry made below.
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
  // Each listener is opened only if the one before it was, so error keeps the message of the first
  // failure.
  if (game_) signUp_ = Listen<SignUpConnection>(settings_.SignUpPort(), &error);
  if (signUp_) web_ = Listen<WebConnection>(settings_.WebPort(), &error);
  // From here signUp_ stands for the whole start: a failed web or list port resets it, and the
  // test after the loop looks at nothing else.
  if (!web_) signUp_.reset();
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
  TickField();
  return true;
}

void App::TickField() {
  world_.field().Tick();
  world_.modes().Tick();
  // Set again after both ticks, so their own time is added: if they take 50 ms, the next round
  // begins about 1050 ms after this one began.
  fieldTimer_ = loop_.After(1000, [this] { TickField(); });
}

void App::Close() {
  // The timer and the listeners go first, so no tick or new connection comes in while sessions are
  // being destroyed. Resetting what is already empty does nothing, so Close can run again in the
  // destructor after a failed Open.
  fieldTimer_.reset();
  game_.reset();
  signUp_.reset();
  web_.reset();
  lists_.clear();
  // The sessions leave their rooms as they go.
  connections_.clear();
}

void App::Forget(std::uint64_t connection, const std::string& address) {
  // The place is free at once, before the object is deleted. The later erase goes by number and
  // does nothing if Close has emptied the map.
  connectionCount_.Release(address);
  // Not inside the connection's own call: it is deleted on the loop's next turn.
  loop_.Post([this, connection] { connections_.erase(connection); });
}

std::uint16_t App::GamePort() const { return game_ ? game_->Port() : 0; }
std::uint16_t App::SignUpPort() const { return signUp_ ? signUp_->Port() : 0; }
std::uint16_t App::WebPort() const { return web_ ? web_->Port() : 0; }
// Reports the first list service's port, or 0 when none is open.
std::uint16_t App::ListPort() const { return lists_.empty() ? 0 : lists_.front()->Port(); }

}  // namespace server
