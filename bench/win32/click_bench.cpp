// zandel.exe's Get Current set and Apply under Wine, as the user pays for
// them, in the real window with the real services: the stand-ins for ipconfig
// and netsh (bench/win32-clicks puts them beside this program, and this
// program, built with the test switch, takes them from there) print a
// report and log what they were started with.
//  - Get Current set: from the click to the boxes' new texts painted (the
//    boxes are emptied before each click, out of the time, so that every
//    click sets and paints them), against the stand-in ipconfig started bare
//    the same way (CreateProcess, its output read from a pipe to the end, a
//    wait). Target: at most 1.1 times.
//  - Apply: from the click to the message box that reports the outcome shown
//    and painted (its dialog loop idle), less the programs the sequence ran,
//    each started bare in the same round; that window's own time against one
//    bare start of the stand-in of the same round. Target: at most 0.2
//    times.
// Prints its rows for scripts/bench.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/form/form_services.h"
#include "app/operations/apply_sequence.h"
#include "app/operations/elevated_apply.h"
#include "app/win32/control_ids.h"
#include "app/win32/main_window.h"
#include "app/win32/win32_api.h"
#include "app/win32/win32_controls.h"
#include "app/win32/win32_text.h"
#include "bench/bench_report.h"
#include "platform/command_line.h"

namespace zandel::bench {
namespace {

std::wstring OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder = path;
  return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::string ReadAll(const std::wstring& Path) {
  std::ifstream in(std::filesystem::path(Path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The command lines a stand-in's log holds, one a line.
std::vector<std::string> LoggedLines(const std::wstring& Log) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(Log));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

class THandle {
 public:
  explicit THandle(HANDLE Value = nullptr) : FValue(Value) {}
  THandle(const THandle&) = delete;
  THandle& operator=(const THandle&) = delete;
  ~THandle() {
    if (FValue != nullptr && FValue != INVALID_HANDLE_VALUE) {
      CloseHandle(FValue);
    }
  }
  HANDLE Get() const { return FValue; }
  HANDLE* Out() { return &FValue; }

 private:
  HANDLE FValue;
};

// The least a Windows program does to run Program with the command line
// CmdLine and take its output: a pipe, CreateProcess, a wait for the program
// to end, then what it left in the pipe (the stand-in's report is far below
// the pipe's size, so it never waits on a full pipe). Reading to the pipe's
// end instead would also wait for Wine to close the ended program's handles,
// which the program's own runner does not.
void BareStart(const std::wstring& Program, const std::string& CmdLine) {
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  THandle readEnd;
  THandle writeEnd;
  if (!CreatePipe(readEnd.Out(), writeEnd.Out(), &inheritable, 1 << 16)) {
    throw std::runtime_error("no pipe");
  }
  SetHandleInformation(readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
  THandle input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.Get();
  startup.hStdOutput = writeEnd.Get();
  startup.hStdError = writeEnd.Get();
  std::wstring line = win32::FromAnsi(CmdLine);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(Program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &info)) {
    throw std::runtime_error("cannot start " + win32::ToAnsi(Program));
  }
  THandle process(info.hProcess);
  THandle thread(info.hThread);
  CloseHandle(*writeEnd.Out());
  *writeEnd.Out() = nullptr;
  WaitForSingleObject(process.Get(), INFINITE);
  char buffer[16384];
  DWORD waiting = 0;
  DWORD got = 0;
  while (PeekNamedPipe(readEnd.Get(), nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
         ReadFile(readEnd.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
  }
}

void Pump(win32::TMainWindow& Window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    Window.Dispatch(message);
  }
  GdiFlush();
}

HWND Control(win32::TMainWindow& Window, std::string_view Name) {
  HWND control = win32::FindControl(Window.Handle(), Name);
  if (control == nullptr) {
    throw std::logic_error("no control " + std::string(Name));
  }
  return control;
}

void MeasureGetIP(win32::TMainWindow& Window, const std::wstring& Folder, TRow& Row) {
  TFormMain& form = Window.Form();
  HWND button = Control(Window, "BtnReadCurIP");
  const std::wstring ipconfig = Folder + L"\\ipconfig.exe";
  const auto click = [&] {
    for (TEdit* box :
         {form.EditAddress, form.EditMask, form.EditGateway, form.EditDNS1, form.EditDNS2}) {
      box->SetText("");
    }
    Pump(Window);
    const TClock::time_point start = TClock::now();
    SendMessageW(button, BM_CLICK, 0, 0);
    // Painting comes last in the queue: once it is empty, all is painted.
    Pump(Window);
    return SecondsSince(start);
  };
  const auto bare = [&] { return Seconds([&] { BareStart(ipconfig, "ipconfig /all"); }); };
  const std::size_t runs = LoggedLines(Folder + L"\\ipconfig.log").size();
  for (int i = 0; i < 3; ++i) {
    click();
    bare();
  }
  if (LoggedLines(Folder + L"\\ipconfig.log").size() != runs + 6 ||
      form.EditAddress->Text().empty()) {
    throw std::runtime_error("Get Current set read nothing");
  }
  const TPairedRounds rounds = PairedRounds(7, 20, click, bare);
  Row.Result = rounds.Ratio();
  Row.Reference += " " + rounds.ReferenceTime();
}

// Notes when a message box of the thread is shown and painted, keeps its
// text and closes it. Its first paint, when the dialog's loop takes it from
// the queue, is done there and then for the box and the controls in it
// alike.
struct TBoxWatch {
  static inline HHOOK Hook = nullptr;
  static inline TClock::time_point ShownAt;
  static inline int Shown = 0;
  static inline std::wstring Text;
  static inline HWND Closing = nullptr;

  static LRESULT CALLBACK Watch(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* taken = reinterpret_cast<const MSG*>(LParam);  // NOLINT(performance-no-int-to-ptr)
    if (Code == HC_ACTION && WParam == PM_REMOVE && taken->message == WM_PAINT) {
      HWND box = GetAncestor(taken->hwnd, GA_ROOT);
      if (box != Closing && win32::ClassName(box) == L"#32770") {
        Closing = box;
        RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        GdiFlush();
        ShownAt = TClock::now();
        ++Shown;
        wchar_t text[512] = {};
        // A message box's text is its static control 0xFFFF.
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        Text = text;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
    }
    return CallNextHookEx(Hook, Code, WParam, LParam);
  }
};

void MeasureApply(win32::TMainWindow& Window, const std::wstring& Folder, TRow& Row) {
  TFormMain& form = Window.Form();
  form.BoxMyNetwork->SetText("Local Area Connection");
  form.ChkAutoIP->SetChecked(false);
  form.ChkAutoDNS->SetChecked(false);
  form.ChkAutoIPClick();
  form.EditAddress->SetText("10.77.0.20");
  form.EditMask->SetText("255.255.255.0");
  form.EditGateway->SetText("10.77.0.1");
  form.EditDNS1->SetText("10.77.0.53");
  form.EditDNS2->SetText("10.77.0.54");
  Pump(Window);
  HWND button = Control(Window, "BtnApply");
  TBoxWatch::Hook =
      SetWindowsHookExW(WH_GETMESSAGE, TBoxWatch::Watch, nullptr, GetCurrentThreadId());
  const auto click = [&] {
    const int before = TBoxWatch::Shown;
    const TClock::time_point start = TClock::now();
    SendMessageW(button, BM_CLICK, 0, 0);
    if (TBoxWatch::Shown != before + 1) {
      throw std::runtime_error("no message box was shown");
    }
    Pump(Window);
    return std::chrono::duration<double>(TBoxWatch::ShownAt - start).count();
  };
  const std::wstring netsh = Folder + L"\\netsh.exe";
  const std::wstring ipconfig = Folder + L"\\ipconfig.exe";
  const std::wstring netshLog = Folder + L"\\netsh.log";
  const std::size_t logged = LoggedLines(netshLog).size();
  click();
  // What the click ran, to run it bare.
  std::vector<std::string> commands = LoggedLines(netshLog);
  commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(logged));
  if (commands.empty()) {
    throw std::runtime_error("Apply ran no netsh");
  }
  const std::string success = ApplyOutcomeText(form.KoreanUI(), true);
  if (win32::ToAnsi(TBoxWatch::Text).rfind(success, 0) != 0) {
    throw std::runtime_error("the sequence failed: " + win32::ToAnsi(TBoxWatch::Text));
  }
  // Each round's bare "ipconfig /all" alone, in order.
  std::vector<double> yardsticks;
  const auto bare = [&] {
    return Seconds([&] {
      for (const std::string& command : commands) {
        BareStart(netsh, command);
      }
      yardsticks.push_back(Seconds([&] { BareStart(ipconfig, "ipconfig /all"); }));
    });
  };
  for (int i = 0; i < 3; ++i) {
    click();
    bare();
  }
  constexpr int Rounds = 7;
  constexpr int Pairs = 10;
  yardsticks.clear();
  const TPairedRounds rounds = PairedRounds(Rounds, Pairs, click, bare);
  UnhookWindowsHookEx(TBoxWatch::Hook);
  std::vector<double> own;
  for (std::size_t i = 0; i < rounds.Measured.size(); ++i) {
    const auto first = yardsticks.begin() + static_cast<std::ptrdiff_t>(i * Pairs);
    own.push_back((rounds.Measured[i] - rounds.Reference[i]) / MedianOf({first, first + Pairs}));
  }
  Row.Reference +=
      " (" + Duration(MedianOf(yardsticks)) + "; the programs " + rounds.ReferenceTime() + ")";
  Row.Result = SpreadOf(own);
}

int Run() {
  const std::wstring folder = OwnFolder();
  SetEnvironmentVariableW(L"ZANDEL_TEST_TOOL_FOLDER", folder.c_str());
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  win32::TMainWindow window(DefaultFormServices());
  window.Show();
  Pump(window);
  TRow getIP;
  getIP.Measure = "zandel.exe under Wine, GetIP(true), click to boxes painted";
  getIP.Reference = "the stand-in ipconfig /all started bare the same way";
  getIP.Unit = "x";
  getIP.Target = 1.1;
  TRow apply;
  apply.Measure = "zandel.exe under Wine, Apply, click to box shown: the window's own time";
  apply.Reference = "one bare start of the stand-in of the same round";
  apply.Unit = "x";
  apply.Target = 0.2;
  for (const auto& [row, measure] :
       {std::pair{&getIP, &MeasureGetIP}, std::pair{&apply, &MeasureApply}}) {
    try {
      measure(window, folder, *row);
      Report(*row);
    } catch (const std::exception& e) {
      ReportFailure(*row, e.what());
    }
  }
  return AllPassed() ? 0 : 1;
}

}  // namespace
}  // namespace zandel::bench

int main(int argc, char** argv) {
  // Apply may start this program again for its elevated helper.
  if (argc > 1 && argv[1] == zandel::ElevatedApplyArgument) {
    return zandel::RunElevatedApplyHelper({argv + 2, argv + argc},
                                          zandel::DefaultOperationServices());
  }
  try {
    return zandel::bench::Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "win32_click_bench: %s\n", e.what());
    return 1;
  }
}
