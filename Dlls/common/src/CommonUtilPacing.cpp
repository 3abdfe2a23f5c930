// CCommonUtil: the sleep-based pacer.
#include "common/CommonUtil.h"

#include "platform/system.h"

void CCommonUtil::StartPacing() { pacingBase_ = plat::GetTickCount(); }

void CCommonUtil::WaitPacing(DWORD ms) {
  pacingBase_ += ms;
  // Signed difference: the wait ends correctly across the wrap of the tick count.
  while (static_cast<std::int32_t>(plat::GetTickCount() - pacingBase_) <= 0) plat::Sleep(1);
}
