#include "app/operations/tests/korean_profile_file.h"

#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::testing {

std::string Korean(std::u16string_view Text) {
  return platform::FromUtf16(Text, 949);
}

std::string Utf8(std::u16string_view Text) {
  return platform::FromUtf16(Text, platform::Utf8CodePage);
}

std::string SavedOnAKoreanSystem(const std::vector<TProfileTexts>& Profiles) {
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  for (const TProfileTexts& p : Profiles) {
    table.AddRecordValues({p.Connection, p.Name, p.Address, p.Mask, p.Gateway, p.Dns1, p.Dns2});
  }
  TBinaryStreamFormat format;
  format.CodePage = 949;
  TMemoryStream stream;
  SaveTableToStream(table, stream, &format);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

std::string RecordBytes(const TProfileTexts& Profile) {
  // After the fixed head (371 bytes) and the record list's start, before the
  // list's end.
  const std::string alone = SavedOnAKoreanSystem({Profile});
  return alone.substr(372, alone.size() - 373);
}

}  // namespace zandel::testing
