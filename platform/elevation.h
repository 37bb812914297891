#pragma once
// Running this program again with an administrator's rights for the one step
// that needs them (Apply's netsh commands on Windows), and the private folder
// through which such a run hands its results back. One thread at a time.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::platform {

// Whether changing a connection's settings asks for an administrator's
// rights first: on Windows when this process lacks them (its token is not
// elevated); never on POSIX, where our netsh asks for its own. A build made
// for tests (ZANDEL_TEST_HOOKS) answers yes whenever the environment variable
// ZANDEL_TEST_CONSENT is "grant" or "refuse".
bool ApplyNeedsElevation();

enum class ElevatedOutcome {
  NotStarted,  // Reason says why
  Refused,     // the consent prompt was refused or cancelled: nothing ran
  Exited,      // ExitCode is set
};

struct ElevatedResult {
  ElevatedOutcome Outcome = ElevatedOutcome::NotStarted;
  int ExitCode = 0;
  std::string Reason;  // ANSI
};

// Starts this program's own file again with Arguments (ANSI), elevated
// through the system's consent prompt (a standard user is asked for an
// administrator's credentials), and waits for it to end, answering the
// system for the thread's windows meanwhile as RunProcess does. Started runs
// once, after the start. In a build made for tests, ZANDEL_TEST_CONSENT
// "refuse" stands in for a refused prompt.
ElevatedResult RunThisProgramElevated(const std::vector<std::string>& Arguments,
                                      const std::function<void()>& Started);

// A folder made new for one exchange with an elevated run, readable and
// writable by this user; removed, with what is in it, when the object goes.
class ExchangeFolder {
 public:
  ExchangeFolder();
  ~ExchangeFolder();
  ExchangeFolder(const ExchangeFolder&) = delete;
  ExchangeFolder& operator=(const ExchangeFolder&) = delete;

  // Empty when the folder could not be made.
  const std::string& Path() const { return FPath; }
  // The path of Name inside it (ANSI).
  std::string File(std::string_view Name) const;

 private:
  std::string FPath;
};

// Writes Bytes to the file Path, which must not exist yet: an existing file
// or link is never written through. False when it cannot be done.
bool WriteNewFile(const std::string& Path, std::string_view Bytes);

// The whole file Path when it holds at most Limit bytes; nullopt otherwise
// or when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& Path, std::size_t Limit);

}  // namespace zandel::platform
