// The private-combat event build: every layer up to the main one, 1500 tile records.
#include "MapBuildProfile.h"

const terrain::MapBuildProfile& terrain::BuildProfile() { return terrain::kPrivateCombatProfile; }
