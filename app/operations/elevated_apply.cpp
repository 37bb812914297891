#include "app/operations/elevated_apply.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>

#include "app/operations/interface_language.h"
#include "app/operations/operation_services.h"
#include "netconfig/command_runner.h"

namespace zandel {

namespace {

constexpr TUiText RefusedText{
    u"관리자 권한 요청이 거부되었거나 취소되어 아무것도 바꾸지 않았습니다.",
    u"The request for administrator rights was refused or cancelled; nothing was changed."};
constexpr TUiText NoResultsText{
    u"관리자 권한으로 실행한 도우미가 결과를 돌려주지 않았습니다(종료 코드 {}).",
    u"The helper run with administrator rights handed back no results (exit code {})."};
constexpr TUiText NoFolderText{
    u"관리자 권한으로 실행할 도우미에게 결과를 받을 폴더를 만들 수 없습니다.",
    u"No folder could be made for the results of the helper run with administrator rights."};
constexpr TUiText NotRunText{u"관리자 권한으로 실행한 도우미가 이 명령을 실행하지 않았습니다.",
                             u"The helper run with administrator rights did not run this command."};

constexpr std::string_view ResultsHeader = "zandel elevated apply 1\n";
constexpr std::string_view ResultsEnd = "end\n";
// The sequence runs at most an address and two DNS commands.
constexpr std::size_t MaxHelperCommands = 3;
constexpr std::size_t MaxResultsBytes =
    ResultsHeader.size() + 64 +
    MaxHelperCommands * (64 + platform::MaxCommandLineLength + platform::MaxCapturedBytes + 1) +
    ResultsEnd.size();

constexpr std::string_view AutoMode = "auto";
constexpr std::string_view StaticMode = "static";

bool IsNetshLine(std::string_view CmdLine) {
  return CmdLine.starts_with("netsh ");
}

// The sequence's front end that only gives the values: for the helper and
// for finding out, before any prompt, whether the values lead to a command.
class TValuesOnly final : public TApplyFrontEnd {
 public:
  explicit TValuesOnly(TApplyValues Values) : FValues(std::move(Values)) {}
  TApplyValues Values() override { return FValues; }
  void Step(TApplyStep /*Step*/) override {}
  void CommandStarting(const std::string& /*CmdLine*/) override {}
  bool WorksWhileCommandsRun() const override { return false; }
  void WhileCommandRuns() override {}
  void CommandEnded(const std::string& /*CmdLine*/, const TCommandResult& /*Result*/) override {}
  void ProcessMessages() override {}

 private:
  TApplyValues FValues;
};

// The caller's front end with the values held as they were handed to the
// helper, so that this side builds the very commands the helper ran.
class THeldValues final : public TApplyFrontEnd {
 public:
  THeldValues(TApplyFrontEnd& Inner, TApplyValues Values)
      : FInner(Inner), FValues(std::move(Values)) {}
  TApplyValues Values() override { return FValues; }
  void Step(TApplyStep Step) override { FInner.Step(Step); }
  void CommandStarting(const std::string& CmdLine) override { FInner.CommandStarting(CmdLine); }
  bool WorksWhileCommandsRun() const override { return FInner.WorksWhileCommandsRun(); }
  void WhileCommandRuns() override { FInner.WhileCommandRuns(); }
  void CommandEnded(const std::string& CmdLine, const TCommandResult& Result) override {
    FInner.CommandEnded(CmdLine, Result);
  }
  void ProcessMessages() override { FInner.ProcessMessages(); }

 private:
  TApplyFrontEnd& FInner;
  TApplyValues FValues;
};

platform::ProcessResult NotStarted(std::string Reason) {
  platform::ProcessResult result;
  result.Reason = std::move(Reason);
  return result;
}

// Whether the sequence runs a command for Values at all: run with nothing
// started, every command taken as done.
bool LeadsToCommands(const TApplyValues& Values) {
  bool commands = false;
  TOperationServices dry;
  dry.Commands.RunCommandLine = [&commands](std::string_view CmdLine, int,
                                            std::chrono::milliseconds,
                                            const platform::WhileRunning&) {
    if (!IsNetshLine(CmdLine)) {
      return NotStarted({});
    }
    commands = true;
    platform::ProcessResult done;
    done.Outcome = platform::ProcessOutcome::Exited;
    return done;
  };
  dry.Commands.ConnectionDhcpState = [](std::string_view) { return platform::DhcpState::Unknown; };
  TValuesOnly frontEnd(Values);
  RunApplySequence(false, dry, frontEnd);
  return commands;
}

// What this side runs the sequence over: the helper's results, taken in
// order for the netsh command lines it built the same way; the read-back
// runs here as ever. Without results (Reason set) each command reports why.
TOperationServices ReplayServices(const TOperationServices& Services, bool KoreanUI,
                                  std::optional<THelperResults> Results, std::string Reason) {
  TOperationServices replay = Services;
  struct TState {
    std::optional<THelperResults> Results;
    std::string Reason;
    std::size_t Next = 0;
  };
  auto state = std::make_shared<TState>(TState{std::move(Results), std::move(Reason), 0});
  const TCommandServices::RunCommandLineFunction run = Services.Commands.RunCommandLine;
  const std::string notRun = Pick(KoreanUI, NotRunText);
  replay.Commands.RunCommandLine = [state, run, notRun](std::string_view CmdLine, int ShowCmd,
                                                        std::chrono::milliseconds TimeLimit,
                                                        const platform::WhileRunning& Meanwhile) {
    if (!IsNetshLine(CmdLine)) {
      return run(CmdLine, ShowCmd, TimeLimit, Meanwhile);
    }
    if (!state->Results) {
      return NotStarted(state->Reason);
    }
    const std::vector<THelperCommand>& ran = state->Results->Commands;
    if (state->Next >= ran.size() || ran[state->Next].CmdLine != CmdLine) {
      return NotStarted(notRun);
    }
    const platform::ProcessResult& result = ran[state->Next++].Result;
    // The program ran meanwhile, as far as the caller can tell.
    if (result.Outcome != platform::ProcessOutcome::NotStarted && Meanwhile) {
      Meanwhile();
    }
    return result;
  };
  const auto dhcp = Services.Commands.ConnectionDhcpState;
  replay.Commands.ConnectionDhcpState = [state, dhcp](std::string_view Connection) {
    if (state->Results && state->Results->Dhcp) {
      return *state->Results->Dhcp;
    }
    return dhcp(Connection);
  };
  return replay;
}

// A number of the results file: digits up to the next character, which must
// be End.
std::optional<std::size_t> ReadNumber(std::string_view& Bytes, char End) {
  std::size_t value = 0;
  const auto [rest, error] = std::from_chars(Bytes.data(), Bytes.data() + Bytes.size(), value);
  if (error != std::errc() || rest == Bytes.data() || rest == Bytes.data() + Bytes.size() ||
      *rest != End) {
    return std::nullopt;
  }
  Bytes.remove_prefix(static_cast<std::size_t>(rest - Bytes.data()) + 1);
  return value;
}

bool ReadWord(std::string_view& Bytes, std::string_view Word) {
  if (!Bytes.starts_with(Word)) {
    return false;
  }
  Bytes.remove_prefix(Word.size());
  return true;
}

}  // namespace

std::string ConsentRefusedText(bool KoreanUI) {
  return Pick(KoreanUI, RefusedText);
}

std::vector<std::string> HelperArguments(const std::string& ResultsFile,
                                         const TApplyValues& Values) {
  return {std::string(ElevatedApplyArgument),
          ResultsFile,
          Values.Connection,
          std::string(Values.AutoAddress ? AutoMode : StaticMode),
          Values.Address,
          Values.Mask,
          Values.Gateway,
          std::string(Values.AutoDns ? AutoMode : StaticMode),
          Values.Dns1,
          Values.Dns2};
}

std::string WriteHelperResults(const THelperResults& Results) {
  std::string bytes(ResultsHeader);
  if (Results.Dhcp) {
    bytes += "dhcp " + std::to_string(static_cast<int>(*Results.Dhcp)) + "\n";
  }
  for (const THelperCommand& command : Results.Commands) {
    const platform::ProcessResult& result = command.Result;
    const std::string& output =
        result.Outcome == platform::ProcessOutcome::NotStarted ? result.Reason : result.Output;
    bytes += "run " + std::to_string(static_cast<int>(result.Outcome)) + " " +
             std::to_string(static_cast<unsigned>(result.ExitCode)) + " " +
             std::to_string(command.CmdLine.size()) + " " + std::to_string(output.size()) + "\n";
    bytes += command.CmdLine;
    bytes += output;
    bytes += "\n";
  }
  bytes += ResultsEnd;
  return bytes;
}

std::optional<THelperResults> ReadHelperResults(std::string_view Bytes) {
  if (Bytes.size() > MaxResultsBytes || !ReadWord(Bytes, ResultsHeader)) {
    return std::nullopt;
  }
  THelperResults results;
  if (ReadWord(Bytes, "dhcp ")) {
    const std::optional<std::size_t> state = ReadNumber(Bytes, '\n');
    if (!state || *state > static_cast<std::size_t>(platform::DhcpState::Unknown)) {
      return std::nullopt;
    }
    results.Dhcp = static_cast<platform::DhcpState>(*state);
  }
  while (ReadWord(Bytes, "run ")) {
    const std::optional<std::size_t> outcome = ReadNumber(Bytes, ' ');
    const std::optional<std::size_t> code = outcome ? ReadNumber(Bytes, ' ') : std::nullopt;
    const std::optional<std::size_t> lineSize = code ? ReadNumber(Bytes, ' ') : std::nullopt;
    const std::optional<std::size_t> outputSize = lineSize ? ReadNumber(Bytes, '\n') : std::nullopt;
    if (!outputSize || results.Commands.size() == MaxHelperCommands ||
        *outcome > static_cast<std::size_t>(platform::ProcessOutcome::Exited) ||
        *code > 0xFFFFFFFFu || *lineSize == 0 || *lineSize > platform::MaxCommandLineLength ||
        *outputSize > platform::MaxCapturedBytes || Bytes.size() < *lineSize + *outputSize + 1 ||
        Bytes[*lineSize + *outputSize] != '\n') {
      return std::nullopt;
    }
    THelperCommand command;
    command.CmdLine = std::string(Bytes.substr(0, *lineSize));
    platform::ProcessResult& result = command.Result;
    result.Outcome = static_cast<platform::ProcessOutcome>(*outcome);
    result.ExitCode = static_cast<int>(static_cast<unsigned>(*code));
    std::string output(Bytes.substr(*lineSize, *outputSize));
    if (result.Outcome == platform::ProcessOutcome::NotStarted) {
      result.Reason = std::move(output);
    } else {
      result.Output = std::move(output);
    }
    if (!IsNetshLine(command.CmdLine)) {
      return std::nullopt;
    }
    Bytes.remove_prefix(*lineSize + *outputSize + 1);
    results.Commands.push_back(std::move(command));
  }
  if (Bytes != ResultsEnd) {
    return std::nullopt;
  }
  return results;
}

int RunElevatedApplyHelper(const std::vector<std::string>& Arguments,
                           const TOperationServices& Services) {
  const auto mode = [](const std::string& Word) -> std::optional<bool> {
    if (Word == AutoMode) {
      return true;
    }
    if (Word == StaticMode) {
      return false;
    }
    return std::nullopt;
  };
  if (Arguments.size() != 9 || Arguments[0].empty()) {
    return 2;
  }
  const std::optional<bool> autoAddress = mode(Arguments[2]);
  const std::optional<bool> autoDns = mode(Arguments[6]);
  if (!autoAddress || !autoDns) {
    return 2;
  }
  TApplyValues values;
  values.Connection = Arguments[1];
  values.AutoAddress = *autoAddress;
  values.Address = Arguments[3];
  values.Mask = Arguments[4];
  values.Gateway = Arguments[5];
  values.AutoDns = *autoDns;
  values.Dns1 = Arguments[7];
  values.Dns2 = Arguments[8];

  // The sequence's own checks and commands; only netsh runs here, and no
  // read-back: that is the caller's.
  THelperResults results;
  TOperationServices helper = Services;
  const TCommandServices::RunCommandLineFunction run = Services.Commands.RunCommandLine;
  helper.Commands.RunCommandLine = [&results, run](std::string_view CmdLine, int ShowCmd,
                                                   std::chrono::milliseconds TimeLimit,
                                                   const platform::WhileRunning& Meanwhile) {
    if (!IsNetshLine(CmdLine)) {
      return NotStarted({});
    }
    THelperCommand command{std::string(CmdLine), run(CmdLine, ShowCmd, TimeLimit, Meanwhile)};
    // What the caller cannot take back is cut as the caller would cut it.
    command.Result.Output.resize(
        std::min(command.Result.Output.size(), platform::MaxCapturedBytes));
    results.Commands.push_back(command);
    return command.Result;
  };
  const auto dhcp = Services.Commands.ConnectionDhcpState;
  helper.Commands.ConnectionDhcpState = [&results, dhcp](std::string_view Connection) {
    results.Dhcp = dhcp(Connection);
    return *results.Dhcp;
  };
  TValuesOnly frontEnd(values);
  RunApplySequence(false, helper, frontEnd);
  return platform::WriteNewFile(Arguments[0], WriteHelperResults(results)) ? 0 : 1;
}

TApplyOutcome RunApply(bool KoreanUI, const TOperationServices& Services,
                       TApplyFrontEnd& FrontEnd) {
  if (!Services.ApplyNeedsElevation || !Services.ApplyNeedsElevation()) {
    return RunApplySequence(KoreanUI, Services, FrontEnd);
  }
  const TApplyValues values = FrontEnd.Values();
  THeldValues held(FrontEnd, values);
  if (!LeadsToCommands(values)) {
    return RunApplySequence(KoreanUI, Services, held);
  }

  FrontEnd.Step(TApplyStep::Address);
  std::optional<THelperResults> results;
  std::string reason;
  const platform::ExchangeFolder exchange;
  if (exchange.Path().empty()) {
    reason = Pick(KoreanUI, NoFolderText);
  } else {
    const std::string file = exchange.File("results");
    const platform::ElevatedResult run =
        Services.RunElevated(HelperArguments(file, values), [&FrontEnd] {
          if (FrontEnd.WorksWhileCommandsRun()) {
            FrontEnd.WhileCommandRuns();
          }
        });
    switch (run.Outcome) {
      case platform::ElevatedOutcome::Refused: {
        TApplyOutcome refused;
        refused.ConsentRefused = true;
        FrontEnd.Step(TApplyStep::Finished);
        return refused;
      }
      case platform::ElevatedOutcome::NotStarted:
        reason = run.Reason;
        break;
      case platform::ElevatedOutcome::Exited:
        if (run.ExitCode == 0) {
          if (const std::optional<std::string> bytes =
                  platform::ReadSmallFile(file, MaxResultsBytes)) {
            results = ReadHelperResults(*bytes);
          }
        }
        if (!results) {
          reason = Fill(KoreanUI, NoResultsText, {std::to_string(run.ExitCode)});
        }
        break;
    }
  }
  return RunApplySequence(KoreanUI, ReplayServices(Services, KoreanUI, std::move(results), reason),
                          held);
}

}  // namespace zandel
