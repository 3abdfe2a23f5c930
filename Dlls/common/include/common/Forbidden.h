// Direct operating-system calls are compile errors in the game's own code.
//
// Every target under Dlls/ includes this header before its first line (see
// tervalune_forbid_direct_os_calls in cmake/Deliverables.cmake). The game
// reaches the system through the platform library: plat::OpenFile for files,
// plat::GetHeadlessLimits and the profile files for settings, plat::LoadModule
// for plug-ins, the platform's sockets and processes, and a WM_CLOSE to the
// main window to end. A call such as `std::getenv("X")` fails with an error
// that names `tervalune_forbidden_symbol_getenv`.
//
// Opting out: a file that truly must call one of these names defines
// TERVALUNE_ALLOW_<name> for itself in its CMakeLists.txt, with a comment why:
//   set_source_files_properties(Odd.cpp PROPERTIES
//     COMPILE_DEFINITIONS TERVALUNE_ALLOW_getenv)
#pragma once

// The declarations come first, so that the names below only catch calls.
#ifdef __cplusplus
#include <cstdio>
#include <cstdlib>
#else
#include <stdio.h>
#include <stdlib.h>
#endif

#define TERVALUNE_FORBIDDEN_SYMBOL(name) \
  tervalune_forbidden_symbol_##name##_use_the_platform_library_see_common_Forbidden_h

// The environment.
#ifndef TERVALUNE_ALLOW_getenv
#define getenv(...) TERVALUNE_FORBIDDEN_SYMBOL(getenv)
#endif
#ifndef TERVALUNE_ALLOW_secure_getenv
#define secure_getenv(...) TERVALUNE_FORBIDDEN_SYMBOL(secure_getenv)
#endif
#ifndef TERVALUNE_ALLOW_setenv
#define setenv(...) TERVALUNE_FORBIDDEN_SYMBOL(setenv)
#endif
#ifndef TERVALUNE_ALLOW_putenv
#define putenv(...) TERVALUNE_FORBIDDEN_SYMBOL(putenv)
#endif
#ifndef TERVALUNE_ALLOW_unsetenv
#define unsetenv(...) TERVALUNE_FORBIDDEN_SYMBOL(unsetenv)
#endif

// Files, by the system's paths rather than the game folder's.
#ifndef TERVALUNE_ALLOW_fopen
#define fopen(...) TERVALUNE_FORBIDDEN_SYMBOL(fopen)
#endif
#ifndef TERVALUNE_ALLOW_freopen
#define freopen(...) TERVALUNE_FORBIDDEN_SYMBOL(freopen)
#endif
#ifndef TERVALUNE_ALLOW_tmpfile
#define tmpfile(...) TERVALUNE_FORBIDDEN_SYMBOL(tmpfile)
#endif

// Ending the process past the close path.
#ifndef TERVALUNE_ALLOW_exit
#define exit(...) TERVALUNE_FORBIDDEN_SYMBOL(exit)
#endif
#ifndef TERVALUNE_ALLOW__Exit
#define _Exit(...) TERVALUNE_FORBIDDEN_SYMBOL(_Exit)
#endif
#ifndef TERVALUNE_ALLOW_quick_exit
#define quick_exit(...) TERVALUNE_FORBIDDEN_SYMBOL(quick_exit)
#endif

// Other programs (fork and exec come with unistd.h, which the boundary test
// already keeps out).
#ifndef TERVALUNE_ALLOW_system
#define system(...) TERVALUNE_FORBIDDEN_SYMBOL(system)
#endif
#ifndef TERVALUNE_ALLOW_popen
#define popen(...) TERVALUNE_FORBIDDEN_SYMBOL(popen)
#endif

// Modules.
#ifndef TERVALUNE_ALLOW_dlopen
#define dlopen(...) TERVALUNE_FORBIDDEN_SYMBOL(dlopen)
#endif
#ifndef TERVALUNE_ALLOW_dlsym
#define dlsym(...) TERVALUNE_FORBIDDEN_SYMBOL(dlsym)
#endif

// Sockets and name look-ups.
#ifndef TERVALUNE_ALLOW_socket
#define socket(...) TERVALUNE_FORBIDDEN_SYMBOL(socket)
#endif
#ifndef TERVALUNE_ALLOW_connect
#define connect(...) TERVALUNE_FORBIDDEN_SYMBOL(connect)
#endif
#ifndef TERVALUNE_ALLOW_listen
#define listen(...) TERVALUNE_FORBIDDEN_SYMBOL(listen)
#endif
#ifndef TERVALUNE_ALLOW_accept
#define accept(...) TERVALUNE_FORBIDDEN_SYMBOL(accept)
#endif
#ifndef TERVALUNE_ALLOW_send
#define send(...) TERVALUNE_FORBIDDEN_SYMBOL(send)
#endif
#ifndef TERVALUNE_ALLOW_sendto
#define sendto(...) TERVALUNE_FORBIDDEN_SYMBOL(sendto)
#endif
#ifndef TERVALUNE_ALLOW_recv
#define recv(...) TERVALUNE_FORBIDDEN_SYMBOL(recv)
#endif
#ifndef TERVALUNE_ALLOW_recvfrom
#define recvfrom(...) TERVALUNE_FORBIDDEN_SYMBOL(recvfrom)
#endif
#ifndef TERVALUNE_ALLOW_getaddrinfo
#define getaddrinfo(...) TERVALUNE_FORBIDDEN_SYMBOL(getaddrinfo)
#endif
#ifndef TERVALUNE_ALLOW_gethostbyname
#define gethostbyname(...) TERVALUNE_FORBIDDEN_SYMBOL(gethostbyname)
#endif
