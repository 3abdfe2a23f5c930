// A plug-in with a few entries for the module tests.
#define ENTRY extern "C" __attribute__((visibility("default")))

static int g_calls = 0;

// An exported object of vague linkage: unless the build forbids it, GCC makes
// it GNU-unique, and the library then stays mapped after its last unload.
namespace __attribute__((visibility("default"))) services_test {
  inline int g_sharedCalls = 0;
}

ENTRY int ServicesTestAnswer() { return 42; }

// Count calls since the library was loaded: a fresh load starts again at 1.
ENTRY int ServicesTestCount() { return ++g_calls; }
ENTRY int ServicesTestSharedCount() { return ++services_test::g_sharedCalls; }
