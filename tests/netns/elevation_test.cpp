// Our netsh run by a user who is not root on a link nobody manages, so that
// it runs itself again through pkexec: each way the authorisation is not
// obtained (no polkit, no authentication agent, refused, cancelled at the
// terminal's prompt) exits 1 with its own cause and next step, pkexec's lines
// after ours, and nothing changes.

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>

#include "tests/netns/managed_machine.h"
#include "tests/netns/netns_test.h"
#include "tools/netsh/elevation.h"

namespace zandel::netns {
namespace {

using namespace std::chrono_literals;

Args AsNobody(const Args& Command) {
  Args arguments{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                 ProgramFolder() + "/netsh"};
  arguments.insert(arguments.end(), Command.begin(), Command.end());
  return arguments;
}

// Runs the command on a terminal of its own, as a user at a console does,
// and answers the first password prompt with Ctrl-D.
ProgramResult CancelAtThePasswordPrompt(const Args& Command) {
  std::vector<char*> argv;
  for (const std::string& argument : Command) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ProgramResult result;
  if (child < 0) {
    return result;
  }
  bool answered = false;
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < end) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) {
      continue;
    }
    char buffer[512];
    const ssize_t count = read(terminal, buffer, sizeof buffer);
    if (count <= 0) {
      break;  // EIO once the terminal's last user has gone
    }
    result.Output.append(buffer, static_cast<std::size_t>(count));
    if (!answered && result.Output.find("Password:") != std::string::npos) {
      answered = write(terminal, "\x04", 1) == 1;
    }
  }
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

class NetnsElevation : public NetnsTest {
 protected:
  void Start(const std::optional<std::string>& PolkitRules) {
    if (const std::string reason =
            ManagedMachine::WhyNotAvailable(Manager::None, false, PolkitRules.has_value());
        !reason.empty()) {
      GTEST_SKIP() << reason;
    }
    FMachine = std::make_unique<ManagedMachine>(*Pair, Manager::None, false, PolkitRules);
  }
  void TearDown() override {
    FMachine.reset();
    NetnsTest::TearDown();
  }

  // Every command Zandel's Apply sends is refused with Text, followed by
  // pkexec's line, and the link keeps its settings.
  void ExpectRefused(const std::string& Text, const std::string& PkexecLine) {
    for (const Args& command : {StaticAddress("10.77.0.2"), FirstDns("10.77.0.53")}) {
      const ProgramResult result = FMachine->Run(AsNobody(command));
      EXPECT_EQ(result.ExitCode, 1) << result.Output;
      EXPECT_TRUE(result.Output.starts_with(Text + "\n\n")) << result.Output;
      EXPECT_NE(result.Output.find(PkexecLine, Text.size()), std::string::npos) << result.Output;
    }
    EXPECT_EQ(FMachine->Tool("ipconfig", {"/all"}).Output.find("IP Address"), std::string::npos);
    EXPECT_EQ(FMachine->File("/etc/resolv.conf"), NetnsPair::InitialResolver);
  }

  std::unique_ptr<ManagedMachine> FMachine;
};

TEST_F(NetnsElevation, WithoutPolkitTheUserIsToldToRunItAsRoot) {
  Start(std::nullopt);  // a system bus, and no polkit service on it
  if (IsSkipped()) {
    return;
  }
  ExpectRefused(netsh::NoPolkitText, "org.freedesktop.PolicyKit1");
}

TEST_F(NetnsElevation, WithoutAnAgentTheUserIsToldToStartOne) {
  Start("");  // the system's rules: an administrator's password, and nobody to ask for it
  if (IsSkipped()) {
    return;
  }
  ExpectRefused(netsh::NoAuthenticationAgentText, "authentication agent");
}

TEST_F(NetnsElevation, ARefusalSaysSo) {
  Start(
      "polkit.addRule(function(action, subject) {\n"
      "  if (subject.user == 'nobody') { return polkit.Result.NO; }\n"
      "});\n");
  if (IsSkipped()) {
    return;
  }
  ExpectRefused(netsh::AuthenticationRefusedText, "Not authorized");
}

TEST_F(NetnsElevation, CtrlDAtThePasswordPromptIsACancel) {
  // root's password is asked for; pkexec's own agent asks on the terminal.
  Start("polkit.addAdminRule(function(action, subject) { return ['unix-user:0']; });\n");
  if (IsSkipped()) {
    return;
  }
  const ProgramResult result =
      CancelAtThePasswordPrompt(FMachine->Inside(AsNobody(StaticAddress("10.77.0.2"))));
  EXPECT_EQ(result.ExitCode, 1) << result.Output;
  const std::size_t prompt = result.Output.find("Password:");
  const std::size_t ours = result.Output.find(netsh::AuthenticationRefusedText);
  EXPECT_NE(prompt, std::string::npos) << result.Output;
  EXPECT_NE(ours, std::string::npos) << result.Output;
  EXPECT_LT(prompt, ours) << result.Output;
  EXPECT_EQ(FMachine->Tool("ipconfig", {"/all"}).Output.find("IP Address"), std::string::npos);
}

}  // namespace
}  // namespace zandel::netns
