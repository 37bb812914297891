#include "netconfig/ipconfig_capture.h"

#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/process.h"

namespace zandel {

TProcessIpconfigCapture::TProcessIpconfigCapture(std::string Program,
                                                 std::chrono::milliseconds TimeLimit)
    : FProgram(std::move(Program)), FTimeLimit(TimeLimit) {}

TIpconfigOutput TProcessIpconfigCapture::Capture(bool All) {
  std::vector<std::string> args{FProgram};
  if (All) {
    args.emplace_back("/all");
  }
  platform::ProcessResult result = platform::RunProcess(args, FTimeLimit);
  switch (result.Outcome) {
    case platform::ProcessOutcome::NotStarted:
      return {TCaptureOutcome::NotStarted, {}};
    case platform::ProcessOutcome::TimedOut:
      // Half a listing would set boxes from whichever adapters came first.
      return {TCaptureOutcome::Failed, {}};
    case platform::ProcessOutcome::Exited:
      break;
  }
  // Console programs print in the console code page, which on Windows is the
  // OEM one and differs from the ANSI one outside East Asia (437 and 1252).
  const std::u16string wide = platform::ToUtf16(result.Output, platform::ConsoleCodePage());
  return {TCaptureOutcome::Captured, platform::Utf16ToAnsi(wide)};
}

}  // namespace zandel
