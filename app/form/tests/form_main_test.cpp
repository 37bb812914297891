#include "app/form/form_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form/build_info.h"
#include "app/form/escaped_error.h"
#include "app/form/tests/fake_controls.h"
#include "app/operations/profile_file_load.h"
#include "platform/file_lock.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Profile = TProfileTexts;

const Profile Office{"Office LAN", "office",   "10.0.0.7", "255.255.255.0",
                     "10.0.0.1",   "10.0.0.2", "8.8.8.8"};
const Profile Home{"Wi-Fi",       "home", "192.168.1.20", "255.255.255.0", "192.168.1.1",
                   "192.168.1.1", ""};
const Profile Lab{"Lab", "lab", "172.16.0.5", "255.255.0.0", "172.16.0.1", "", ""};

// A window on fake controls, bound to its handlers as the front end binds it.
struct Window {
  testing::TFakeForm Fake;
  TFormMain Form;
  // EarlyLoad: the profile file starts loading before the form is made, as
  // the front ends start it.
  explicit Window(std::uint16_t LangId, std::uint32_t Lcid, bool EarlyLoad = false)
      : Window(LangId, Lcid, EarlyLoad ? TFormMain::StartLoadingProfiles() : nullptr) {}
  Window(std::uint16_t LangId, std::uint32_t Lcid, std::unique_ptr<TProfileFileLoad> Load)
      : Form(Fake.Controls(), ServicesFor(LangId, Lcid), std::move(Load)) {
    Fake.Bind(Form);
  }
  TFormServices ServicesFor(std::uint16_t LangId, std::uint32_t Lcid) {
    Fake.LangId = LangId;
    Fake.Lcid = Lcid;
    // No connection list: nothing is started, so ipconfig lists nothing.
    return Fake.Services();
  }

  std::vector<std::string> List() const { return Fake.EditName.ItemList().Items(); }
  const std::vector<std::string>& ErrorBoxes() const { return Fake.Application.ErrorBoxes; }
};

class FormMainTest : public ::testing::Test {
 public:
  // Created and shown, as at program start.
  std::unique_ptr<Window> Start(std::uint16_t LangId = 1042, std::uint32_t Lcid = 1042,
                                bool EarlyLoad = false) {
    auto window = std::make_unique<Window>(LangId, Lcid, EarlyLoad);
    window->Fake.Create();
    return window;
  }
  // A profile file holding the given profiles, saved through a window.
  void WriteProfiles(const std::vector<Profile>& Profiles) {
    auto writer = Start();
    for (const Profile& p : Profiles) {
      writer->Fake.TypeProfile(p);
      writer->Fake.BtnAdd.UserClick();
    }
    ASSERT_THAT(writer->ErrorBoxes(), IsEmpty());
  }
  static bool FileExists() { return std::filesystem::exists("ZeVA.dat"); }
  // Created and shown by a front end that lists the profiles of a long file
  // after the first paint; here every file counts as long.
  static std::unique_ptr<Window> StartListingAfterPaint() {
    auto window =
        std::make_unique<Window>(1042, 1042, std::make_unique<TProfileFileLoad>("ZeVA.dat", 0));
    window->Form.ListProfilesAfterFirstPaint();
    window->Fake.Create();
    return window;
  }
  // What the front end runs after the first paint.
  static void AfterFirstPaint(Window& W) {
    InvokeHandler(*W.Form.Application, [&W] { W.Form.CompleteProfileList(); });
  }

  testing::ScratchCurrentDirectory Dir;
};

TEST_F(FormMainTest, InterfaceLanguageIsKoreanOnlyWhenLanguageAndLocaleAreBothKorean) {
  const struct {
    std::uint16_t LangId;
    std::uint32_t Lcid;
    bool Korean;
    bool LcidAsked;
  } cases[] = {
      {1042, 1042, true, true},     {1042, 1033, false, true},
      {1042, 0x10412, false, true},  // Korean with another sort order
      {1033, 1042, false, false},   {1033, 1033, false, false},
  };
  for (const auto& [langId, lcid, korean, lcidAsked] : cases) {
    SCOPED_TRACE(::testing::Message() << langId << "/" << lcid);
    auto w = Start(langId, lcid);
    EXPECT_EQ(w->Form.KoreanUI(), korean);
    EXPECT_EQ(w->Fake.Log.Contains("Locale.Lcid"), lcidAsked);
    EXPECT_EQ(w->Fake.Window.Caption(), korean ? "Zandel ver2.4" : "Zandel ver 2.2");
    EXPECT_EQ(w->Fake.Window.FontName(), korean ? "굴림체" : "Microsoft Sans Serif");
    EXPECT_EQ(w->Fake.BtnAdd.Caption(), korean ? "저장(&S)" : "&Save");
    EXPECT_EQ(w->Fake.ChkAutoDNS.Caption(), "자동으로 DNS주소 받기(&O)");
    EXPECT_EQ(w->Fake.Label8.Caption(), "copyright");
  }
}

TEST_F(FormMainTest, EnglishCaptionsSetTheFontFirstAndRepaintApplyLast) {
  auto w = Start(1033, 1033);
  const auto& log = w->Fake.Log;
  const int charset = log.Find("Window.SetFontCharset(ANSI_CHARSET)");
  const int font = log.Find("Window.SetFontName(Microsoft Sans Serif)");
  const int title = log.Find("Window.SetCaption(Zandel ver 2.2)");
  const int apply = log.Find("BtnApply.SetCaption(&Apply)");
  const int invalidate = log.Find("BtnApply.Invalidate");
  const int update = log.Find("BtnApply.Update");
  EXPECT_NE(charset, -1);
  EXPECT_LT(charset, font);
  EXPECT_LT(font, title);
  EXPECT_LT(title, apply);
  EXPECT_LT(apply, invalidate);
  EXPECT_LT(invalidate, update);
  EXPECT_EQ(w->Fake.BoxDNSServer.Caption(), "Use the fallowing DNS server addresses:");
  EXPECT_EQ(w->Fake.LblAltDNDServer.Caption(), "Alternate DNS server:");
  EXPECT_EQ(w->Fake.BtnReadCurIP.Caption(), "Get Current set");
}

TEST_F(FormMainTest, WithoutAProfileFileTheListIsEmptyAndNoBoxChanges) {
  auto w = Start();
  EXPECT_THAT(w->List(), IsEmpty());
  EXPECT_EQ(w->Fake.EditName.Text(), "");
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), -1);
  EXPECT_THAT(w->Fake.Log.Matching("EditAddress."), IsEmpty());
  EXPECT_THAT(w->Fake.Log.Matching("BoxMyNetwork.SetText"), IsEmpty());
  EXPECT_THAT(w->ErrorBoxes(), IsEmpty());
  EXPECT_FALSE(FileExists());
}

TEST_F(FormMainTest, StartUpListsStoredNamesInFileOrderAndShowsTheFirst) {
  WriteProfiles({Office, Home, Lab});
  auto w = Start();
  EXPECT_THAT(w->List(), ElementsAre("office", "home", "lab"));
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), 0);
  EXPECT_EQ(w->Fake.ShownProfile(), Office);
  // The connection list is filled before the first profile is shown.
  EXPECT_LT(w->Fake.Log.Find("EditName.SetItemIndex(0)"),
            w->Fake.Log.Find("BoxMyNetwork.SetText(Office LAN)"));
}

TEST_F(FormMainTest, UnreadableProfileFileGivesOneErrorBoxAndAnEmptyList) {
  std::ofstream("ZeVA.dat", std::ios::binary) << "not a profile file";
  auto w = Start();
  EXPECT_EQ(w->ErrorBoxes().size(), 1u);
  EXPECT_THAT(w->List(), IsEmpty());
  // The window is still shown: the first selection ran.
  EXPECT_TRUE(w->Fake.Log.Contains("EditName.SetItemIndex(0)"));
}

TEST_F(FormMainTest, ADirectoryNamedLikeTheProfileFileCountsAsPresent) {
  std::filesystem::create_directory("ZeVA.dat");
  auto w = Start();
  EXPECT_EQ(w->ErrorBoxes().size(), 1u);
  EXPECT_THAT(w->List(), IsEmpty());
}

// Loaded on its own thread while the front end makes the controls, the file
// leaves the window as loading it in FormCreate does, whatever the file's
// state; after a failed load the table still takes profiles.
TEST_F(FormMainTest, AnEarlyLoadEndsAsTheFormsOwnLoad) {
  const std::vector<std::function<void()>> states = {
      [] {},
      [this] {
        WriteProfiles({Office, Home, Lab});
      },
      [] { std::ofstream("ZeVA.dat", std::ios::binary) << "not a profile file"; },
      [] { std::filesystem::create_directory("ZeVA.dat"); },
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    SCOPED_TRACE(i);
    std::filesystem::remove_all("ZeVA.dat");
    states[i]();
    auto own = Start();
    auto early = Start(1042, 1042, true);
    EXPECT_EQ(early->List(), own->List());
    EXPECT_EQ(early->ErrorBoxes(), own->ErrorBoxes());
    EXPECT_EQ(early->Fake.ShownProfile(), own->Fake.ShownProfile());
    for (Window* w : {own.get(), early.get()}) {
      w->Fake.TypeProfile({"Lab", "extra", "172.16.0.9", "255.255.0.0", "", "", ""});
      w->Fake.BtnAdd.UserClick();
    }
    EXPECT_EQ(early->Form.TblVuData->RowCount(), own->Form.TblVuData->RowCount());
    EXPECT_EQ(early->ErrorBoxes(), own->ErrorBoxes());
  }
}

// A long file: the window appears with its first profile, listed alone; the
// others are listed after the first paint, the first staying selected and
// shown, and the table is the load's.
TEST_F(FormMainTest, ALongFileShowsItsFirstProfileAtOnceAndListsTheRestAfterThePaint) {
  WriteProfiles({Office, Home, Lab});
  auto w = StartListingAfterPaint();
  EXPECT_THAT(w->List(), ElementsAre("office"));
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), 0);
  EXPECT_EQ(w->Fake.ShownProfile(), Office);

  AfterFirstPaint(*w);
  EXPECT_THAT(w->List(), ElementsAre("office", "home", "lab"));
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), 0);
  EXPECT_EQ(w->Fake.ShownProfile(), Office);
  EXPECT_EQ(w->Form.TblVuData->CursorPosition(), 0);
  w->Fake.EditAddress.UserType("10.0.0.99");
  w->Fake.BtnAdd.UserClick();
  EXPECT_THAT(w->ErrorBoxes(), IsEmpty());
  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "home", "lab"));
  EXPECT_EQ(again->Fake.EditAddress.Text(), "10.0.0.99");
}

// Whatever the user does first waits until the load is taken: a save
// before then neither writes the window's empty table nor loses a profile.
TEST_F(FormMainTest, WhatTheUserDoesBeforeTheRestIsListedWaitsForIt) {
  WriteProfiles({Office, Home, Lab});
  auto w = StartListingAfterPaint();
  w->Fake.TypeProfile({"Lab", "extra", "172.16.0.9", "255.255.0.0", "", "", ""});
  w->Fake.BtnAdd.UserClick();
  AfterFirstPaint(*w);  // the paint comes later: nothing is left to take
  EXPECT_THAT(w->ErrorBoxes(), IsEmpty());
  EXPECT_THAT(w->List(), ElementsAre("office", "home", "lab", "extra"));
  EXPECT_EQ(w->Form.TblVuData->RowCount(), 4);
  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "home", "lab", "extra"));
}

// A long file that fails after its first profile (cut inside its last) ends
// as a failed load before the window appeared does: one error box, no
// profile listed or selected, the boxes as they were.
TEST_F(FormMainTest, ALongFileThatFailsLaterEndsAsAFailedLoad) {
  WriteProfiles({Office, Home, Lab});
  std::filesystem::resize_file("ZeVA.dat", std::filesystem::file_size("ZeVA.dat") - 5);
  auto own = Start();
  auto w = StartListingAfterPaint();
  EXPECT_EQ(w->Fake.ShownProfile(), Office);
  AfterFirstPaint(*w);
  EXPECT_EQ(w->ErrorBoxes(), own->ErrorBoxes());
  EXPECT_EQ(w->ErrorBoxes().size(), 1u);
  EXPECT_THAT(w->List(), IsEmpty());
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), -1);
  EXPECT_EQ(w->Fake.EditName.Text(), "");
  EXPECT_EQ(w->Fake.ShownProfile(), own->Fake.ShownProfile());
}

// Another program replaces the file after the window read its first
// profile but before the load reads it: the window lists and shows what
// the load read.
TEST_F(FormMainTest, AFileReplacedBeforeTheLoadReadItIsListedAsTheLoadReadIt) {
  WriteProfiles({Home, Lab});
  std::filesystem::rename("ZeVA.dat", "replacement.dat");
  WriteProfiles({Office, Home});
  std::optional<platform::FileLock> lock(std::in_place, "ZeVA.dat.lock", std::chrono::seconds(1));
  auto w = StartListingAfterPaint();  // the load waits for the lock
  EXPECT_EQ(w->Fake.ShownProfile(), Office);
  std::filesystem::rename("replacement.dat", "ZeVA.dat");
  lock.reset();
  AfterFirstPaint(*w);
  EXPECT_THAT(w->ErrorBoxes(), IsEmpty());
  EXPECT_THAT(w->List(), ElementsAre("home", "lab"));
  EXPECT_EQ(w->Fake.EditName.ItemIndex(), 0);
  EXPECT_EQ(w->Fake.ShownProfile(), Home);
}

TEST_F(FormMainTest, SavingANewNameAppendsItAndStoresEmptyBoxesAsEmptyText) {
  WriteProfiles({Office});
  auto w = Start();
  std::filesystem::remove("ZeVA.dat");
  w->Fake.TypeProfile(Lab);  // its DNS boxes are empty
  w->Fake.BtnAdd.UserClick();
  EXPECT_THAT(w->List(), ElementsAre("office", "lab"));
  EXPECT_TRUE(FileExists());

  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "lab"));
  again->Fake.EditDNS1.UserType("left over");
  again->Fake.EditName.UserPick(1);
  EXPECT_EQ(again->Fake.ShownProfile(), Lab);
}

TEST_F(FormMainTest, SavingAnExistingNameUpdatesItInPlace) {
  WriteProfiles({Office, Home});
  auto w = Start();
  w->Fake.EditName.UserPick(1);
  w->Fake.EditAddress.UserType("192.168.1.99");
  w->Fake.BoxMyNetwork.SetText("Ethernet 2");
  std::filesystem::remove("ZeVA.dat");
  w->Fake.BtnAdd.UserClick();
  EXPECT_THAT(w->List(), ElementsAre("office", "home"));
  EXPECT_TRUE(FileExists());

  Profile changed = Home;
  changed.Address = "192.168.1.99";
  changed.Connection = "Ethernet 2";
  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "home"));
  again->Fake.EditName.UserPick(1);
  EXPECT_EQ(again->Fake.ShownProfile(), changed);
}

TEST_F(FormMainTest, SavingWithAnEmptyNameDoesNothing) {
  auto w = Start();
  Profile nameless = Office;
  nameless.Name = "";
  w->Fake.TypeProfile(nameless);
  w->Fake.Log.Clear();
  w->Fake.BtnAdd.UserClick();
  EXPECT_THAT(w->List(), IsEmpty());
  EXPECT_FALSE(FileExists());
  EXPECT_THAT(w->Fake.Log.Entries(), IsEmpty());
}

TEST_F(FormMainTest, DeletingAPickedProfileRemovesRecordAndEntryAndEmptiesTheFiveBoxes) {
  WriteProfiles({Office, Home, Lab});
  auto w = Start();
  w->Fake.EditName.UserPick(1);
  std::filesystem::remove("ZeVA.dat");
  w->Fake.BtnDelete.UserClick();
  EXPECT_THAT(w->List(), ElementsAre("office", "lab"));
  EXPECT_TRUE(FileExists());
  EXPECT_EQ(w->Fake.ShownProfile(), (Profile{Home.Connection, "home", "", "", "", "", ""}));

  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "lab"));
}

TEST_F(FormMainTest, DeletingATypedStoredNameKeepsItsListEntry) {
  WriteProfiles({Office, Home});
  auto w = Start();
  w->Fake.EditName.UserType("home");
  ASSERT_EQ(w->Fake.EditName.ItemIndex(), -1);
  std::filesystem::remove("ZeVA.dat");
  w->Fake.BtnDelete.UserClick();
  EXPECT_THAT(w->List(), ElementsAre("office", "home"));
  EXPECT_TRUE(FileExists());
  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office"));

  // Saving the name again appends a second equal entry.
  w->Fake.TypeProfile(Home);
  w->Fake.BtnAdd.UserClick();
  EXPECT_THAT(w->List(), ElementsAre("office", "home", "home"));
}

TEST_F(FormMainTest, DeletingAnUnknownNameOnlyEmptiesTheBoxes) {
  WriteProfiles({Office});
  auto w = Start();
  Profile unknown = Home;
  unknown.Name = "nowhere";
  w->Fake.TypeProfile(unknown);
  std::filesystem::remove("ZeVA.dat");
  w->Fake.BtnDelete.UserClick();
  EXPECT_FALSE(FileExists());
  EXPECT_THAT(w->List(), ElementsAre("office"));
  EXPECT_EQ(w->Fake.ShownProfile(), (Profile{Home.Connection, "nowhere", "", "", "", "", ""}));
  EXPECT_THAT(w->ErrorBoxes(), IsEmpty());
}

TEST_F(FormMainTest, EditingTheConnectionBoxBringsTheStoredProfileBack) {
  WriteProfiles({Office});
  auto w = Start();
  w->Fake.EditAddress.UserType("1.2.3.4");
  w->Fake.BoxMyNetwork.UserType("Office");
  EXPECT_EQ(w->Fake.ShownProfile(), Office);

  w->Fake.EditName.UserType("not stored");
  w->Fake.EditAddress.UserType("1.2.3.4");
  w->Fake.BoxMyNetwork.UserType("Other");
  EXPECT_EQ(w->Fake.BoxMyNetwork.Text(), "Other");
  EXPECT_EQ(w->Fake.EditAddress.Text(), "1.2.3.4");
}

TEST_F(FormMainTest, ProfileShowsInDisabledBoxesToo) {
  WriteProfiles({Office});
  auto w = Start();
  w->Fake.ChkAutoIP.UserClick();
  w->Fake.ChkAutoDNS.UserClick();
  w->Fake.EditName.UserType("");
  w->Fake.EditName.UserPick(0);
  EXPECT_EQ(w->Fake.ShownProfile(), Office);
  EXPECT_TRUE(w->Fake.ChkAutoIP.Checked());
}

TEST_F(FormMainTest, CheckBoxesEnableTheirOwnBoxesOnly) {
  auto w = Start();
  auto& f = w->Fake;
  const auto states = [&f] {
    return std::vector<bool>{f.EditAddress.Enabled(), f.EditMask.Enabled(), f.EditGateway.Enabled(),
                             f.EditDNS1.Enabled(), f.EditDNS2.Enabled()};
  };
  f.EditDNS1.UserType("kept");
  f.ChkAutoDNS.UserClick();
  EXPECT_EQ(states(), (std::vector<bool>{true, true, true, false, false}));
  f.ChkAutoIP.UserClick();
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false, false, false}));
  f.ChkAutoDNS.UserClick();
  EXPECT_EQ(states(), (std::vector<bool>{false, false, false, true, true}));
  f.ChkAutoIP.UserClick();
  EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true, true}));
  EXPECT_EQ(f.EditDNS1.Text(), "kept");
}

TEST_F(FormMainTest, CopyrightLineOpensTheWebAddress) {
  auto w = Start();
  w->Fake.Label8.UserClick();
  EXPECT_THAT(w->Fake.ShellOpened, ElementsAre(WebAddress()));
  EXPECT_EQ(WebAddress().find("://"), std::string::npos);
}

TEST_F(FormMainTest, AFailedSaveShowsTheErrorAndLeavesTheListAsTheFileHoldsIt) {
  WriteProfiles({Office});
  auto w = Start();
  // Another program adds a profile, then the file can no longer be written
  // (no write bits: refused even for the superuser).
  WriteProfiles({Office, Lab});
  std::filesystem::permissions("ZeVA.dat", std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
  w->Fake.TypeProfile(Home);
  w->Fake.BtnAdd.UserClick();
  EXPECT_EQ(w->ErrorBoxes().size(), 1u);
  EXPECT_THAT(w->List(), ElementsAre("office", "lab"));
  EXPECT_FALSE(w->Form.TblVuData->FindByValue(FieldPName.Name, TFieldValue("home")));

  // A failed delete keeps the profile, in the table and in the list.
  w->Fake.EditName.UserPick(0);
  w->Fake.BtnDelete.UserClick();
  EXPECT_EQ(w->ErrorBoxes().size(), 2u);
  EXPECT_THAT(w->List(), ElementsAre("office", "lab"));
  EXPECT_TRUE(w->Form.TblVuData->FindByValue(FieldPName.Name, TFieldValue("office")));

  // A folder of that name: there is no file to go back to, so the table and
  // the list go back to what they held.
  std::filesystem::permissions("ZeVA.dat", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
  std::filesystem::remove("ZeVA.dat");
  std::filesystem::create_directory("ZeVA.dat");
  w->Fake.TypeProfile(Home);
  w->Fake.BtnAdd.UserClick();
  EXPECT_EQ(w->ErrorBoxes().size(), 3u);
  EXPECT_THAT(w->List(), ElementsAre("office", "lab"));

  // The next save that can write stores the table with its one change.
  std::filesystem::remove("ZeVA.dat");
  w->Fake.BtnAdd.UserClick();
  auto again = Start();
  EXPECT_THAT(again->List(), ElementsAre("office", "lab", "home"));
}

TEST_F(FormMainTest, AFieldWithoutValueEndsTheShowAtThatField) {
  auto w = Start();
  w->Form.TblVuData->AddRecordValues({TFieldValue("Net"), TFieldValue("odd"),
                                      TFieldValue("10.1.1.1"), TFieldValue::Null(),
                                      TFieldValue("10.1.1.254"), TFieldValue(""), TFieldValue("")});
  w->Fake.EditMask.UserType("old mask");
  w->Fake.EditGateway.UserType("old gateway");
  w->Fake.EditName.UserType("odd");
  EXPECT_EQ(w->Fake.BoxMyNetwork.Text(), "Net");
  EXPECT_EQ(w->Fake.EditAddress.Text(), "10.1.1.1");
  EXPECT_EQ(w->Fake.EditMask.Text(), "old mask");
  EXPECT_EQ(w->Fake.EditGateway.Text(), "old gateway");
  EXPECT_THAT(w->ErrorBoxes(),
              ElementsAre("Could not convert variant of type (Null) into type (String)."));
}

}  // namespace
}  // namespace zandel
