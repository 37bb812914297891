#pragma once
// The profile table as the window's design defines it and the file it is
// kept in, for the window and zandel-cli alike.

#include <memory>
#include <string>
#include <string_view>

namespace zandel {

class TMemTable;
class TBinaryStreamFormat;
class TSharedTableFile;

// The profile file, in the current directory.
inline constexpr std::string_view ProfileFileName = "ZeVA.dat";

// The window's profile table with its fields defined, not yet open, the
// format its file is kept in, and that file, not yet read.
struct TProfileStore {
  std::unique_ptr<TMemTable> Table;
  std::unique_ptr<TBinaryStreamFormat> Format;
  std::unique_ptr<TSharedTableFile> File;

  TProfileStore();
  TProfileStore(TProfileStore&&) noexcept;
  TProfileStore& operator=(TProfileStore&&) noexcept;
  ~TProfileStore();
};

TProfileStore NewProfileStore(std::string FileName = std::string(ProfileFileName));

}  // namespace zandel
