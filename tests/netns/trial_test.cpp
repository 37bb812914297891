// zandel-cli's trial apply on a real connection, on each owner of the link
// (NetworkManager, systemd-networkd, nobody): the settings before the trial
// come back exactly when nobody confirms, also once the terminal that
// started it is gone; confirm keeps the change, revert puts it back at once.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/netns/owner_test.h"
#include "tests/support/scratch_folder.h"

namespace zandel::netns {
namespace {

using namespace std::chrono_literals;

const std::string Interface = NetnsPair::ClientInterface;

class NetnsTrial : public NetnsOwnerTest {
 protected:
  void SetUp() override {
    NetnsOwnerTest::SetUp();
    if (!FMachine) {
      return;
    }
    ASSERT_EQ(Cli({"save", "trial", "--connection", Interface, "--address", "10.77.0.3", "--mask",
                   "255.255.255.0", "--gateway", "10.77.0.1", "--dns1", "10.77.0.60"})
                  .ExitCode,
              0);
  }
  // English, on the test's profile file and state folder, inside the machine.
  Args CliLine(const Args& Arguments) const {
    Args line{"env",
              "LC_ALL=C.UTF-8",
              "XDG_STATE_HOME=" + FState.Path().string(),
              ProgramFolder() + "/zandel-cli",
              "--file",
              (FFolder.Path() / "profiles.dat").string()};
    line.insert(line.end(), Arguments.begin(), Arguments.end());
    return FMachine->Inside(line);
  }
  ProgramResult Cli(const Args& Arguments) const { return RunProgram(CliLine(Arguments)); }

  // zandel-cli in a session and process group of its own, as a terminal
  // runs it, its output into a file; returns its process id.
  pid_t StartCli(const Args& Arguments) {
    Args line = CliLine(Arguments);
    line.insert(line.begin(), "setsid");
    const int output = open(FOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const Spawned spawned = SpawnProgram(line, output);
    close(output);
    EXPECT_EQ(spawned.Error, 0);
    return spawned.Pid;
  }
  std::string StartedOutput() const {
    std::ifstream in(FOutput);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The exit code, or -1 when it has not ended within the time.
  static int WaitFor(pid_t Pid, std::chrono::seconds Within) {
    const auto deadline = std::chrono::steady_clock::now() + Within;
    for (;;) {
      int status = 0;
      if (waitpid(Pid, &status, WNOHANG) == Pid) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill(-Pid, SIGKILL);
        waitpid(Pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(50ms);
    }
  }

  void Netsh(const Args& Command) const {
    const ProgramResult result = FMachine->Tool("netsh", Command);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
  }
  void MakeStatic() const {
    Netsh(StaticAddress("10.77.0.2"));
    Netsh(FirstDns("10.77.0.53"));
    Netsh(SecondDns("10.77.0.54"));
  }

  // Everything a trial records and puts back: the five values as zandel-cli
  // reads them, and the sources and values as the owner keeps them.
  std::string State() const {
    return Cli({"current", Interface, "--json"}).Output +
           FMachine->Tool("netsh", {"interface", "ip", "show", "config", "name=" + Interface})
               .Output;
  }
  // Waits up to Within for the state to be Expected; returns the last one.
  std::string AwaitState(const std::string& Expected, std::chrono::seconds Within) const {
    const auto deadline = std::chrono::steady_clock::now() + Within;
    std::string now = State();
    while (now != Expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(200ms);
      now = State();
    }
    return now;
  }
  bool TrialApplied() const {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Cli({"current", Interface}).Output.find("IP address: 10.77.0.3\n") != std::string::npos &&
          StartedOutput().find("Press Enter") != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  bool RecordThere() const { return std::filesystem::exists(FState.Path() / "zandel/try.state"); }

 private:
  testing::ScratchFolder FFolder;
  testing::ScratchFolder FState;
  std::string FOutput = (FFolder.Path() / "started.txt").string();
};

TEST_P(NetnsTrial, StaticSettingsComeBackAfterTheTimeWhenTheTerminalIsGone) {
  MakeStatic();
  const std::string before = State();
  ASSERT_NE(before.find("\"address\": \"10.77.0.2\""), std::string::npos) << before;

  const pid_t terminal = StartCli({"apply", "trial", "--try", "4"});
  ASSERT_TRUE(TrialApplied()) << StartedOutput();
  EXPECT_TRUE(RecordThere());
  // The terminal's whole process group goes; the background process stays.
  kill(-terminal, SIGKILL);
  WaitFor(terminal, 5s);

  EXPECT_EQ(AwaitState(before, 40s), before);
  EXPECT_FALSE(RecordThere());
}

TEST_P(NetnsTrial, DhcpSettingsComeBackAndTheTrialSaysWhatItPutBack) {
  Netsh({"-c", "int", "ip", "set", "address", "name=" + Interface, "source=dhcp"});
  Netsh({"interface", "ip", "set", "dns", Interface, "dhcp"});
  const std::string before = AwaitState(State(), 0s);
  ASSERT_NE(before.find("DHCP enabled:                         Yes"), std::string::npos) << before;

  const auto start = std::chrono::steady_clock::now();
  const ProgramResult trial = Cli({"apply", "trial", "--try", "3"});
  EXPECT_EQ(trial.ExitCode, 1) << trial.Output;
  EXPECT_GE(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_NE(trial.Output.find("Putting back on \"zlan0\" the settings recorded before the trial: "
                              "address by DHCP; DNS servers by DHCP\n"
                              "> netsh -c int ip set address name=\"zlan0\" source=dhcp\n"
                              "> netsh interface ip set dns \"zlan0\" dhcp\n"
                              "The network set was completed.\n"),
            std::string::npos)
      << trial.Output;
  EXPECT_NE(
      trial.Output.find("zandel-cli: the settings recorded before the trial were put back.\n"),
      std::string::npos)
      << trial.Output;
  EXPECT_EQ(AwaitState(before, 20s), before);
  EXPECT_FALSE(RecordThere());
}

TEST_P(NetnsTrial, ConfirmKeepsTheChangeAndRevertPutsBackAtOnce) {
  MakeStatic();
  const std::string before = State();

  pid_t terminal = StartCli({"apply", "trial", "--try", "60"});
  ASSERT_TRUE(TrialApplied()) << StartedOutput();
  const ProgramResult second = Cli({"apply", "trial", "--try", "5"});
  EXPECT_EQ(second.ExitCode, 1);
  EXPECT_NE(second.Output.find("a trial apply on the connection \"zlan0\" is still waiting for "
                               "confirmation"),
            std::string::npos)
      << second.Output;
  const ProgramResult confirm = Cli({"confirm"});
  EXPECT_EQ(confirm.ExitCode, 0) << confirm.Output;
  EXPECT_EQ(confirm.Output, "The new settings of \"zlan0\" are kept.\n");
  EXPECT_EQ(WaitFor(terminal, 5s), 0) << StartedOutput();
  const std::string kept = State();
  EXPECT_NE(kept.find("\"address\": \"10.77.0.3\""), std::string::npos) << kept;
  EXPECT_FALSE(RecordThere());

  // Started for a script: it returns once applied, the background process
  // waits, and confirm from anywhere ends the trial.
  const ProgramResult script = Cli({"apply", "trial", "--try=60", "--no-wait"});
  EXPECT_EQ(script.ExitCode, 0) << script.Output;
  EXPECT_TRUE(RecordThere());
  EXPECT_EQ(Cli({"confirm"}).ExitCode, 0);
  EXPECT_FALSE(RecordThere());

  // Put the first settings back in place, then try again and take it back.
  MakeStatic();
  ASSERT_EQ(AwaitState(before, 10s), before);
  terminal = StartCli({"apply", "trial", "--try", "60"});
  ASSERT_TRUE(TrialApplied()) << StartedOutput();
  const auto start = std::chrono::steady_clock::now();
  const ProgramResult revert = Cli({"revert"});
  EXPECT_EQ(revert.ExitCode, 0) << revert.Output;
  EXPECT_NE(revert.Output.find("address 10.77.0.2, mask 255.255.255.0, gateway 10.77.0.1; DNS "
                               "servers 10.77.0.53, 10.77.0.54\n"),
            std::string::npos)
      << revert.Output;
  EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(WaitFor(terminal, 5s), 1) << StartedOutput();
  EXPECT_FALSE(RecordThere());
  EXPECT_EQ(Cli({"revert"}).ExitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, NetnsTrial,
                         ::testing::Values(Manager::NetworkManager, Manager::Networkd,
                                           Manager::None),
                         [](const ::testing::TestParamInfo<Manager>& Info) {
                           return OwnerTestName(Info.param);
                         });

}  // namespace
}  // namespace zandel::netns
