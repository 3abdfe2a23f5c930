// Compiled by the forbidden_symbols tests with common/Forbidden.h included
// first and one PROBE_<name> defined: each probe calls one name the game's
// own code may not call. With no probe it must compile.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

int Probe() {
  // Ordinary code around the forbidden names still compiles.
  std::string text = "exit(1) system(x)";
  auto bound = std::bind([](int a) { return a; }, 1);
#if defined(PROBE_std_getenv)
  return std::getenv("HOME") != nullptr;
#elif defined(PROBE_getenv)
  return getenv("HOME") != nullptr;
#elif defined(PROBE_fopen)
  return std::fopen("x", "rb") != nullptr;
#elif defined(PROBE_exit)
  std::exit(1);
#elif defined(PROBE_system)
  return std::system("true");
#elif defined(PROBE_popen)
  return popen("true", "r") != nullptr;
#elif defined(PROBE_dlopen)
  return dlopen("x.so", 0) != nullptr;
#elif defined(PROBE_socket)
  return socket(2, 1, 0);
#elif defined(PROBE_send)
  return send(3, "x", 1, 0);
#else
  return bound() + static_cast<int>(text.size());
#endif
}
