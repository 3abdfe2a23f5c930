// The sign-up server's connection over a store in memory: any bytes, cut
// anywhere, with time passing between them, are answered only with the
// result frame the sign-up screen reads, and whatever they make is an
// account the sign-up rules allow. The input is a series of operations: a
// chunk of bytes (length byte, then the bytes), or a pause.
#include <cstdint>

#include "ServerFuzz.h"
#include "ServerHarness.h"
#include "accounts/SignUpRules.h"
#include "signup/SignUpSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  servertest::QuietServerLog();
  static const bool secrets = server::InitSecrets();
  Require(secrets, "the cryptography library starts");
  auto store = server::SqliteStorage::Open(":memory:");
  server::InlineJobs jobs;
  servertest::ManualClock clock;
  server::SignUpSettings settings{server::PasswordCost::Least(), std::string(32, 'k'), {}};
  settings.limits.signUps = {3, 3600};
  settings.limits.frames = {20, 1};
  server::SignUpServer signUp(*store, jobs, clock, settings);
  servertest::RecordingOutbox out;
  server::SignUpSession session(signUp, out, 1, "10.0.0.1");
  InputReader input(data, size);
  int registered = 0;
  while (!input.Empty()) {
    const std::uint8_t op = input.Byte();
    if (op == 0) {
      clock.Advance(input.Byte() * 500);
      continue;
    }
    session.OnBytes(input.Bytes(op));
    for (const protocol::Bytes& sent : out.sent) {
      protocol::FrameView view;
      Require(protocol::ViewFrame(sent, &view), "a whole frame");
      const auto result = protocol::DecodeSignUpResult(view);
      Require(result && static_cast<int>(*result) <= 5, "a result the screen knows");
      registered += *result == protocol::SignUpResult::kRegistered;
    }
    out.sent.clear();
    Require(!out.paused, "reading goes on once a form is answered");
  }
  Require(registered <= 3 + static_cast<int>((clock.NowMs() - servertest::ManualClock::kStartMs) / 1'200'000),
          "sign-ups within the address's rate");
  return 0;
}
