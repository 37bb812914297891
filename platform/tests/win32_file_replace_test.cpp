// Replacing a file on Windows: the old file's attributes carried over, what
// killed saves left removed, another program's hold on the file waited for,
// and folders the ANSI code page cannot name.

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "platform/codepage.h"
#include "platform/file_replace.h"
#include "platform/tests/file_test_fixture.h"

namespace zandel::platform {
namespace {

using zandel::testing::EntryNames;

// Windows process ids are multiples of four: no process has this one.
constexpr const char* DeadPid = "4294967293";

class Win32FileReplaceTest : public testing::FileTestFixture {
 public:
  void SetUp() override {
    FileTestFixture::SetUp();
    Path = (Dir / "ZeVA.dat").string();
  }
  void TearDown() override {
    SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_NORMAL);
    FileTestFixture::TearDown();
  }

  std::string Path;
};

TEST_F(Win32FileReplaceTest, KeepsTheOldFilesAttributes) {
  Put(Path, "old");
  ASSERT_TRUE(SetFileAttributesA(Path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  Save(Path, "new");
  const DWORD attributes = GetFileAttributesA(Path.c_str());
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_ARCHIVE, 0u);
  EXPECT_EQ(Get(Path), "new");
}

TEST_F(Win32FileReplaceTest, RemovesOnlyWhatEndedProcessesLeft) {
  Put(Path, "old");
  const std::string ours = "ZeVA.dat.~" + std::to_string(GetCurrentProcessId()) + "-999.tmp";
  const std::set<std::string> kept{
      "ZeVA.dat",
      ours,  // a save of this process still writes it
      std::string("other.dat.~") + DeadPid + "-0.tmp",
      std::string("ZeVA.dat.~") + DeadPid + "-x.tmp",
      "ZeVA.dat.bak",
  };
  for (const std::string& name : kept) {
    if (name != "ZeVA.dat") {
      Put(Dir / name, "litter");
    }
  }
  Put(Dir / (std::string("ZeVA.dat.~") + DeadPid + "-0.tmp"), "left by a killed save");
  Put(Dir / (std::string("ZeVA.dat.~") + DeadPid + "-12.tmp"), "and another");
  Save(Path, "new");
  EXPECT_EQ(EntryNames(Dir), kept);
}

using namespace std::chrono_literals;

// Another program's handle on the file, shared as it says, closed when the
// object goes or after a while.
class THolder {
 public:
  THolder(const std::string& Path, DWORD Share)
      : FHandle(CreateFileA(Path.c_str(), GENERIC_READ, Share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  THolder(const THolder&) = delete;
  THolder& operator=(const THolder&) = delete;
  ~THolder() {
    if (FLetGo.joinable()) {
      FLetGo.join();
    }
    Close();
  }
  bool Holds() const { return FHandle != INVALID_HANDLE_VALUE; }
  void CloseAfter(std::chrono::milliseconds Delay) {
    FLetGo = std::thread([this, Delay] {
      std::this_thread::sleep_for(Delay);
      Close();
    });
  }

 private:
  void Close() {
    if (FHandle != INVALID_HANDLE_VALUE) {
      CloseHandle(FHandle);
      FHandle = INVALID_HANDLE_VALUE;
    }
  }
  HANDLE FHandle;
  std::thread FLetGo;
};

// A reader that shares no deletion (most do not) is waited for while it
// lets go within two seconds, and makes the save fail, the old file kept,
// when it does not. (Windows lets a reader that shares deletion stay open
// through the save; Wine refuses any rename over an open file.)
TEST_F(Win32FileReplaceTest, WaitsForAnotherProgramsHoldOnTheFile) {
  Put(Path, "new");
  {
    THolder reader(Path, FILE_SHARE_READ);
    ASSERT_TRUE(reader.Holds());
    reader.CloseAfter(600ms);
    const auto start = std::chrono::steady_clock::now();
    Save(Path, "newer");
    EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
  }
  EXPECT_EQ(Get(Path), "newer");

  {
    THolder stubborn(Path, FILE_SHARE_READ);
    ASSERT_TRUE(stubborn.Holds());
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    bool failed = false;
    try {
      FileReplacement file(Path);
      file.Write("lost", 4);
      failed = file.Commit(error) != FileReplacement::CommitResult::Done;
    } catch (const FileError& e) {
      failed = true;
      error = e.what();
    }
    EXPECT_TRUE(failed);
    EXPECT_FALSE(error.empty());
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 1500ms);
    EXPECT_LT(waited, 10s);
  }
  EXPECT_EQ(Get(Path), "newer");
  EXPECT_EQ(zandel::testing::EntryNames(Dir), (std::set<std::string>{"ZeVA.dat"}));
}

// A folder named in Hangul on a system whose code page has no Hangul (or
// with it): the file is loaded and saved there, and the path the system
// reports in messages names that very folder. (A link there is followed
// through the wide functions too; Wine does not resolve links by handle, so
// only Windows shows it.)
TEST_F(Win32FileReplaceTest, WorksInAFolderTheCodePageCannotName) {
  const std::wstring folder = Dir.wstring() + L"\\\uAE40\uCCA0\uC218";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  wchar_t previous[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  struct TBack {
    const wchar_t* Previous;
    ~TBack() { SetCurrentDirectoryW(Previous); }
  } back{previous};

  Put(folder + L"\\ZeVA.dat", "old");
  Save("ZeVA.dat", "new");
  EXPECT_EQ(Get(folder + L"\\ZeVA.dat"), "new");

  // The reported path, read back through the system, is the folder's own.
  const std::string full = FullFilePath("ZeVA.dat");
  EXPECT_EQ(full.find('?'), std::string::npos) << full;
  const std::u16string wide = AnsiToUtf16(full);
  wchar_t longForm[MAX_PATH];
  ASSERT_NE(GetLongPathNameW(std::wstring(wide.begin(), wide.end()).c_str(), longForm, MAX_PATH),
            0u)
      << full;
  EXPECT_EQ(std::wstring(longForm), folder + L"\\ZeVA.dat");
  {
    InputFile file(full);
    char bytes[3];
    EXPECT_EQ(file.Read(bytes, 3), 3u);
    EXPECT_EQ(std::string(bytes, 3), "new");
  }

  // The same for a path a console program's argument brings.
  const std::u16string argument(folder.begin(), folder.end());
  const std::optional<std::string> ansi = AnsiFilePath(argument + u"\\ZeVA.dat");
  ASSERT_TRUE(ansi);
  EXPECT_EQ(ansi->find('?'), std::string::npos) << *ansi;
  InputFile fromArgument(*ansi);
  EXPECT_EQ(fromArgument.Size(), 3);
}

}  // namespace
}  // namespace zandel::platform
