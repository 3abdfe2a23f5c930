// The entries a built plug-in exports: the defined functions of its dynamic
// symbol table, read from the file (64-bit ELF), so that a test can compare
// a build's whole export list with the list it must have.
#pragma once

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace test_support {

// The exported function names of the shared object at `path`; empty when the
// file cannot be read or is not a 64-bit ELF file.
inline std::set<std::string> ExportedFunctions(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  Elf64_Ehdr header;
  if (file.size() < sizeof header) return names;
  std::memcpy(&header, file.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  auto section = [&](std::size_t i, Elf64_Shdr* out) {
    const std::size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
    if (i >= header.e_shnum || at + sizeof(Elf64_Shdr) > file.size()) return false;
    std::memcpy(out, file.data() + at, sizeof(Elf64_Shdr));
    return out->sh_offset + out->sh_size <= file.size();
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr symbols, strings;
    if (!section(i, &symbols) || symbols.sh_type != SHT_DYNSYM || !section(symbols.sh_link, &strings))
      continue;
    for (std::size_t s = 0; s + 1 <= symbols.sh_size / sizeof(Elf64_Sym); ++s) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, file.data() + symbols.sh_offset + s * sizeof symbol, sizeof symbol);
      const bool defined = symbol.st_shndx != SHN_UNDEF;
      const bool global = ELF64_ST_BIND(symbol.st_info) == STB_GLOBAL;
      if (!defined || !global || ELF64_ST_TYPE(symbol.st_info) != STT_FUNC ||
          symbol.st_name >= strings.sh_size)
        continue;
      const char* name = file.data() + strings.sh_offset + symbol.st_name;
      names.insert(std::string(name, strnlen(name, strings.sh_size - symbol.st_name)));
    }
  }
  return names;
}

}  // namespace test_support
