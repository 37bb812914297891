// Under a Korean locale glibc describes errors in UTF-8 Korean and the
// current folder's name comes from the disk in UTF-8; the error box shows the
// core's text in code page 949, so both must arrive converted to it. The
// locale is compiled for the test into a folder of its own (LOCPATH), and
// the test runs itself again in a child that starts under it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/codepage.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

namespace fs = std::filesystem;

constexpr const char* ChildFolder = "ZANDEL_KOREAN_TEST_FOLDER";

int RunWaiting(const std::vector<std::string>& Arguments,
               const std::vector<std::string>& Environment) {
  const pid_t child = fork();
  if (child == 0) {
    for (const std::string& setting : Environment) {
      putenv(const_cast<char*>(setting.c_str()));
    }
    std::vector<char*> argv;
    argv.reserve(Arguments.size() + 1);
    for (const std::string& argument : Arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KoreanErrorText, TheFileErrorIsInCodePage949) {
  if (const char* folder = std::getenv(ChildFolder)) {
    // The child: the program starts as Zandel does, in the user's locale.
    std::setlocale(LC_ALL, "");
    ASSERT_EQ(platform::AnsiCodePage(), 949);
    fs::current_path(folder);
    TMemTable table{"TblVuData"};
    DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    TBinaryStreamFormat format;
    std::string message;
    try {
      LoadTableFile(table, "ZeVA.dat", &format);
    } catch (const std::exception& error) {
      message = error.what();
    }
    const std::string expected = "Cannot open file \"" +
                                 platform::Utf16ToAnsi(fs::path(folder).u16string()) +
                                 "/ZeVA.dat\". " + platform::Utf16ToAnsi(u"디렉터리입니다");
    EXPECT_EQ(message, expected);
    EXPECT_EQ(platform::AnsiToUtf16(message).find(u'?'), std::u16string::npos);
    return;
  }
  const fs::path scratch =
      fs::temp_directory_path() / ("zandel-ko-" + std::to_string(std::random_device{}()));
  const fs::path locales = scratch / "locales";
  fs::create_directories(locales);
  if (RunWaiting({"localedef", "-i", "ko_KR", "-f", "UTF-8", (locales / "ko_KR.UTF-8").string()},
                 {}) != 0) {
    fs::remove_all(scratch);
    GTEST_SKIP() << "localedef cannot compile ko_KR.UTF-8 here";
  }
  // A Korean folder holding a folder named like the profile file.
  const fs::path folder = scratch / fs::path(u"한글폴더");
  fs::create_directories(folder / "ZeVA.dat");
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(RunWaiting({self, "--gtest_filter=KoreanErrorText.*"},
                       {"LOCPATH=" + locales.string(), "LC_ALL=ko_KR.UTF-8", "LANG=ko_KR.UTF-8",
                        "LANGUAGE=ko", std::string(ChildFolder) + "=" + folder.string()}),
            0);
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace zandel
