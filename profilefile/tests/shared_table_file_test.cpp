// Several programs keeping one profile file: each stands for one here, with a
// table and a shared file of its own, as two processes would have.

#include "profilefile/shared_table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_lock.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/stream_errors.h"
#include "profilefile/table_file.h"
#include "profilefile/tests/profile_file_fixtures.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"
#include "tests/support/scratch_folder.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One program: its table, its format and its view of the file.
struct TProgram {
  explicit TProgram(const std::string& Path, std::chrono::milliseconds Wait = 10s)
      : File(Path, Wait) {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
    File.Load(Table, &Format);
  }
  TSharedTableFile::TOutcome Save(const std::string& Name, const std::string& Address) {
    return File.Change(Table, &Format, [&] {
      if (Table.FindByValue(FieldPName.Name, TFieldValue(Name))) {
        Table.StartEdit();
        Table.WriteFieldValue(FieldAddress.Name, TFieldValue(Address));
        Table.PostRecord();
      } else {
        testing::AddProfile(Table, Name, Address);
      }
      return true;
    });
  }
  TSharedTableFile::TOutcome Delete(const std::string& Name) {
    return File.Change(Table, &Format, [&] {
      if (!Table.FindByValue(FieldPName.Name, TFieldValue(Name))) {
        return false;
      }
      Table.DeleteCurrent();
      return true;
    });
  }

  TMemTable Table{"TblVuData"};
  TBinaryStreamFormat Format;
  TSharedTableFile File;
};

// What the file holds now, as a fresh program loads it.
std::vector<std::string> StoredNames(const std::string& Path) {
  TProgram reader(Path);
  return testing::RowNames(reader.Table);
}

std::string StoredAddress(const std::string& Path, const std::string& Name) {
  TProgram reader(Path);
  if (!reader.Table.FindByValue(FieldPName.Name, TFieldValue(Name))) {
    return "(none)";
  }
  return reader.Table.ReadFieldValue(FieldAddress.Name).AsString();
}

// "wW-S": the profile that writer W saves at its save S.
std::string WriterProfile(int Writer, int Save) {
  std::string name = "w";
  name += std::to_string(Writer);
  name += '-';
  name += std::to_string(Save);
  return name;
}

class SharedTableFileTest : public ::testing::Test {
 public:
  zandel::testing::ScratchFolder Scratch;
  const std::string Path = Scratch.File("ZeVA.dat");
};

TEST_F(SharedTableFileTest, AProgramAloneWritesAsASaveDoes) {
  TProgram alone(Path);
  EXPECT_TRUE(alone.Save("office", "10.0.0.1").Written);
  const TSharedTableFile::TOutcome again = alone.Save("home", "10.0.0.2");
  EXPECT_TRUE(again.Written);
  EXPECT_FALSE(again.Reloaded);

  TMemTable same("TblVuData");
  DefineProfileFields(same.FieldDefs);
  same.OpenTable();
  testing::AddProfile(same, "office", "10.0.0.1");
  testing::AddProfile(same, "home", "10.0.0.2");
  TBinaryStreamFormat format;
  TMemoryStream expected;
  SaveTableToStream(same, expected, &format);
  std::ifstream in(Path, std::ios::binary);
  const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(written, expected.Bytes());
  EXPECT_EQ(zandel::testing::EntryNames(Scratch.Path()),
            (std::set<std::string>{"ZeVA.dat", "ZeVA.dat.lock"}));
}

TEST_F(SharedTableFileTest, ASaveKeepsWhatAnotherProgramSavedMeanwhile) {
  TProgram window(Path);
  TProgram cli(Path);
  cli.Save("from cli", "10.0.0.1");
  const TSharedTableFile::TOutcome outcome = window.Save("from window", "10.0.0.2");
  EXPECT_TRUE(outcome.Reloaded);
  EXPECT_EQ(testing::RowNames(window.Table), (std::vector<std::string>{"from cli", "from window"}));
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"from cli", "from window"}));

  // The other way round, with each program's table stale once more.
  EXPECT_TRUE(cli.Save("from cli", "10.0.0.9").Reloaded);
  EXPECT_EQ(StoredAddress(Path, "from cli"), "10.0.0.9");
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"from cli", "from window"}));
}

// A program that writes the file in place, without the lock and keeping its
// size, is seen all the same; the same bytes written again lose nothing.
TEST_F(SharedTableFileTest, AFileRewrittenInPlaceIsTakenFirst) {
  TProgram window(Path);
  window.Save("office", "10.0.0.1");
  const std::string other = Scratch.File("other.dat");
  TProgram elsewhere(other);
  elsewhere.Save("office", "10.0.0.2");
  const auto copyInPlace = [&](const std::string& From) {
    std::ifstream in(From, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(Path, std::ios::binary | std::ios::in) << bytes;
  };
  copyInPlace(other);
  ASSERT_EQ(fs::file_size(Path), fs::file_size(other));
  EXPECT_TRUE(window.Save("home", "10.0.0.3").Reloaded);
  EXPECT_EQ(StoredAddress(Path, "office"), "10.0.0.2");

  const std::string same = Scratch.File("same.dat");
  fs::copy_file(Path, same);
  copyInPlace(same);
  window.Save("home", "10.0.0.4");
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"office", "home"}));
  EXPECT_EQ(StoredAddress(Path, "home"), "10.0.0.4");
}

TEST_F(SharedTableFileTest, TheLaterActionOnOneProfileWins) {
  TProgram seed(Path);
  seed.Save("office", "10.0.0.1");
  seed.Save("home", "10.0.0.2");
  TProgram first(Path);
  TProgram second(Path);

  // A delete of a profile another program changed meanwhile deletes it, and
  // keeps the other program's save of another profile.
  second.Save("office", "10.0.0.7");
  second.Save("lab", "10.0.0.3");
  EXPECT_TRUE(first.Delete("office").Written);
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"home", "lab"}));

  // A save after another program's delete brings the profile back.
  second.Save("office", "10.0.0.8");
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"home", "lab", "office"}));
  EXPECT_EQ(StoredAddress(Path, "office"), "10.0.0.8");

  // A delete of what another program deleted already writes nothing, but the
  // table takes the file.
  second.Delete("home");
  const TSharedTableFile::TOutcome gone = first.Delete("home");
  EXPECT_TRUE(gone.Reloaded);
  EXPECT_FALSE(gone.Written);
  EXPECT_EQ(testing::RowNames(first.Table), (std::vector<std::string>{"lab", "office"}));
}

TEST_F(SharedTableFileTest, AFailedSaveLeavesTheTableAsTheFileHoldsIt) {
  TProgram window(Path);
  window.Save("office", "10.0.0.1");
  TProgram other(Path);
  other.Save("home", "10.0.0.2");
  // No write bits: refused even for the superuser.
  fs::permissions(Path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_THROW(window.Save("lab", "10.0.0.3"), EFCreateError);
  EXPECT_EQ(testing::RowNames(window.Table), (std::vector<std::string>{"office", "home"}));
  EXPECT_THROW(window.Save("office", "10.0.0.4"), EFCreateError);
  window.Table.FindByValue(FieldPName.Name, TFieldValue("office"));
  EXPECT_EQ(window.Table.ReadFieldValue(FieldAddress.Name).AsString(), "10.0.0.1");

  // A file that cannot be read (a folder of that name): the table goes back
  // to what it held.
  TProgram fresh((Scratch.Path() / "new.dat").string());
  fresh.Save("office", "10.0.0.1");
  fs::remove(Scratch.Path() / "new.dat");
  fs::create_directory(Scratch.Path() / "new.dat");
  EXPECT_THROW(fresh.Save("lab", "10.0.0.3"), EFCreateError);
  EXPECT_EQ(testing::RowNames(fresh.Table), (std::vector<std::string>{"office"}));
}

TEST_F(SharedTableFileTest, AMissingFileIsWrittenFromTheTable) {
  TProgram window(Path);
  window.Save("office", "10.0.0.1");
  fs::remove(Path);
  const TSharedTableFile::TOutcome outcome = window.Save("home", "10.0.0.2");
  EXPECT_FALSE(outcome.Reloaded);
  EXPECT_EQ(StoredNames(Path), (std::vector<std::string>{"office", "home"}));
}

TEST_F(SharedTableFileTest, TheLockIsWaitedForWithinBounds) {
  TProgram window(Path, 200ms);
  {
    // Another program holds the lock for a moment: the save waits for it.
    auto holder = std::make_unique<platform::FileLock>(Path + ".lock", 0ms);
    std::thread release([&holder] {
      std::this_thread::sleep_for(50ms);
      holder.reset();
    });
    EXPECT_TRUE(window.Save("office", "10.0.0.1").Written);
    release.join();
  }
  const platform::FileLock holder(Path + ".lock", 0ms);
  try {
    window.Save("home", "10.0.0.2");
    ADD_FAILURE() << "saved while another program held the lock";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file \"" + platform::FullFilePath(Path) +
                                         "\". Another program kept the profile file locked for "
                                         "200 milliseconds");
  }
  EXPECT_EQ(testing::RowNames(window.Table), (std::vector<std::string>{"office"}));
}

TEST_F(SharedTableFileTest, ManyWritersAtOnceLoseNothing) {
  constexpr int Writers = 6;
  constexpr int SavesEach = 15;
  std::vector<std::thread> writers;
  writers.reserve(Writers);
  for (int w = 0; w < Writers; ++w) {
    writers.emplace_back([this, w] {
      TProgram program(Path);
      for (int s = 0; s < SavesEach; ++s) {
        program.Save(WriterProfile(w, s), "10.0.0.1");
        if (s % 5 == 4) {
          program.Delete(WriterProfile(w, s - 1));
        }
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }
  std::vector<std::string> names = StoredNames(Path);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected;
  for (int w = 0; w < Writers; ++w) {
    for (int s = 0; s < SavesEach; ++s) {
      if (s % 5 != 3) {
        expected.push_back(WriterProfile(w, s));
      }
    }
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace zandel
