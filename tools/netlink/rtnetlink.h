#pragma once
// The kernel's IPv4 interface state through one rtnetlink socket: links,
// addresses, default routes, and the few changes our netsh makes. Each
// `RouteSocket` is used by one thread; every call blocks until the kernel has
// answered. Failures raise `NetlinkError` with the errno the kernel gave.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/netlink/ipv4.h"

struct mnl_socket;
struct nlmsghdr;

namespace zandel::netlink {

class NetlinkError : public std::runtime_error {
 public:
  NetlinkError(const std::string& Context, int Errno);
  const std::string& Context() const { return FContext; }
  int Errno() const { return FErrno; }

 private:
  std::string FContext;
  int FErrno;
};

struct Link {
  int Index = 0;
  std::string Name;
  bool Loopback = false;
  unsigned Type = 0;  // ARPHRD_ETHER for Ethernet, veth and wireless links
  bool Up = false;
  bool Carrier = false;
  std::vector<std::uint8_t> HardwareAddress;
};

struct InterfaceAddress {
  int Index = 0;
  Ipv4 Address = 0;
  int PrefixLength = 0;
};

// A default route of the main table.
struct DefaultRoute {
  int Index = 0;
  Ipv4 Gateway = 0;  // 0 for a route straight onto the link
  std::uint32_t Metric = 0;
};

class RouteSocket {
 public:
  RouteSocket();
  ~RouteSocket();
  RouteSocket(const RouteSocket&) = delete;
  RouteSocket& operator=(const RouteSocket&) = delete;

  // In the kernel's order, which is the order of the interface indexes.
  std::vector<Link> Links();
  std::vector<InterfaceAddress> Addresses();
  std::vector<DefaultRoute> DefaultRoutes();

  void SetLinkUp(int Index);
  void AddAddress(int Index, Ipv4 Address, int PrefixLength);
  // An address that is already gone (the kernel drops the secondaries with
  // their primary) counts as deleted.
  void DeleteAddress(const InterfaceAddress& Address);
  // OnLink lets the gateway lie outside the interface's subnets, as Windows allows.
  void AddDefaultRoute(int Index, Ipv4 Gateway, std::uint32_t Metric, bool OnLink);
  void DeleteDefaultRoute(const DefaultRoute& Route);

 private:
  using Callback = int (*)(const nlmsghdr*, void*);
  // Sends the request and reads answers until the dump ends or the kernel
  // acknowledges; the callback sees each data message.
  void Exchange(nlmsghdr* Request, Callback OnMessage, void* Data, const char* Context);

  mnl_socket* FSocket = nullptr;
  unsigned FPortId = 0;
  unsigned FSequence = 0;
};

}  // namespace zandel::netlink
