// The window on a profile file written on a Korean system, where its code
// page cannot hold Hangul (an English system; the C and POSIX locales are
// code page 1252 too): the list and the boxes show the Korean texts as they
// are, a save that leaves them as they are writes them back byte for byte,
// and a new text the code page cannot hold is refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/form/form_main.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/tests/korean_profile_file.h"
#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using testing::Korean;
using testing::RecordBytes;
using testing::SavedOnAKoreanSystem;
using testing::Utf8;

std::string Stored() {
  std::ifstream in("ZeVA.dat", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FormMainCodePage, KoreanProfilesOnASystemWithoutHangul) {
  const TProfileTexts office{"LAN", "office", "10.0.0.1", "255.0.0.0", "", "", ""};
  const TProfileTexts first{
      Korean(u"로컬 영역 연결"), Korean(u"사무실"), "10.0.0.2", "255.0.0.0", "", "", ""};
  const TProfileTexts second{
      Korean(u"무선"), Korean(u"연구실"), "10.0.0.3", "255.0.0.0", "", "", ""};
  for (const int codePage : {1252, 1251}) {
    SCOPED_TRACE(::testing::Message() << "code page " << codePage);
    const testing::ScratchCurrentDirectory folder;
    std::ofstream("ZeVA.dat", std::ios::binary) << SavedOnAKoreanSystem({office, first, second});
    testing::TFakeForm fake;
    fake.LangId = 1033;  // an English system
    TFormMain form(fake.Controls(), fake.Services());
    form.sfBinary->CodePage = codePage;
    fake.Bind(form);
    fake.Create();

    // Two names the code page makes the same, each shown and found as it is.
    EXPECT_THAT(fake.EditName.ItemList().Originals(),
                ElementsAre("", Utf8(u"사무실"), Utf8(u"연구실")));
    fake.EditName.UserPick(2);
    EXPECT_EQ(fake.BoxMyNetwork.TextOriginal(), Utf8(u"무선"));
    EXPECT_EQ(fake.EditAddress.Text(), "10.0.0.3");
    fake.EditName.UserPick(1);
    EXPECT_EQ(fake.BoxMyNetwork.TextOriginal(), Utf8(u"로컬 영역 연결"));
    EXPECT_EQ(fake.EditAddress.Text(), "10.0.0.2");

    // Saves that do not edit a Korean profile leave its bytes as they were.
    fake.TypeProfile({"LAN", "lab", "10.0.0.4", "255.0.0.0", "", "", ""});
    fake.BtnAdd.UserClick();
    fake.EditName.UserPick(0);
    fake.EditAddress.UserType("10.0.0.9");
    fake.BtnAdd.UserClick();
    EXPECT_THAT(fake.Application.ErrorBoxes, ::testing::IsEmpty());
    EXPECT_THAT(Stored(), HasSubstr(RecordBytes(first)));
    EXPECT_THAT(Stored(), HasSubstr(RecordBytes(second)));

    // A Korean profile saved with its Korean texts as they were keeps them.
    fake.EditName.UserPick(1);
    fake.EditAddress.UserType("10.0.0.8");
    fake.BtnAdd.UserClick();
    EXPECT_THAT(fake.Application.ErrorBoxes, ::testing::IsEmpty());
    {
      TMemTable table("TblVuData");
      TBinaryStreamFormat format;
      format.CodePage = 949;
      LoadTableFile(table, "ZeVA.dat", &format);
      ASSERT_TRUE(table.FindByValue(FieldPName.Name, TFieldValue(first.Name)));
      EXPECT_EQ(table.ReadFieldValue(FieldNetName.Name).AsString(), first.Connection);
      EXPECT_EQ(table.ReadFieldValue(FieldAddress.Name).AsString(), "10.0.0.8");
    }

    // A new text the code page cannot hold is refused, and nothing changes.
    const std::string before = Stored();
    fake.EditDNS1.UserType("??", Utf8(u"유선"));
    fake.BtnAdd.UserClick();
    fake.TypeProfile({"LAN", "??", "", "", "", "", ""});
    fake.EditName.UserType("??", Utf8(u"새것"));
    fake.BtnAdd.UserClick();
    EXPECT_THAT(fake.Application.ErrorBoxes,
                ElementsAre(HasSubstr("The preferred DNS server holds characters this system's "
                                      "code page cannot hold"),
                            HasSubstr("The profile name holds characters")));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(fake.EditName.ItemList().Items().size(), 4u);

    // The second Korean profile, picked and deleted, is the one that goes.
    fake.EditName.UserPick(2);
    fake.BtnDelete.UserClick();
    EXPECT_THAT(fake.EditName.ItemList().Originals(), ElementsAre("", Utf8(u"사무실"), ""));
    EXPECT_EQ(Stored().find(Utf8(u"연구실")), std::string::npos);
    EXPECT_THAT(Stored(), HasSubstr(Utf8(u"사무실")));
  }
}

// The refusal of a new text is shown in the interface language.
TEST(FormMainCodePage, TheRefusalSpeaksTheInterfaceLanguage) {
  const struct {
    std::uint16_t LangId;
    std::string Message;
  } cases[] = {
      {1042, platform::Utf16ToAnsi(u"프로필 이름에 이 시스템의 코드 페이지에 없는 문자가 있어 "
                                   u"아무것도 저장하지 않았습니다.")},
      {1033,
       "The profile name holds characters this system's code page cannot hold; nothing "
       "was saved."},
  };
  for (const auto& [langId, message] : cases) {
    SCOPED_TRACE(langId);
    const testing::ScratchCurrentDirectory folder;
    testing::TFakeForm fake;
    fake.LangId = langId;
    TFormMain form(fake.Controls(), fake.Services());
    fake.Bind(form);
    fake.Create();
    fake.TypeProfile({"LAN", "??", "", "", "", "", ""});
    fake.EditName.UserType("??", Utf8(u"새것"));
    fake.BtnAdd.UserClick();
    EXPECT_THAT(fake.Application.ErrorBoxes, ElementsAre(message));
    EXPECT_FALSE(std::filesystem::exists("ZeVA.dat"));
  }
}

}  // namespace
}  // namespace zandel
