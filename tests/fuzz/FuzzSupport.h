// Set-up shared by the fuzz targets: message boxes are answered at once
// without being shown or logged.
#pragma once

#include "platform/testing.h"

inline bool SilenceMessageBoxes() {
  plat::test::SetMessageBoxSink([](const plat::test::MessageBoxRecord&) { return IDOK; });
  return true;
}
