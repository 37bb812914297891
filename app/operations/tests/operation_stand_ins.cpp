#include "app/operations/tests/operation_stand_ins.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace zandel {

void PrintTo(const TProfileTexts& Profile, std::ostream* Out) {
  *Out << "{" << Profile.Connection << "|" << Profile.Name << "|" << Profile.Address << "|"
       << Profile.Mask << "|" << Profile.Gateway << "|" << Profile.Dns1 << "|" << Profile.Dns2
       << "}";
}

}  // namespace zandel

namespace zandel::testing {

platform::ProcessResult Exited(int ExitCode, std::string Output) {
  platform::ProcessResult result;
  result.Outcome = platform::ProcessOutcome::Exited;
  result.ExitCode = ExitCode;
  result.Output = std::move(Output);
  return result;
}

platform::ProcessResult NotStarted(std::string Reason) {
  platform::ProcessResult result;
  result.Reason = std::move(Reason);
  return result;
}

platform::ProcessResult TimedOut(std::string Output) {
  platform::ProcessResult result;
  result.Outcome = platform::ProcessOutcome::TimedOut;
  result.Output = std::move(Output);
  return result;
}

TOperationServices InertOperationServices() {
  TOperationServices services;
  services.SystemDefaultLangId = [] { return std::uint16_t{1042}; };
  services.SystemDefaultLcid = [] { return std::uint32_t{1042}; };
  services.Commands.RunCommandLine = [](std::string_view, int, std::chrono::milliseconds,
                                        const platform::WhileRunning&) {
    return NotStarted("no program is started in this test");
  };
  services.Commands.ConnectionDhcpState = [](std::string_view) {
    return platform::DhcpState::Unknown;
  };
  services.Commands.ConnectionAddressDuplicate = [](std::string_view, std::string_view) {
    return false;
  };
  services.ApplyNeedsElevation = [] { return false; };
  services.RunElevated = [](const std::vector<std::string>&, const std::function<void()>&) {
    platform::ElevatedResult result;
    result.Reason = "no program is started in this test";
    return result;
  };
  // The stand-in ipconfig's report is the source, on Windows too.
  services.Commands.ConnectionAdapters = [] {
    return std::optional<std::vector<platform::AdapterSettings>>();
  };
  services.StartDetached = [](const std::vector<std::string>&) -> long {
    throw platform::FileError("no program is started in this test");
  };
  return services;
}

}  // namespace zandel::testing
