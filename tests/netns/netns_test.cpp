/*
 * Wraps each test in a before-and-after comparison of the machine's network state, and builds the
 * command lines and report texts the tests share. SetUp records that state before the pair exists
 * and TearDown compares it once the pair is gone, so anything left behind shows as a difference.
 * The text builders follow the report's column layout, so tests can compare whole lines.
 */
#include "tests/netns/netns_test.h"

#include <fstream>
#include <sstream>

namespace zandel::netns {

Args StaticAddress(const std::string& Address, const std::string& Mask,
                   const std::string& Gateway) {
  return {"-c",
          "int",
          "ip",
          "set",
          "address",
          "name=" + std::string(NetnsPair::ClientInterface),
          "source=static",
          "addr=" + Address,
          "mask=" + Mask,
          "gateway=" + Gateway,
          "gwmetric=0"};
}

Args FirstDns(const std::string& Server) {
  return {"-c",
          "int",
          "ip",
          "set",
          "dns",
          "name=" + std::string(NetnsPair::ClientInterface),
          "source=static",
          "addr=" + Server};
}

Args SecondDns(const std::string& Server) {
  return {"int", "ip", "add", "dns", NetnsPair::ClientInterface, Server, "index=2"};
}

std::string HostState() {
  std::ifstream resolver("/etc/resolv.conf", std::ios::binary);
  std::ostringstream text;
  text << resolver.rdbuf();
  return RunProgram({"ip", "-4", "-br", "addr"}).Output + RunProgram({"ip", "-4", "route"}).Output +
         text.str();
}

std::string ReportLine(const std::string& Label, const std::string& Value) {
  std::string line = "        " + Label;
  // Values start at column 44: padding stops at 41 and " : " adds three. Dots fall on even
  // positions, so they line up under each other: "IP Address" reaches 18 and goes on with a dot,
  // "Subnet Mask" reaches 19 and goes on with a space.
  while (line.size() < 41) {
    line += line.size() % 2 == 0 ? '.' : ' ';
  }
  return line + " : " + Value + "\r\r\n";
}

std::string SettingsLines(const std::string& Address, const std::string& Mask,
                          const std::string& Gateway, const std::string& Dns1,
                          const std::string& Dns2) {
  return ReportLine("IP Address", Address) + ReportLine("Subnet Mask", Mask) +
         ReportLine("Default Gateway", Gateway) + ReportLine("DNS Servers", Dns1) +
         std::string(44, ' ') + Dns2 + "\r\r\n";
}

void NetnsTest::SetUp() {
  if (const std::string reason = WhyNotRunnable(); !reason.empty()) {
    GTEST_SKIP() << reason;
  }
  // The static initialiser runs the clean-up once per test process.
  static const bool cleaned = (NetnsPair::RemoveLeftovers(), true);
  (void)cleaned;
  FHostState = HostState();
  Pair = std::make_unique<NetnsPair>();
}

void NetnsTest::TearDown() {
  // gtest calls TearDown after a skipped SetUp too, and Pair is null then.
  if (!Pair) {
    return;
  }
  Pair.reset();
  EXPECT_EQ(HostState(), FHostState) << "the machine's own settings changed";
}

std::string NetnsTest::IpconfigAll() const {
  const ProgramResult result = Pair->Tool("ipconfig", {"/all"});
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  return result.Output;
}

}  // namespace zandel::netns
