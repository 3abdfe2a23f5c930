// The five entries of the storage screen library.
#include "StorageScreen.h"

namespace {

screenkit::CScreenModule g_module(&screenkit::Make<storage::CStorageScreen>,
                                  "warehouse가 해지 되지 않았습니다");

}  // namespace

SCREEN_PLUGIN_EXPORTS(g_module);
