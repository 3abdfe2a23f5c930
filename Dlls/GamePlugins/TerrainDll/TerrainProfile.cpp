// The base build: the profile of the primary (solo-mission-1) build, with
// its two drawing passes and its 1000 tile records.
#include "MapBuildProfile.h"

const terrain::MapBuildProfile& terrain::BuildProfile() { return terrain::kSoloMission1Profile; }
