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

// Entries answered under names the library does not export; the name of an
// export among them is the export's.
#include "platform/system.h"

static int AliasAnswer() { return 7; }
static int ShadowedAnswer() { return -1; }
static const plat::EntryAlias kAliases[] = {
    {"ServicesTestAlias", reinterpret_cast<void*>(&AliasAnswer)},
    {"ServicesTestAnswer", reinterpret_cast<void*>(&ShadowedAnswer)},
};
static const bool g_aliasesRegistered = (plat::RegisterEntryAliases(kAliases, 2), true);
