// Sockets (IPv4) with notification by window message.
//
// A socket registered with AsyncSelect is watched by the message loop; each
// event becomes a message posted to the window: wParam = the socket,
// lParam = MAKELPARAM(event, error). Read notices are level-triggered: while
// unread data waits, one FD_READ is pending at a time and the next one is
// posted after the program has called Recv/RecvFrom again.
#pragma once

#include <string>

#include "platform/types.h"

namespace plat::net {

using Socket = std::intptr_t;
constexpr Socket kInvalidSocket = -1;

constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

// Error values returned by LastError() and carried in the notices.
constexpr int kOk = 0;
constexpr int kWouldBlock = 10035;
constexpr int kConnRefused = 10061;
constexpr int kConnReset = 10054;
constexpr int kTimedOut = 10060;
constexpr int kNotConnected = 10057;
constexpr int kAddrInUse = 10048;
constexpr int kNetUnreachable = 10051;
constexpr int kAccessDenied = 10013;
constexpr int kInvalidArgument = 10022;
constexpr int kOtherError = 10004;
constexpr int kSocketError = -1;

struct Address {
  std::uint32_t ip = 0;    // host order (127.0.0.1 is 0x7F000001)
  std::uint16_t port = 0;  // host order
};

// The socket library is always available here; Startup reports success.
PLATFORM_API bool Startup();

// Parses a dotted IPv4 address ("10.0.0.1"); false for anything else (no name lookup).
PLATFORM_API bool ParseIPv4(const char* text, std::uint32_t* ip);
PLATFORM_API std::string FormatIPv4(std::uint32_t ip);
// Looks a host name up (or parses a dotted address).
PLATFORM_API bool ResolveHost(const char* name, std::uint32_t* ip);
// True for 255.255.255.255 and the broadcast address of a local interface.
PLATFORM_API bool IsBroadcastAddress(std::uint32_t ip);
// The first IPv4 address of this host's own name.
PLATFORM_API bool GetHostAddress(std::uint32_t* ip);

PLATFORM_API Socket CreateTcp();
PLATFORM_API Socket CreateUdp();
// A raw ICMP socket; kInvalidSocket (LastError kAccessDenied) where the
// process may not open one. Without the right to raw sockets it is a ping
// socket where the system allows those, used exactly like a raw one: SendTo
// takes the whole echo request and RecvFrom gives the reply behind an IPv4
// header.
PLATFORM_API Socket CreateIcmp();
PLATFORM_API int Close(Socket s);
// Error of the last call on this thread (0 when it succeeded).
PLATFORM_API int LastError();

// Non-blocking connect when the socket is registered with AsyncSelect: the
// result is kSocketError with LastError kWouldBlock, and FD_CONNECT reports the
// outcome.
PLATFORM_API int Connect(Socket s, const Address& to);
PLATFORM_API int Bind(Socket s, const Address& local);
// Server side (the test server): listen and accept (blocking unless the
// socket is non-blocking or registered with AsyncSelect for FD_ACCEPT).
PLATFORM_API int Listen(Socket s, int backlog);
PLATFORM_API Socket Accept(Socket s, Address* peer);
// Waits up to `timeoutMs` until `s` is readable; false on time-out.
PLATFORM_API bool WaitReadable(Socket s, int timeoutMs);
PLATFORM_API int Send(Socket s, const void* data, int length);
PLATFORM_API int Recv(Socket s, void* buffer, int size);
PLATFORM_API int SendTo(Socket s, const void* data, int length, const Address& to);
PLATFORM_API int RecvFrom(Socket s, void* buffer, int size, Address* from);
PLATFORM_API bool GetLocalAddress(Socket s, Address* local);

PLATFORM_API int SetBroadcast(Socket s, bool on);
// Whether sends to broadcast addresses are allowed on `s` (false on error).
PLATFORM_API bool GetBroadcast(Socket s);
PLATFORM_API int SetReuseAddress(Socket s, bool on);
PLATFORM_API int SetLinger(Socket s, bool on, int seconds);
// Time-outs of blocking receives and sends (worker threads).
PLATFORM_API int SetTimeouts(Socket s, int receiveMs, int sendMs);
PLATFORM_API int SetNonBlocking(Socket s, bool on);

// Registers `s` for `events` (FD_ flags) to be posted as `msg` to `hwnd`;
// events 0 stops the notices. The socket becomes non-blocking.
PLATFORM_API int AsyncSelect(Socket s, HWND hwnd, UINT msg, long events);

}  // namespace plat::net
