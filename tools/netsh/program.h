#pragma once
// The other programs our netsh runs (pkexec, resolvconf, networkctl), each
// started directly, never through a shell, and waited for.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::netsh {

// The program of that name on PATH or in the sbin folders, which a user's
// PATH often lacks.
std::optional<std::string> FindSystemProgram(std::string_view Name);

// This netsh's own file, for running it again (as dhclient's script, under pkexec).
std::string OwnProgram();

// The argument vector posix_spawn takes, pointing into Arguments, which must
// outlive it.
std::vector<char*> SpawnArguments(const std::vector<std::string>& Arguments);

enum class Output { Shared, Discarded };

// Input goes to the program's standard input. Returns its exit code
// (128 + the signal when a signal ended it); raises NetshError when it
// cannot be started.
int RunAndWait(const std::vector<std::string>& Arguments, const std::string& Input, Output Shown);

struct Ended {
  int ExitCode = 0;  // or the signal's number when Signalled
  bool Signalled = false;
};

// Runs the program with no input and its standard output shared, gathering
// what it writes to its standard error into Errors while it runs. Reading
// stops when the program ends, even if something it started keeps the pipe.
Ended RunGatheringErrors(const std::vector<std::string>& Arguments, std::string& Errors);

}  // namespace zandel::netsh
