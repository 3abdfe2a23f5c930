// The August-15 event build: every layer up to the main one, 1500 tile records, the two flags.
#include "MapBuildProfile.h"

const terrain::MapBuildProfile& terrain::BuildProfile() { return terrain::kAugust15Profile; }
