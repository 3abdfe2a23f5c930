// Time, input state, modules, files, profile files, the string table,
// processes and text conversion.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace plat {

// ---- Time ---------------------------------------------------------------------
// Milliseconds since an arbitrary start; 32 bits, wraps after about 49.7 days.
PLATFORM_API DWORD GetTickCount();
// Blocks the calling thread (advances the test clock instead when it is in use).
PLATFORM_API void Sleep(DWORD ms);

// ---- Input state ------------------------------------------------------------------
// Cursor position in the main window's client coordinates (its picture's pixels).
PLATFORM_API bool GetCursorPos(POINT* point);
// Bit 0x8000 set while the key or mouse button is held now.
PLATFORM_API short GetAsyncKeyState(int virtualKey);
PLATFORM_API short GetKeyState(int virtualKey);
// Shows or hides the system cursor over the main window; returns the new count.
PLATFORM_API int ShowCursor(bool show);

// ---- Modules ------------------------------------------------------------------------
// Loads a library by a game-folder path in the game's own spelling
// (".\Dlls\BlitDll.dll" loads Dlls/BlitDll.so below the working directory; each
// component is matched case-insensitively). The same file loaded again returns
// the same handle. Null when the file is missing or cannot be loaded; the
// reason is then available through GetLastErrorText.
PLATFORM_API HMODULE LoadLibrary(const char* path);
PLATFORM_API void* GetProcAddress(HMODULE module, const char* name);
PLATFORM_API bool FreeLibrary(HMODULE module);
// The module of the running program itself.
PLATFORM_API HMODULE GetMainModule();
// Text of the last failure of LoadLibrary, a file operation or a process start.
PLATFORM_API std::string GetLastErrorText();

// Typed lookup of an exported entry: `auto f = GetProc<InitFn>(mod, "Init");`
template <class Fn>
Fn GetProc(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}
// Entries a plug-in answers under names it does not export: a component that
// looks up another family's entry names on this plug-in's module finds the
// plug-in's own functions there. The plug-in registers its table once, from
// a static initialiser (it runs while the library is being loaded, so the
// names are there before anyone can look them up); the module is the one
// that contains `table`, which must live as long as the module. GetProcAddress
// consults the table only for a name the module does not export, and the
// table is forgotten when the module is unloaded.
struct EntryAlias {
  const char* name;
  void* entry;
};
PLATFORM_API void RegisterEntryAliases(const EntryAlias* table, std::size_t count);

// The export `name` with its declared type `nameFn` (every entry header
// declares `<export name>Fn`), so that name and type cannot drift apart:
// `auto draw = BIND_EXPORT(module, BlitDllDrawText);`
#define BIND_EXPORT(module, name) ::plat::GetProc<name##Fn>(module, #name)

// ---- Files ---------------------------------------------------------------------------
// Turns a path in the game's spelling into the path of an existing file or
// folder on this system: '\' separates components, a leading ".\" is the
// working directory, components match case-insensitively, ".dll" becomes ".so"
// and ".exe" is dropped. When the file does not exist yet the path of where it
// would be is returned (existing folders matched, the rest as written).
PLATFORM_API std::string ResolvePath(std::string_view gamePath);
// As ResolvePath, but for a path that comes from outside input (a packet, a
// data file): an absolute path or one that climbs out with ".." is refused
// (empty result).
PLATFORM_API std::string ResolveUntrustedPath(std::string_view gamePath);
// fopen of the resolved path; mode as fopen's ("rb", "wb", "ab", ...).
PLATFORM_API std::FILE* OpenFile(std::string_view gamePath, const char* mode);
// Reads a whole file; false when it is missing or unreadable.
PLATFORM_API bool ReadWholeFile(std::string_view gamePath, std::vector<BYTE>* out);
PLATFORM_API bool FileExists(std::string_view gamePath);
PLATFORM_API bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
PLATFORM_API bool DeleteFile(std::string_view gamePath);
PLATFORM_API bool CreateDirectory(std::string_view gamePath);

// ---- Profile files ------------------------------------------------------------------
// The Windows directory: $TERVALUNE_WINDOWS_DIR, else $XDG_CONFIG_HOME/tervalune,
// else ~/.config/tervalune (created on first use).
PLATFORM_API std::string GetWindowsDirectory();
// A bare file name ("TV.ini") is looked up in the Windows directory; a path
// with a folder is resolved with ResolvePath. Sections and keys compare
// case-insensitively. Returns the number of bytes copied (without the zero
// byte); the value is cut to size - 1 bytes.
PLATFORM_API DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                           char* buffer, DWORD size, const char* fileName);
// A leading decimal number; one beyond the range of int gives the default.
PLATFORM_API UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                                       const char* fileName);
// Writes (creates file and section as needed); a null value deletes the key.
PLATFORM_API bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                                            const char* fileName);

// ---- String table -----------------------------------------------------------------
struct StringTableEntry {
  UINT id;
  const char* text;  // CP949
};
// Registers the numbered texts of `module` (the main program registers its own
// table at start; plug-ins read them with the main program's module).
PLATFORM_API void RegisterStringTable(HMODULE module, const StringTableEntry* entries, std::size_t count);
// Copies text `id` of `module` into `buffer` (cut to size - 1 bytes); returns
// the number of bytes copied, 0 when there is no such text.
PLATFORM_API int LoadString(HMODULE module, UINT id, char* buffer, int size);
PLATFORM_API std::string LoadString(HMODULE module, UINT id);

// ---- Processes ------------------------------------------------------------------------
// Starts a program of the game folder (".\system\LinkLostNotice.exe") without
// waiting for it and without a command line; false when it cannot be started.
PLATFORM_API bool StartProgram(const char* gamePath);
// The id of this process.
PLATFORM_API DWORD GetCurrentProcessId();
// Opens an "http://" or "https://" address in the user's own web browser
// (xdg-open, started without a shell). Anything else, an address with
// spaces or control bytes, and a run without a display are refused (false).
PLATFORM_API bool OpenWebAddress(const char* url);

// ---- Text ---------------------------------------------------------------------------------
// CP949 <-> UTF-8. Bytes that do not convert become '?'.
PLATFORM_API std::string Cp949ToUtf8(std::string_view cp949);
PLATFORM_API std::string Utf8ToCp949(std::string_view utf8);
// True when byte `b` starts a two-byte CP949 character.
constexpr bool IsCp949LeadByte(BYTE b) { return b >= 0x81 && b <= 0xFE; }

// ---- Hosting ------------------------------------------------------------------------------
// True when no window is shown: SDL_VIDEODRIVER=dummy, or no display to open.
PLATFORM_API bool IsHeadless();
// The limits the user set on a headless run: TERVALUNE_HEADLESS_SECONDS and
// TERVALUNE_HEADLESS_FRAMES (a limit not set is empty).
struct HeadlessLimits {
  std::optional<DWORD> seconds;
  std::optional<long> frames;
};
PLATFORM_API HeadlessLimits GetHeadlessLimits();

}  // namespace plat
