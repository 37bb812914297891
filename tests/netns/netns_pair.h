#pragma once
// Two network namespaces joined by a veth pair, made for one test and removed
// with it: a "client" holding the connection our tools change, and a "server"
// for the DHCP server. Each has its own resolver file, so nothing here
// touches this machine's interfaces, routes or /etc/resolv.conf. Needs root;
// used by one thread.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zandel::netns {

struct ProgramResult {
  int ExitCode = -1;   // -1 when it could not start or was killed on time-out
  std::string Output;  // standard output and standard error together
};

struct Spawned {
  pid_t Pid = -1;
  int Error = 0;  // posix_spawn's, 0 when it started
};

// Starts the program directly (looked up on PATH) with no input, its output
// and errors going to OutputFd (-1: nowhere), and does not wait for it.
Spawned SpawnProgram(const std::vector<std::string>& Arguments, int OutputFd);

// Starts the program directly (looked up on PATH) and waits for it.
ProgramResult RunProgram(const std::vector<std::string>& Arguments,
                         std::chrono::seconds TimeLimit = std::chrono::seconds(60));

// The folder of the test executable, where our ipconfig and netsh are built.
std::string ProgramFolder();

// Why these tests cannot run here, or empty when they can.
std::string WhyNotRunnable();

class NetnsPair {
 public:
  static constexpr const char* NamePrefix = "zndt-";
  static constexpr const char* ClientInterface = "zlan0";
  static constexpr const char* ServerInterface = "zsrv0";
  static constexpr const char* ServerAddress = "10.77.0.1";
  static constexpr const char* InitialResolver = "# zandel test\nnameserver 192.0.2.99\n";
  // The DHCP server's renewal time (T1): a client renews its lease this often.
  static constexpr int RenewalSeconds = 10;

  NetnsPair();
  ~NetnsPair();
  NetnsPair(const NetnsPair&) = delete;
  NetnsPair& operator=(const NetnsPair&) = delete;

  // Namespaces, processes and files of earlier runs whose process has ended.
  static void RemoveLeftovers();

  const std::string& Client() const { return FClient; }
  const std::string& Server() const { return FServer; }

  // Runs the program inside the client namespace, as "ip netns exec" does,
  // with the client's resolver file in place of /etc/resolv.conf.
  ProgramResult InClient(std::vector<std::string> Arguments) const;
  ProgramResult InServer(std::vector<std::string> Arguments) const;
  // Our netsh or ipconfig, from the test's folder, inside the client namespace.
  ProgramResult Tool(const std::string& Name, std::vector<std::string> Arguments) const;

  // Runs Body in a child process that has entered the client namespace as
  // "ip netns exec" enters it (network namespace, own mount namespace with
  // the client's resolver file bound over /etc/resolv.conf), and hands back
  // the texts Body returned. An exception in Body fails the call.
  std::vector<std::string> InClientProcess(
      const std::function<std::vector<std::string>()>& Body) const;

  std::string ClientResolver() const;

  // dnsmasq on the server side: addresses 10.77.0.100 to .110, gateway
  // 10.77.0.1, DNS servers 10.77.0.53 and 10.77.0.54, leases of two minutes
  // renewed every RenewalSeconds. Returns once it listens.
  void StartDhcpServer();

 private:
  static void Remove(const std::string& Name);

  std::string FClient;
  std::string FServer;
  std::string FScratch;  // dnsmasq's lease, pid and log files
  pid_t FDhcpServer = 0;
};

}  // namespace zandel::netns
