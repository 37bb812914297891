#pragma once
// A trial apply's record: what was in force on the connection before the
// trial changed it, when the trial ends, and the token that names it. It
// lives in the user's state folder ("try.state"), beside the lock that every
// party to the trial takes ("try.lock") and the note of what a revert put
// back ("try.outcome"), which the starting terminal shows. Texts are ANSI.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/operations/apply_values.h"

namespace zandel::cli {

struct TTrialRecord {
  std::string Token;
  // Milliseconds since 1970 (UTC) when the settings are put back.
  std::int64_t Deadline = 0;
  // The settings before the trial, in the form an apply puts them back:
  // AutoAddress and AutoDns for what DHCP gave.
  TApplyValues Before;

  bool operator==(const TTrialRecord&) const = default;
};

// "key=value" lines; a value holds no line break (a connection name that
// could is refused before anything is recorded).
std::string TrialRecordText(const TTrialRecord& Record);
// nullopt for anything that is not such a record.
std::optional<TTrialRecord> ReadTrialRecord(std::string_view Text);

struct TTrialFiles {
  std::string Record;
  std::string Lock;
  std::string Outcome;
};
TTrialFiles TrialFilesIn(const std::string& StateFolder);

// The whole file, or nullopt when it is not there or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& Path);
// Written through the profile file's safe replacement; raises
// platform::FileError.
void ReplaceWholeFile(const std::string& Path, std::string_view Content);

}  // namespace zandel::cli
