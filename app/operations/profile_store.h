#pragma once
// The profile table as the window's design defines it and the file it is
// kept in, for the window and zandel-cli alike.

#include <memory>
#include <string_view>

namespace zandel {

class TMemTable;
class TBinaryStreamFormat;

// The profile file, in the current directory.
inline constexpr std::string_view ProfileFileName = "ZeVA.dat";

// The window's profile table with its fields defined, not yet open, and the
// format its file is kept in.
struct TProfileStore {
  std::unique_ptr<TMemTable> Table;
  std::unique_ptr<TBinaryStreamFormat> Format;
};

TProfileStore NewProfileStore();

}  // namespace zandel
