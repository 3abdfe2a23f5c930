// A plug-in with two entries for the module tests.
#define ENTRY extern "C" __attribute__((visibility("default")))

static int g_calls = 0;

ENTRY int ServicesTestAnswer() { return 42; }

// Counts calls since the library was loaded: a fresh load starts again at 1.
ENTRY int ServicesTestCount() { return ++g_calls; }
