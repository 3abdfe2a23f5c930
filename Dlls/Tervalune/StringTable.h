// The main program's string table: numbered texts that the main program and
// every plug-in load by id through the main program's module.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "platform/system.h"
#include "platform/types.h"

constexpr UINT kTextFastestLine = 300;  // "%d": line number counted from 1
constexpr UINT kTextCannotConnect = 301;
constexpr UINT kTextLineResponse = 302;  // "%d", "%d": line number, ms
constexpr UINT kTextConnecting = 303;

// The whole table, sorted by id.
std::span<const plat::StringTableEntry> MainStringTable();

// Registers the table for plat::GetMainModule(); later calls do nothing.
void RegisterMainStringTable();

// Text `id` of the table (registered on first use).
std::string MainText(UINT id);

// Text `id` formatted with printf arguments.
template <class... Args>
std::string FormatMainText(UINT id, Args... args) {
  std::string format = MainText(id);
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format.c_str(), args...);
  return buffer;
}
