#include "platform/process.h"

#include <windows.h>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/process_common.h"
#include "platform/win32/program_file.h"
#include "platform/win32/system_answer.h"
#include "platform/win32/system_error.h"

namespace zandel::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Owns one Win32 handle; copying is deleted because two owners would close the same handle twice.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE Value) : FValue(Value) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Reset(); }
  HANDLE Get() const { return FValue; }
  HANDLE* Out() {
    Reset();
    return &FValue;
  }
  void Reset(HANDLE Value = nullptr) {
    // CreateFileA reports failure as INVALID_HANDLE_VALUE, while an empty Handle holds null;
    // neither may go to CloseHandle.
    if (FValue != nullptr && FValue != INVALID_HANDLE_VALUE) {
      CloseHandle(FValue);
    }
    FValue = Value;
  }

 private:
  HANDLE FValue = nullptr;
};

ProcessResult LastErrorNotStarted() {
  return NotStarted(WindowsErrorText(GetLastError()));
}

void ReadAvailable(HANDLE Pipe, std::string& Output) {
  char buffer[4096];
  while (true) {
    DWORD waiting = 0;
    // ReadFile would block on an empty pipe, so it asks only for bytes the peek has seen: 10000
    // waiting bytes take reads of 4096, 4096 and 1808.
    if (!PeekNamedPipe(Pipe, nullptr, 0, nullptr, &waiting, nullptr) || waiting == 0) {
      return;
    }
    DWORD got = 0;
    if (!ReadFile(Pipe, buffer, std::min<DWORD>(waiting, sizeof buffer), &got, nullptr) ||
        got == 0) {
      return;
    }
    AppendCaptured(Output, buffer, got);
  }
}

// Waits for the started program, draining its pipe meanwhile so that it never
// blocks on a full pipe, and answering the system for the thread's windows;
// once the program has ended only what is already in the pipe is read, since
// a program it started may hold the pipe.
ProcessResult Supervise(HANDLE Process, HANDLE ReadEnd, std::chrono::milliseconds TimeLimit) {
  ProcessResult result;
  const Clock::time_point deadline = Clock::now() + TimeLimit;
  bool ended = false;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const DWORD wait = static_cast<DWORD>(std::clamp<long long>(left, 0, 10));
    const DWORD state = MsgWaitForMultipleObjects(1, &Process, FALSE, wait, SystemAnswerWakeMask);
    AnswerTheSystem();
    ReadAvailable(ReadEnd, result.Output);
    if (state == WAIT_OBJECT_0) {
      ended = true;
      break;
    }
    if (state == WAIT_FAILED || left <= 0) {
      break;
    }
  }
  if (!ended) {
    TerminateProcess(Process, 1);
    WaitForSingleObject(Process, 5000);
    ReadAvailable(ReadEnd, result.Output);
    result.Outcome = ProcessOutcome::TimedOut;
    return result;
  }
  DWORD code = 0;
  GetExitCodeProcess(Process, &code);
  result.Outcome = ProcessOutcome::Exited;
  result.ExitCode = static_cast<int>(code);
  return result;
}

// Starts Program (a command line's first word) from the file ProgramFile
// names, with the command line CmdLine as it is, without a console window of
// its own, and waits for it, doing the caller's work meanwhile.
ProcessResult Launch(std::string_view Program, std::string_view CmdLine, int ShowCmd,
                     std::chrono::milliseconds TimeLimit, const WhileRunning& Meanwhile) {
  const std::wstring application = ProgramFile(Program);
  if (application.empty()) {
    return NotStarted(WindowsErrorText(ERROR_PATH_NOT_FOUND));
  }
  const std::u16string line16 = AnsiToUtf16(CmdLine);
  // CreateProcessW may write into the line.
  std::vector<wchar_t> line(line16.begin(), line16.end());
  line.push_back(L'\0');

  SECURITY_ATTRIBUTES inheritable{};
  inheritable.nLength = sizeof inheritable;
  inheritable.bInheritHandle = TRUE;
  Handle readEnd;
  Handle writeEnd;
  if (!CreatePipe(readEnd.Out(), writeEnd.Out(), &inheritable, 1 << 16)) {
    return LastErrorNotStarted();
  }
  // Only the child's ends are inherited.
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
  Handle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = static_cast<WORD>(ShowCmd);
  startup.hStdInput = input.Get();
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = writeEnd.Get();
  PROCESS_INFORMATION info{};
  // A console program gets no console window at all, not even a hidden one.
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                      NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &info)) {
    return LastErrorNotStarted();
  }
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  writeEnd.Reset();
  input.Reset();
  const std::exception_ptr failed = RunMeanwhile(Meanwhile);
  ProcessResult result = Supervise(process.Get(), readEnd.Get(), TimeLimit);
  if (failed) {
    std::rethrow_exception(failed);
  }
  return result;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& Args, std::chrono::milliseconds TimeLimit,
                         const WhileRunning& Meanwhile) {
  if (std::optional<ProcessResult> refusal = RefuseArguments(Args)) {
    return *refusal;
  }
  return Launch(Args[0], JoinCommandLine(Args), HiddenWindow, TimeLimit, Meanwhile);
}

ProcessResult RunCommandLine(std::string_view CmdLine, int ShowCmd,
                             std::chrono::milliseconds TimeLimit, const WhileRunning& Meanwhile) {
  const CheckedCommandLine line = CheckCommandLine(CmdLine);
  if (line.Refusal) {
    return *line.Refusal;
  }
  return Launch(line.Args[0], CmdLine, ShowCmd, TimeLimit, Meanwhile);
}

}  // namespace zandel::platform
