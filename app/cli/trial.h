#pragma once
// The trial apply's parts that its commands and the background process share
// (app/cli/trial_verbs.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/trial_record.h"
#include "app/operations/operation_services.h"

namespace zandel::cli {

// The first argument of the background process that holds a trial's timer,
// followed by the trial's token.
inline constexpr std::string_view TrialWaitArgument = "--trial-wait";

// Until the record is gone or names another trial, then at its deadline
// puts the recorded settings back. Its exit code: 0 done, 1 the put-back
// failed, 2 arguments not understood.
int RunTrialWaiter(const std::vector<std::string>& Arguments, const TOperationServices& Services);

struct TRevertResult {
  bool Success = false;
  // What was put back, the command lines, the outcome and the read-back.
  std::string Text;
};

// The recorded settings put back through the apply sequence.
TRevertResult PutBack(bool KoreanUI, const TOperationServices& Services,
                      const TTrialRecord& Record);

// Under the trial's lock: when a trial is pending (the one of Token, when
// given), puts its settings back, notes the outcome and removes the record;
// nothing when none is.
std::optional<TRevertResult> PutBackIfPending(bool KoreanUI, const TOperationServices& Services,
                                              const TTrialFiles& Files, std::string_view Token);

// Under the trial's lock: removes the pending record and returns it.
std::optional<TTrialRecord> ConfirmIfPending(const TTrialFiles& Files, std::string_view Token);

}  // namespace zandel::cli
