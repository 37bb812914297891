// Stands in for netsh and ipconfig beside a copy of zandel-cli, by the name
// it is started under. As netsh it notes each command line in
// "standin-netsh.log" in the current folder and answers "Ok." (exit 0), or
// fails with exit 1 for the connection "missing". As ipconfig it prints the
// report "ipconfig /all" would print after those commands: a static address
// as set, a DHCP lease of 10.0.0.100, the DNS servers as set. "netsh
// interface ip show config" says, as Windows does, whether DHCP gives the
// address and the DNS servers; it changes nothing and is not noted.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string BaseName(std::string Path) {
  const auto slash = Path.find_last_of("/\\");
  Path = slash == std::string::npos ? Path : Path.substr(slash + 1);
  for (char& c : Path) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return Path;
}

std::string ValueOf(const std::vector<std::string>& Words, const std::string& Key) {
  for (const std::string& word : Words) {
    if (word.rfind(Key + "=", 0) == 0) {
      return word.substr(Key.size() + 1);
    }
  }
  return {};
}

struct TState {
  std::string Connection;
  std::string Address;
  std::string Mask;
  std::string Gateway;
  std::vector<std::string> Dns;
  bool AddressDhcp = false;
  bool DnsDhcp = false;
};

TState Replay() {
  TState state;
  std::ifstream log("standin-netsh.log");
  for (std::string line; std::getline(log, line);) {
    std::vector<std::string> words;
    std::istringstream split(line);
    for (std::string word; split >> word;) {
      // The key that skips the server's check changes nothing here.
      if (word != "validate=no") {
        words.push_back(word);
      }
    }
    const bool address = line.find(" set address ") != std::string::npos;
    const bool setDns = line.find(" set dns ") != std::string::npos;
    const bool addDns = line.find(" add dns ") != std::string::npos;
    if (address || (setDns && line.find("name=") != std::string::npos)) {
      state.Connection = ValueOf(words, "name");
    }
    if (address) {
      state.AddressDhcp = ValueOf(words, "source") == "dhcp";
    }
    if (setDns) {
      state.DnsDhcp = words.back() == "dhcp";
    }
    if (address && ValueOf(words, "source") == "dhcp") {
      state.Address = "10.0.0.100";
      state.Mask = "255.255.255.0";
      state.Gateway = "10.0.0.1";
    } else if (address) {
      state.Address = ValueOf(words, "addr");
      state.Mask = ValueOf(words, "mask");
      state.Gateway = ValueOf(words, "gateway");
    } else if (setDns && words.back() == "dhcp") {
      state.Dns = {"10.0.0.53"};
    } else if (setDns) {
      state.Dns = {ValueOf(words, "addr")};
    } else if (addDns && words.size() >= 2) {
      state.Dns.push_back(words[words.size() - 2]);
    }
  }
  return state;
}

int Ipconfig() {
  const TState state = Replay();
  std::printf("\r\r\nWindows IP Configuration\r\r\n");
  if (state.Connection.empty()) {
    return 0;
  }
  std::printf("\r\r\nEthernet adapter %s:\r\r\n\r\r\n", state.Connection.c_str());
  std::printf("        IP Address. . . . . . . . . . . . : %s\r\r\n", state.Address.c_str());
  std::printf("        Subnet Mask . . . . . . . . . . . : %s\r\r\n", state.Mask.c_str());
  std::printf("        Default Gateway . . . . . . . . . : %s\r\r\n", state.Gateway.c_str());
  for (std::size_t i = 0; i < state.Dns.size(); ++i) {
    std::printf(i == 0 ? "        DNS Servers . . . . . . . . . . . : %s\r\r\n"
                       : "                                            %s\r\r\n",
                state.Dns[i].c_str());
  }
  return 0;
}

int Netsh(int Argc, char** Argv) {
  std::string line = "netsh";
  bool missing = false;
  for (int i = 1; i < Argc; ++i) {
    line += std::string(" ") + Argv[i];
    missing =
        missing || std::string(Argv[i]) == "name=missing" || std::string(Argv[i]) == "missing";
  }
  if (missing) {
    std::printf("The interface \"missing\" was not found.\r\n");
    return 1;
  }
  if (line.find(" show config ") != std::string::npos) {
    const TState state = Replay();
    std::printf("\r\nConfiguration for interface \"%s\"\r\n", state.Connection.c_str());
    std::printf("    DHCP enabled:                         %s\r\n",
                state.AddressDhcp ? "Yes" : "No");
    std::printf(state.DnsDhcp ? "    DNS servers configured through DHCP:  %s\r\n\r\n"
                              : "    Statically Configured DNS Servers:    %s\r\n\r\n",
                state.Dns.empty() ? "None" : state.Dns.front().c_str());
    return 0;
  }
  std::ofstream("standin-netsh.log", std::ios::app | std::ios::binary) << line << "\n";
  std::printf("Ok.\r\n\r\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (BaseName(argv[0]).rfind("ipconfig", 0) == 0) {
    return Ipconfig();
  }
  return Netsh(argc, argv);
}
