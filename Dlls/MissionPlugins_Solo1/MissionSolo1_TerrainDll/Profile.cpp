// The primary build: layer 0 with parallax and layer 2 as the ground, 1000 tile records.
#include "MapBuildProfile.h"

const terrain::MapBuildProfile& terrain::BuildProfile() { return terrain::kSoloMission1Profile; }
