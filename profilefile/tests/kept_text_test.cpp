// A profile file written on a Korean system, kept by programs whose code page
// cannot hold Hangul: every save writes the Korean texts back as the file
// held them, so the file comes out as the Korean system itself would write
// it after the same edits.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

using TBytes = std::vector<std::uint8_t>;

std::string Korean(std::u16string_view Text) {
  return platform::FromUtf16(Text, 949);
}

// The file as a Korean system writes it: a Korean profile among others.
TBytes KoreanFile() {
  TMemTable table("TblVuData");
  DefineProfileFields(table.FieldDefs);
  table.OpenTable();
  table.AddRecordValues({"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""});
  table.AddRecordValues({Korean(u"로컬 영역 연결"), Korean(u"사무실"), "10.0.0.2", "255.0.0.0", "",
                         Korean(u"없음"), ""});
  table.AddRecordValues({"Wi-Fi", "home", "", "", "", "", ""});
  TBinaryStreamFormat format;
  format.CodePage = 949;
  TMemoryStream stream;
  SaveTableToStream(table, stream, &format);
  return stream.Bytes();
}

// An edit a program makes to the table between its load and its save.
using TEdit = std::function<void(TMemTable&)>;

void EditAddress(TMemTable& Table, const std::string& Name, const std::string& Address) {
  ASSERT_TRUE(Table.FindByValue(FieldPName.Name, TFieldValue(Name)));
  Table.StartEdit();
  Table.WriteFieldValue(FieldAddress.Name, TFieldValue(Address));
  Table.PostRecord();
}

TBytes LoadEditSave(const TBytes& File, int CodePage, const TEdit& Edit) {
  TBinaryStreamFormat format;
  format.CodePage = CodePage;
  TMemTable table("TblVuData");
  TMemoryStream in(File);
  LoadTableFromStream(table, in, &format);
  Edit(table);
  TMemoryStream out;
  SaveTableToStream(table, out, &format);
  return out.Bytes();
}

TEST(KeptText, ASaveWritesBackWhatTheCodePageCannotHold) {
  const TBytes file = KoreanFile();
  const struct {
    const char* What;
    TEdit Edit;
  } edits[] = {
      {"saved unchanged", [](TMemTable&) {}},
      {"another profile edited", [](TMemTable& T) { EditAddress(T, "office", "10.9.9.9"); }},
      {"another profile added",
       [](TMemTable& T) {
         T.AddRecordValues({"LAN", "lab", "10.0.0.3", "", "", "", ""});
       }},
      {"another profile deleted",
       [](TMemTable& T) {
         ASSERT_TRUE(T.FindByValue(FieldPName.Name, TFieldValue("home")));
         T.DeleteCurrent();
       }},
      {"the Korean profile's address edited",
       [](TMemTable& T) {
         T.MoveFirst();
         T.MoveNext();
         T.StartEdit();
         T.WriteFieldValue(FieldAddress.Name, TFieldValue("10.8.8.8"));
         T.PostRecord();
       }},
  };
  // 1252: English Windows and the C and POSIX locales; 1251 and 932 hold no
  // Hangul either.
  for (const int codePage : {1252, 1251, 932}) {
    for (const auto& [what, edit] : edits) {
      SCOPED_TRACE(::testing::Message() << "code page " << codePage << ", " << what);
      const TBytes korean = LoadEditSave(file, 949, edit);
      EXPECT_EQ(LoadEditSave(file, codePage, edit), korean);
      // Saved a second time, by a program that loaded what the first wrote.
      EXPECT_EQ(LoadEditSave(LoadEditSave(file, codePage, edit), codePage, [](TMemTable&) {}),
                korean);
    }
  }
}

TEST(KeptText, TheTableHoldsTheCodePagesTextAndKeepsTheOriginalBeside) {
  TBinaryStreamFormat format;
  format.CodePage = 1252;
  TMemTable table("TblVuData");
  TMemoryStream in(KoreanFile());
  LoadTableFromStream(table, in, &format);
  table.MoveNext();
  EXPECT_EQ(table.ReadFieldValue(FieldPName.Name).AsString(), "???");
  EXPECT_EQ(table.ReadFieldOriginal(FieldPName.Name),
            platform::FromUtf16(u"사무실", platform::Utf8CodePage));
  EXPECT_EQ(table.ReadFieldOriginal(FieldAddress.Name), "");

  // Found by what it is, never by what the code page made of it.
  const std::string original(table.ReadFieldOriginal(FieldPName.Name));
  table.MoveFirst();
  EXPECT_FALSE(table.FindByText(FieldPName.Name, "???", ""));
  EXPECT_TRUE(table.FindByText(FieldPName.Name, "???", original));
  EXPECT_EQ(table.ReadFieldValue(FieldAddress.Name).AsString(), "10.0.0.2");
  EXPECT_FALSE(
      table.FindByText(FieldPName.Name, "???", platform::FromUtf16(u"집", platform::Utf8CodePage)));
  EXPECT_TRUE(table.FindByText(FieldPName.Name, "home", ""));

  // A field written takes what was written, and a save writes that.
  ASSERT_TRUE(table.FindByText(FieldPName.Name, "???", original));
  table.StartEdit();
  table.WriteFieldValue(FieldNetName.Name, TFieldValue("Ethernet"));
  table.PostRecord();
  EXPECT_EQ(table.ReadFieldOriginal(FieldNetName.Name), "");
  EXPECT_EQ(table.ReadFieldOriginal(FieldPName.Name), original);
  TMemoryStream out;
  SaveTableToStream(table, out, &format);
  TMemTable back("TblVuData");
  TBinaryStreamFormat korean;
  korean.CodePage = 949;
  out.SetPosition(0);
  LoadTableFromStream(back, out, &korean);
  ASSERT_TRUE(back.FindByValue(FieldPName.Name, TFieldValue(Korean(u"사무실"))));
  EXPECT_EQ(back.ReadFieldValue(FieldNetName.Name).AsString(), "Ethernet");
  EXPECT_EQ(back.ReadFieldValue(FieldDNS1.Name).AsString(), Korean(u"없음"));
}

TEST(KeptText, UndecodableUtf8IsKeptAsItWas) {
  TBytes file = KoreanFile();
  // The first byte of "사무실" becomes a lone continuation byte.
  const std::string utf8 = platform::FromUtf16(u"사무실", platform::Utf8CodePage);
  const TBytes name(utf8.begin(), utf8.end());
  const auto at = std::search(file.begin(), file.end(), name.begin(), name.end());
  ASSERT_NE(at, file.end());
  *at = 0x80;
  EXPECT_EQ(LoadEditSave(file, 949, [](TMemTable&) {}), file);
  EXPECT_EQ(LoadEditSave(file, 1252, [](TMemTable&) {}), file);
}

}  // namespace
}  // namespace zandel
