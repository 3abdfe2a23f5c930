// The single host object of a build and what the exports do with it.
#include <memory>

#include "FieldHost.h"
#include "HostExports.h"
#include "common/ErrorLog.h"

namespace fieldhost::exports {
namespace {

std::unique_ptr<CFieldHost> g_host;

// The exports that the main program and the components may call only while
// a host exists do nothing (or answer zero) outside that time.
template <class Fn>
auto WithHost(Fn fn) {
  using Result = decltype(fn(*g_host));
  if (!g_host) return Result();
  return fn(*g_host);
}

}  // namespace

int Initialize(HWND mainWindow, SharedGameContext* context, HINSTANCE module) {
  if (g_host) {
    CErrorLog::ShowError("game가 해지 되지 않았습니다");
    // The old object is not unloaded (its components stay as they are), but
    // its memory is not lost either.
    g_host.reset();
  }
  g_host = std::make_unique<CFieldHost>(BuildVariant());
  g_host->Initialize(mainWindow, context, module);
  return 1;
}

int Destroy() {
  if (g_host) g_host->Unload();
  g_host.reset();
  return 1;
}

void RouteProtocol(BYTE* frame, int length) {
  WithHost([&](CFieldHost& h) { h.RouteProtocol(frame, length); });
}

void DoPlay() {
  WithHost([](CFieldHost& h) { return h.DoPlay(); });
}

void WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  WithHost([&](CFieldHost& h) { h.OnWindowMessage(message, wParam, lParam); });
}

void ZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX, std::int32_t cellY) {
  WithHost([&](CFieldHost& h) { h.ZoneMove(zoneX, zoneY, cellX, cellY); });
}

void SetShakeValue(std::int8_t amount) {
  WithHost([&](CFieldHost& h) { h.SetShakeValue(amount); });
}

std::int8_t GetShakeValue() {
  return WithHost([](CFieldHost& h) { return h.GetShakeValue(); });
}

GatewayCell GetGatewayLoc() {
  return WithHost([](CFieldHost& h) { return h.GetGatewayLoc(); });
}

HINSTANCE Module(Component c) {
  return WithHost([c](CFieldHost& h) { return h.ComponentModule(c); });
}

}  // namespace fieldhost::exports
