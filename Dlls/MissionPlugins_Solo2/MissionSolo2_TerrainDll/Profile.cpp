// The solo-mission-2 build: every layer up to the main one, 1000 tile records.
#include "MapBuildProfile.h"

const terrain::MapBuildProfile& terrain::BuildProfile() { return terrain::kSoloMission2Profile; }
