/*
 * Hands out a new format object that the caller owns; the load and save calls only mark their
 * parameters as used and change nothing.
 */
#include "app/profile_file_calls.h"

namespace zandel {

std::unique_ptr<TBinaryStreamFormat> MakeBinaryStreamFormat() {
  return std::make_unique<TBinaryStreamFormat>();
}

void LoadProfiles(TMemTable& Table, std::string_view FileName, TBinaryStreamFormat& Format) {
  static_cast<void>(Table);
  static_cast<void>(FileName);
  static_cast<void>(Format);
}

void SaveProfiles(TMemTable& Table, std::string_view FileName, TBinaryStreamFormat& Format) {
  static_cast<void>(Table);
  static_cast<void>(FileName);
  static_cast<void>(Format);
}

}  // namespace zandel
