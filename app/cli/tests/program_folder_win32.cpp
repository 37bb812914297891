#include <windows.h>

#include "app/cli/tests/program_folder.h"
#include "platform/codepage.h"
#include "platform/command_line.h"

namespace zandel::testing {

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

// The process layer takes ANSI text, which on an English system holds no
// Hangul: the line goes to CreateProcessW from UTF-8, and the output to a
// file, read when the program has ended and gone with the last handle.
platform::ProcessResult RunWithUtf8Arguments(const std::vector<std::string>& Arguments) {
  const std::u16string line16 = platform::ToUtf16(
      platform::JoinCommandLine(Arguments, platform::Utf8CodePage), platform::Utf8CodePage);
  std::wstring line(line16.begin(), line16.end());
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() /
      ("zandel-test-output-" + std::to_string(GetCurrentProcessId()) + ".txt");
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE file = CreateFileW(output.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                            CREATE_ALWAYS, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  platform::ProcessResult result;
  if (file == INVALID_HANDLE_VALUE) {
    result.Reason = "no output file";
    return result;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = file;
  startup.hStdError = file;
  PROCESS_INFORMATION info{};
  const bool started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info) != 0;
  if (!started) {
    CloseHandle(file);
    result.Reason = "not started";
    return result;
  }
  DWORD code = 0;
  if (WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0 &&
      GetExitCodeProcess(info.hProcess, &code) != 0) {
    result.Outcome = platform::ProcessOutcome::Exited;
    result.ExitCode = static_cast<int>(code);
  } else {
    TerminateProcess(info.hProcess, 1);
    result.Outcome = platform::ProcessOutcome::TimedOut;
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
    result.Output.append(buffer, got);
  }
  CloseHandle(file);
  return result;
}

}  // namespace zandel::testing
