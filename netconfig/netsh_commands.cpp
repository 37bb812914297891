#include "netconfig/netsh_commands.h"

#include <algorithm>

#include "platform/command_line.h"

namespace zandel {

namespace {

// By the Windows rules, so that every name reaches netsh as one argument: a
// name ending in a backslash would otherwise escape the closing quote.
std::string Quoted(std::string_view Text) {
  return platform::QuotedArgument(Text);
}

void AppendValidation(std::string& Line, TDnsValidation Validation) {
  if (Validation == TDnsValidation::Skipped) {
    Line += " validate=no";
  }
}

}  // namespace

std::string AutoAddressCommand(std::string_view ConnectionName) {
  return "netsh -c int ip set address name=" + Quoted(ConnectionName) + " source=dhcp";
}

std::string StaticAddressCommand(std::string_view ConnectionName, std::string_view Address,
                                 std::string_view Mask, std::string_view Gateway) {
  std::string line =
      "netsh -c int ip set address name=" + Quoted(ConnectionName) + " source=static addr=";
  line += Address;
  line += " mask=";
  line += Mask;
  if (Gateway.empty()) {
    line += " gateway=none";
    return line;
  }
  line += " gateway=";
  line += Gateway;
  line += " gwmetric=0";
  return line;
}

std::string AutoDnsCommand(std::string_view ConnectionName) {
  return "netsh interface ip set dns " + Quoted(ConnectionName) + " dhcp";
}

std::string ShowConfigCommand(std::string_view ConnectionName) {
  return "netsh interface ip show config name=" + Quoted(ConnectionName);
}

std::string FirstStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns1,
                                  TDnsValidation Validation) {
  std::string line =
      "netsh -c int ip set dns name=" + Quoted(ConnectionName) + " source=static addr=";
  line += Dns1;
  AppendValidation(line, Validation);
  return line;
}

std::string SecondStaticDnsCommand(std::string_view ConnectionName, std::string_view Dns2,
                                   TDnsValidation Validation) {
  std::string line = "netsh int ip add dns " + Quoted(ConnectionName) + " ";
  line += Dns2;
  line += " index=2";
  AppendValidation(line, Validation);
  return line;
}

bool UnsafeCommandValue(std::string_view Value) {
  return std::any_of(Value.begin(), Value.end(), [](char C) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // in the < 0x20 test; as unsigned it is 233.
    const auto byte = static_cast<unsigned char>(C);
    return byte == '"' || byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace zandel
