#pragma once
// Runs ipconfig and hands back what it printed. The window reads the settings
// in force through this interface, so its tests can put a fake in its place.
// A capture blocks the calling thread until ipconfig has ended.

#include <chrono>
#include <string>

namespace zandel {

enum class TCaptureOutcome {
  NotStarted,  // ipconfig could not be started
  Failed,      // it started but did not end in time
  Captured,    // it ended; Text holds what it printed, whatever its exit code
};

struct TIpconfigOutput {
  TCaptureOutcome Outcome = TCaptureOutcome::NotStarted;
  std::string Text;  // ANSI text
};

class TIpconfigCapture {
 public:
  virtual ~TIpconfigCapture() = default;
  // All asks for "/all": the DNS servers are only listed then.
  virtual TIpconfigOutput Capture(bool All) = 0;
};

// The real one: the program is started directly, its output read through a
// pipe, and it is ended and given up on once it outlives TimeLimit.
class TProcessIpconfigCapture final : public TIpconfigCapture {
 public:
  explicit TProcessIpconfigCapture(std::string Program = "ipconfig",
                                   std::chrono::milliseconds TimeLimit = std::chrono::seconds(30));
  TIpconfigOutput Capture(bool All) override;

 private:
  std::string FProgram;
  std::chrono::milliseconds FTimeLimit;
};

}  // namespace zandel
