// tervalune-bot: many players from one process, for measuring the server
// and for checking that it relays. Each bot signs up (with --signup; an
// account that exists already is used as it is), logs in as <prefix><n>
// with the bots' password and plays its mode: the field (--mode field, the
// default: every bot enters zone (0,0)), matches (--mode match: pairs of
// bots make, join and start a match room in the mission room and fight in
// its arena until one is shot down, then play the next), or an event
// (--mode event --event august|private|velka). Once all are in, each walks
// (a place report every 200 ms), fires (about every --fire seconds: 3, in
// a match 1) and chats for the run's seconds. It prints what was sent and
// relayed, the relay delay of the moves (p50, p99, the largest), the
// matches ended and, with --server-pid, the server's processor time per
// relayed frame.
//   tervalune-bot [--address A] [--port N] [--signup N] [--bots N] [--seconds S]
//                 [--threads T] [--prefix P] [--cell X,Y] [--server-pid PID]
//                 [--mode field|match|event] [--event august|private|velka]
//                 [--fire S] [--check]
// --check: exits 1 unless every bot got in and saw the moves of every other
// it plays with, a shot, and in the field and events a chat line, and in
// matches each bot's match ended with a shoot-down (the smoke test).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Bot.h"
#include "Net.h"

namespace {

struct Options {
  int bots = 10, threads = 2, seconds = 10, enterSeconds = 180;
  long serverPid = 0;
  bool check = false;
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "tervalune-bot: %s\n", why);
  std::exit(2);
}

int Number(const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0 || value > 1000000) Usage("not a number");
  return static_cast<int>(value);
}

void ParsePair(const char* text, int* a, int* b) {
  if (std::sscanf(text, "%d,%d", a, b) != 2) Usage("a pair is written x,y");
}

// The processor time of process `process` ("self" or a pid) so far (user
// and system), in seconds; negative when it cannot be read.
double ProcessorSeconds(const std::string& process) {
  // /proc counts in the kernel's user-visible ticks, 100 a second on Linux.
  constexpr double kTicksPerSecond = 100;
  std::ifstream file("/proc/" + process + "/stat");
  std::string line;
  if (!std::getline(file, line)) return -1;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  unsigned long long user = 0, system = 0;
  // From the state (field 3) on: utime and stime are fields 14 and 15.
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) user = std::stoull(field);
    if (i == 15) system = std::stoull(field);
  }
  return static_cast<double>(user + system) / kTicksPerSecond;
}

double SecondsSince(bot::Clock::time_point start) {
  return std::chrono::duration<double>(bot::Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bot::Shared shared;
  bool fireGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) Usage(("a value after " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--address") shared.address = value();
    else if (arg == "--port") shared.gamePort = static_cast<std::uint16_t>(Number(value()));
    else if (arg == "--signup") shared.signUpPort = static_cast<std::uint16_t>(Number(value()));
    else if (arg == "--bots") options.bots = Number(value());
    else if (arg == "--seconds") options.seconds = Number(value());
    else if (arg == "--threads") options.threads = std::max(1, Number(value()));
    else if (arg == "--prefix") shared.prefix = value();
    else if (arg == "--cell") ParsePair(value(), &shared.cellX, &shared.cellY);
    else if (arg == "--server-pid") options.serverPid = Number(value());
    else if (arg == "--mode") {
      const std::string mode = value();
      if (mode == "field") shared.mode = bot::Mode::kField;
      else if (mode == "match") shared.mode = bot::Mode::kMatch;
      else if (mode == "event") shared.mode = bot::Mode::kEvent;
      else Usage("the modes are field, match and event");
    } else if (arg == "--event") {
      const std::string event = value();
      if (event == "august") shared.event = protocol::event::Kind::kAugust;
      else if (event == "private") shared.event = protocol::event::Kind::kPrivate;
      else if (event == "velka") shared.event = protocol::event::Kind::kVelka;
      else Usage("the events are august, private and velka");
    } else if (arg == "--fire") {
      fireGiven = true;
      shared.fireSeconds = std::strtod(value(), nullptr);
      if (!(shared.fireSeconds >= 0.05 && shared.fireSeconds <= 3600))
        Usage("--fire takes 0.05 to 3600 seconds");
    } else if (arg == "--check") options.check = true;
    else Usage(("unknown option " + arg).c_str());
  }
  if (options.bots < 1) Usage("at least one bot");
  if (shared.mode == bot::Mode::kMatch && options.bots % 2 != 0) Usage("matches take an even number of bots");
  // In a duel the two fire at each other more often than a robot in the field does.
  if (shared.mode == bot::Mode::kMatch && !fireGiven) shared.fireSeconds = 1;

  const int loopCount = std::min(options.threads, options.bots);
  std::vector<std::unique_ptr<bot::Loop>> loops;
  std::vector<bot::Tally> tallies(static_cast<std::size_t>(loopCount));
  for (int i = 0; i < loopCount; ++i) loops.push_back(bot::Loop::Make());
  std::vector<std::unique_ptr<bot::Bot>> bots;
  for (int i = 0; i < options.bots; ++i) {
    const auto loop = static_cast<std::size_t>(i % loopCount);
    bots.push_back(std::make_unique<bot::Bot>(i, shared, *loops[loop], tallies[loop]));
    shared.sendTimes.push_back(std::make_unique<std::atomic<std::int64_t>[]>(bot::Shared::kSlots));
  }
  shared.startOf = std::make_unique<std::atomic<std::uint32_t>[]>(bots.size());
  for (int i = 0; i < loopCount; ++i) {
    bot::Loop& loop = *loops[static_cast<std::size_t>(i)];
    std::vector<bot::Bot*> own;
    for (std::size_t b = static_cast<std::size_t>(i); b < bots.size();
         b += static_cast<std::size_t>(loopCount))
      own.push_back(bots[b].get());
    loop.Post([own] {
      for (bot::Bot* b : own) b->Start();
    });
    loop.Every(5, [own] {
      const auto now = bot::Clock::now();
      for (bot::Bot* b : own) b->Tick(now);
    });
  }
  std::vector<std::thread> threads;
  for (auto& loop : loops) threads.emplace_back([&loop] { loop->Run(); });

  // Everyone in (or out), then the run.
  const auto begun = bot::Clock::now();
  while (shared.entered + shared.failed < options.bots && SecondsSince(begun) < options.enterSeconds)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const double enterSeconds = SecondsSince(begun);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    if (bots[i]->userId() == 0 || bots[i]->failed()) continue;
    shared.botOfUser[bots[i]->userId()] = static_cast<int>(i);
  }
  // The entries' announcements settle before anything is counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double serverBefore = options.serverPid ? ProcessorSeconds(std::to_string(options.serverPid)) : -1;
  const double ownBefore = ProcessorSeconds("self");
  const auto runStart = bot::Clock::now();
  shared.phase = bot::Phase::kRunning;
  std::printf("run: started\n");
  std::fflush(stdout);
  // The matches played at once: the bots in an arena, at the start and at the fewest.
  const int arenaAtStart = shared.inArena;
  int arenaLeast = arenaAtStart;
  while (SecondsSince(runStart) < options.seconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    arenaLeast = std::min(arenaLeast, shared.inArena.load());
  }
  shared.phase = bot::Phase::kDraining;
  const double runSeconds = SecondsSince(runStart);
  const double serverAfter = options.serverPid ? ProcessorSeconds(std::to_string(options.serverPid)) : -1;
  const double ownAfter = ProcessorSeconds("self");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (auto& loop : loops) loop->Stop();
  for (auto& thread : threads) thread.join();

  bot::Tally all;
  for (const bot::Tally& tally : tallies) all.Merge(tally);
  const int in = shared.entered;
  const std::uint64_t sent = all.movesSent + all.shotsSent + all.chatsSent;
  const std::uint64_t relayed = all.movesRelayed + all.shotsRelayed + all.chatsRelayed;
  std::printf("bots: %d (in the field %d, failed %d; all in after %.1f s)\n", options.bots, in,
              shared.failed.load(), enterSeconds);
  std::printf("run: %.1f s\n", runSeconds);
  std::printf("sent: %llu moves, %llu shots, %llu chat lines (%.0f frames/s)\n",
              static_cast<unsigned long long>(all.movesSent), static_cast<unsigned long long>(all.shotsSent),
              static_cast<unsigned long long>(all.chatsSent), static_cast<double>(sent) / runSeconds);
  std::printf("relayed: %llu moves, %llu shots, %llu chat lines (%.0f frames/s); other frames %llu\n",
              static_cast<unsigned long long>(all.movesRelayed),
              static_cast<unsigned long long>(all.shotsRelayed),
              static_cast<unsigned long long>(all.chatsRelayed), static_cast<double>(relayed) / runSeconds,
              static_cast<unsigned long long>(all.otherFrames));
  std::printf("move relay delay: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%llu matched, %llu not)\n",
              all.Percentile(0.5), all.Percentile(0.99), all.Percentile(1.0),
              static_cast<unsigned long long>(all.Matched()), static_cast<unsigned long long>(all.unmatched));
  if (serverBefore >= 0 && serverAfter >= 0 && relayed > 0) {
    const double cpu = serverAfter - serverBefore;
    std::printf(
        "server processor: %.2f s in %.1f s (%.0f %% of a core); %.2f us per relayed frame, %.2f us per "
        "frame received\n",
        cpu, runSeconds, 100 * cpu / runSeconds, 1e6 * cpu / static_cast<double>(relayed),
        sent ? 1e6 * cpu / static_cast<double>(sent) : 0.0);
  }
  std::printf("bot processor: %.2f s\n", ownAfter - ownBefore);
  if (shared.mode == bot::Mode::kMatch) {
    std::printf(
        "matches: %d at once at the start, at least %d at once in the run; %d ended by a shoot-down "
        "(%.1f a second), %d by a player leaving\n",
        arenaAtStart / 2, arenaLeast / 2, shared.shotDown.load(), shared.shotDown / runSeconds,
        shared.departed.load());
  }
  if (shared.mode == bot::Mode::kEvent) {
    int admitted = 0;
    for (const auto& count : shared.admitted) admitted += count;
    std::printf("event: %d playing, %d watching; the round ended for %d\n", admitted, in - admitted,
                shared.eventEnds.load());
  }

  int problems = 0;
  for (const auto& b : bots) {
    if (!b->problem().empty() && problems++ < 10) std::printf("problem: %s\n", b->problem().c_str());
  }
  if (!options.check) return 0;
  bool ok = in == options.bots;
  for (const auto& b : bots) {
    const bool match = shared.mode == bot::Mode::kMatch;
    const bool seen = b->SendersSeen() >= b->OthersToSee(bots.size()) && b->shotsSeen() > 0 &&
                      (match ? b->matchesDecided() > 0 : b->chatsSeen() > 0);
    if (b->failed() || !seen) {
      ok = false;
      std::printf(
          "check: bot %u saw moves of %zu others (of %zu), %llu shots, %llu chat lines, %d matches "
          "decided%s\n",
          b->userId(), b->SendersSeen(), b->OthersToSee(bots.size()),
          static_cast<unsigned long long>(b->shotsSeen()), static_cast<unsigned long long>(b->chatsSeen()),
          b->matchesDecided(), b->failed() ? " (failed)" : "");
    }
  }
  std::printf("check: %s\n", !ok ? "FAILED"
                             : shared.mode == bot::Mode::kMatch
                                 ? "every bot got into a match, saw its opponent "
                                   "move and fire, and a match ended in a shoot-down"
                                 : "every bot got in and saw the others move, fire "
                                   "and chat");
  return ok ? 0 : 1;
}
