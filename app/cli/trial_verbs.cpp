// apply --try, confirm and revert, and the background process that holds a
// trial's timer: the settings in force are recorded before the trial
// changes them, and put back with the apply sequence's own commands unless
// the trial is confirmed in time. Every party takes the trial's lock around
// what it reads and changes, so exactly one of them confirms or puts back.

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"
#include "app/cli/trial.h"
#include "app/cli/trial_record.h"
#include "app/operations/apply_sequence.h"
#include "app/operations/connection_sources.h"
#include "app/operations/elevated_apply.h"
#include "app/operations/interface_language.h"
#include "netconfig/netsh_commands.h"
#include "platform/file_lock.h"

namespace zandel::cli {

namespace {

using namespace std::chrono_literals;

constexpr int DefaultTrialSeconds = 60;
constexpr int MostTrialSeconds = 86400;
// A revert may wait for a lease and the read-back; a confirm waits for it.
constexpr auto LockWait = 60s;
constexpr auto PollInterval = 100ms;

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string NewToken() {
  std::random_device random;
  const std::uint64_t value =
      (std::uint64_t{random()} << 32) ^ random() ^ static_cast<std::uint64_t>(Now());
  return std::to_string(value);
}

std::optional<TTrialRecord> PendingTrial(const TTrialFiles& Files) {
  const std::optional<std::string> text = ReadWholeFile(Files.Record);
  return text ? ReadTrialRecord(*text) : std::nullopt;
}

// An address or DNS source netsh could not name is taken from what is in
// force: a connection with an address keeps it as a static one, one without
// asks DHCP again; DNS servers follow the address where nothing says.
TApplyValues RecordedValues(const std::string& Connection, const TCurrentSettings& InForce,
                            const TConnectionSources& Sources) {
  TApplyValues before;
  before.Connection = Connection;
  before.AutoAddress = Sources.Address == TSettingSource::Unknown
                           ? InForce.Address.empty()
                           : Sources.Address == TSettingSource::Dhcp;
  if (!before.AutoAddress) {
    before.Address = InForce.Address;
    before.Mask = InForce.Mask;
    before.Gateway = InForce.Gateway;
  }
  before.AutoDns = Sources.Dns == TSettingSource::Unknown ? before.AutoAddress
                                                          : Sources.Dns == TSettingSource::Dhcp;
  if (!before.AutoDns) {
    before.Dns1 = InForce.Dns1;
    before.Dns2 = InForce.Dns2;
  }
  return before;
}

// The apply sequence over the recorded values, its command lines gathered.
class TRevertApply final : public TApplyFrontEnd {
 public:
  explicit TRevertApply(TApplyValues Values) : FValues(std::move(Values)) {}
  TApplyValues Values() override { return FValues; }
  void Step(TApplyStep /*Step*/) override {}
  void CommandStarting(const std::string& CmdLine) override { Lines += "> " + CmdLine + "\n"; }
  bool WorksWhileCommandsRun() const override { return false; }
  void WhileCommandRuns() override {}
  void CommandEnded(const std::string& /*CmdLine*/, const TCommandResult& /*Result*/) override {}
  void ProcessMessages() override {}
  std::string Lines;

 private:
  TApplyValues FValues;
};

std::string RestoredText(bool KoreanUI, const TApplyValues& Before) {
  std::string text =
      Before.AutoAddress
          ? Pick(KoreanUI, text::RestoredAddressDhcp)
          : Fill(KoreanUI, text::RestoredAddressStatic,
                 {Before.Address, Before.Mask,
                  Before.Gateway.empty() ? Pick(KoreanUI, text::NoneValue) : Before.Gateway});
  text += "; ";
  if (Before.AutoDns) {
    text += Pick(KoreanUI, text::RestoredDnsDhcp);
  } else {
    std::string servers = Before.Dns1.empty() ? Pick(KoreanUI, text::NoneValue) : Before.Dns1;
    if (!Before.Dns2.empty()) {
      servers += ", " + Before.Dns2;
    }
    text += Fill(KoreanUI, text::RestoredDnsStatic, {servers});
  }
  return text;
}

}  // namespace

TRevertResult PutBack(bool KoreanUI, const TOperationServices& Services,
                      const TTrialRecord& Record) {
  TRevertApply frontEnd(Record.Before);
  const TApplyOutcome outcome = RunApply(KoreanUI, Services, frontEnd);
  TRevertResult result;
  result.Success = outcome.Success;
  result.Text = Fill(KoreanUI, text::Restoring,
                     {Record.Before.Connection, RestoredText(KoreanUI, Record.Before)}) +
                "\n" + frontEnd.Lines;
  result.Text += outcome.ConsentRefused ? ConsentRefusedText(KoreanUI)
                                        : ApplyOutcomeText(KoreanUI, outcome.Success);
  if (!outcome.Success && !outcome.Details.empty()) {
    result.Text += "\n" + outcome.Details;
  }
  if (!outcome.ReadBack.empty()) {
    result.Text += "\n\n" + outcome.ReadBack;
  }
  result.Text += "\n";
  return result;
}

namespace {

// The put-back with the trial's lock held: the outcome is there before the
// record goes, for the terminal that started the trial to show.
TRevertResult PutBackHeld(bool KoreanUI, const TOperationServices& Services,
                          const TTrialFiles& Files, const TTrialRecord& Record) {
  TRevertResult result = PutBack(KoreanUI, Services, Record);
  try {
    ReplaceWholeFile(Files.Outcome,
                     Record.Token + "\n" + (result.Success ? "1" : "0") + "\n" + result.Text);
  } catch (const platform::FileError&) {
    // The trial's own terminal then only says the settings were put back.
  }
  std::error_code error;
  std::filesystem::remove(Files.Record, error);
  return result;
}

}  // namespace

std::optional<TRevertResult> PutBackIfPending(bool KoreanUI, const TOperationServices& Services,
                                              const TTrialFiles& Files, std::string_view Token) {
  const platform::FileLock lock(Files.Lock, LockWait);
  const std::optional<TTrialRecord> record = PendingTrial(Files);
  if (!record || (!Token.empty() && record->Token != Token)) {
    return std::nullopt;
  }
  return PutBackHeld(KoreanUI, Services, Files, *record);
}

std::optional<TTrialRecord> ConfirmIfPending(const TTrialFiles& Files, std::string_view Token) {
  const platform::FileLock lock(Files.Lock, LockWait);
  std::optional<TTrialRecord> record = PendingTrial(Files);
  if (!record || (!Token.empty() && record->Token != Token)) {
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::remove(Files.Record, error);
  if (error) {
    throw platform::FileError(Files.Record + ": " + error.message());
  }
  return record;
}

std::optional<int> TrialSeconds(const TCliContext& Context) {
  const std::string* value = Context.Invocation.Value("try");
  if (value == nullptr) {
    return std::nullopt;
  }
  if (value->empty()) {
    return DefaultTrialSeconds;
  }
  int seconds = 0;
  for (const char digit : *value) {
    if (digit < '0' || digit > '9' || seconds > MostTrialSeconds) {
      Context.Usage(text::BadSeconds, {Context.Text(*value)});
    }
    seconds = seconds * 10 + (digit - '0');
  }
  if (seconds < 1 || seconds > MostTrialSeconds) {
    Context.Usage(text::BadSeconds, {*value});
  }
  return seconds;
}

void TryApply(const TCliContext& Context, const TApplyValues& Values, int Seconds) {
  // Values the sequence refuses change nothing, so there is nothing to try.
  const TApplyPlan plan = PlanApply(Context.KoreanUI, Context.Services.Commands, Values);
  if (plan.Refusal) {
    throw TCliFailure(ApplyOutcomeText(Context.KoreanUI, false) + "\n" + *plan.Refusal, true);
  }
  const bool korean = Context.KoreanUI;
  const TOperationServices& services = Context.Services;
  TTrialFiles files;
  TTrialRecord record;
  std::optional<platform::FileLock> lock;
  try {
    files = TrialFilesIn(services.StateFolder());
    lock.emplace(files.Lock, LockWait);
    if (const std::optional<TTrialRecord> pending = PendingTrial(files)) {
      Context.Failure(text::TrialPending, {pending->Before.Connection});
    }
    const TConnectionSettings inForce = ConnectionInForce(Context, Values.Connection);
    record.Before = RecordedValues(inForce.Connection, inForce.Values,
                                   ReadConnectionSources(services.Commands, inForce.Connection));
    record.Token = NewToken();
    record.Deadline = Now() + std::int64_t{Seconds} * 1000;
    std::error_code error;
    std::filesystem::remove(files.Outcome, error);
    ReplaceWholeFile(files.Record, TrialRecordText(record));
    try {
      services.StartDetached({std::string(TrialWaitArgument), record.Token});
    } catch (const platform::FileError&) {
      std::filesystem::remove(files.Record, error);
      throw;
    }
  } catch (const platform::FileError& error) {
    Context.Failure(text::CannotRecord, {error.what()});
  }
  Context.Message(Context.Fill(text::Recorded, {Values.Connection, files.Record}));

  // The lock stays held while the apply runs, so nothing puts back half an
  // apply; should this process end during it, the background process puts
  // back once the lock is free and the time has passed.
  try {
    ConsoleApply(Context, Values);
  } catch (const TCliFailure& failure) {
    Context.Message(failure.what());
    Context.Message(Context.Pick(text::ApplyFailedReverting));
    const TRevertResult reverted = PutBackHeld(korean, services, files, record);
    Context.Print("\n" + reverted.Text);
    Context.Failure(reverted.Success ? text::Reverted : text::RevertFailed);
  }
  // The time to confirm counts from now, when the new settings are in force.
  try {
    record.Deadline = Now() + std::int64_t{Seconds} * 1000;
    ReplaceWholeFile(files.Record, TrialRecordText(record));
  } catch (const platform::FileError& error) {
    Context.Message(error.what());
  }
  lock.reset();
  if (Context.Invocation.Has("no-wait")) {
    // The background process holds the time; confirm or revert end it.
    Context.Message(Context.Fill(text::WaitingInBackground, {std::to_string(Seconds)}));
    return;
  }
  Context.Message(Context.Fill(text::Waiting, {std::to_string(Seconds)}));
  for (;;) {
    if (Context.Console.LineEntered() && ConfirmIfPending(files, record.Token)) {
      Context.Print(Context.Fill(text::Kept, {Values.Connection}) + "\n");
      return;
    }
    const std::optional<TTrialRecord> pending = PendingTrial(files);
    if (!pending || pending->Token != record.Token) {
      // Confirmed or put back by another: the outcome of a put-back names
      // this trial.
      const std::optional<std::string> outcome = ReadWholeFile(files.Outcome);
      const std::string head = record.Token + "\n";
      if (!outcome || !outcome->starts_with(head)) {
        Context.Print(Context.Fill(text::Kept, {Values.Connection}) + "\n");
        return;
      }
      const bool success = outcome->substr(head.size(), 2) == "1\n";
      Context.Print("\n" + outcome->substr(std::min(outcome->size(), head.size() + 2)));
      Context.Failure(success ? text::Reverted : text::RevertFailed);
    }
    if (Now() >= record.Deadline) {
      // Whichever of this terminal and the background process comes first
      // puts the settings back; the other then finds the outcome.
      PutBackIfPending(korean, services, files, record.Token);
      continue;
    }
    std::this_thread::sleep_for(PollInterval);
  }
}

void ConfirmCommand(const TCliContext& Context) {
  const TTrialFiles files = TrialFilesIn(Context.Services.StateFolder());
  const std::optional<TTrialRecord> record = ConfirmIfPending(files, "");
  if (!record) {
    Context.Failure(text::NoTrial);
  }
  Context.Print(Context.Fill(text::Kept, {record->Before.Connection}) + "\n");
}

void RevertCommand(const TCliContext& Context) {
  const TTrialFiles files = TrialFilesIn(Context.Services.StateFolder());
  const std::optional<TRevertResult> result =
      PutBackIfPending(Context.KoreanUI, Context.Services, files, "");
  if (!result) {
    Context.Failure(text::NoTrial);
  }
  Context.Print(result->Text);
  if (!result->Success) {
    Context.Failure(text::RevertFailed);
  }
}

int RunTrialWaiter(const std::vector<std::string>& Arguments, const TOperationServices& Services) {
  if (Arguments.size() != 1 || Arguments[0].empty()) {
    return ExitUsage;
  }
  const bool korean = KoreanInterface(Services.SystemDefaultLangId, Services.SystemDefaultLcid);
  try {
    const TTrialFiles files = TrialFilesIn(Services.StateFolder());
    for (;;) {
      const std::optional<TTrialRecord> record = PendingTrial(files);
      if (!record || record->Token != Arguments[0]) {
        return ExitDone;
      }
      if (Now() >= record->Deadline) {
        try {
          const std::optional<TRevertResult> result =
              PutBackIfPending(korean, Services, files, Arguments[0]);
          return result && !result->Success ? ExitFailed : ExitDone;
        } catch (const platform::FileLockTimeout&) {
          // A confirm or revert that takes long; the record says what next.
        }
      }
      std::this_thread::sleep_for(PollInterval);
    }
  } catch (const std::exception&) {
    return ExitFailed;
  }
}

}  // namespace zandel::cli
