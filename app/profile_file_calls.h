#pragma once
// The window's only route to the profile file: creating the stream format
// component and loading and saving the table through it.

#include <memory>
#include <string_view>

namespace zandel {

class TMemTable;

// Stands in until the file layer's stream format is wired here.
class TBinaryStreamFormat {
 public:
  virtual ~TBinaryStreamFormat() = default;
};

std::unique_ptr<TBinaryStreamFormat> MakeBinaryStreamFormat();
void LoadProfiles(TMemTable& Table, std::string_view FileName, TBinaryStreamFormat& Format);
void SaveProfiles(TMemTable& Table, std::string_view FileName, TBinaryStreamFormat& Format);

}  // namespace zandel
