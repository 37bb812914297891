/*
 * Reads the kernel's links, IPv4 addresses and default routes, and changes them, with rtnetlink
 * messages built by libmnl. Each public call fills a `Request` on its stack, first the family
 * header and then the attributes, and passes it to `Exchange`, which sends it and reads until the
 * dump ends or the acknowledgement comes. During a dump, `OnLink`, `OnAddress` and `OnRoute` turn
 * each message into one entry of the caller's vector, reached through the `void*` argument.
 * Addresses are in host order in the program and in network order in messages; `PutIpv4` and
 * `GetIpv4` convert between the two.
 */
#include "tools/netlink/rtnetlink.h"

#include <arpa/inet.h>
#include <libmnl/libmnl.h>
#include <linux/if.h>
#include <linux/if_addr.h>
#include <linux/if_link.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace zandel::netlink {
namespace {

// Large enough for one part of a dump, as the kernel sends them.
constexpr std::size_t DumpBufferSize = 32768;

// libmnl zeroes the header it appends, so a field the caller leaves unset goes out as 0. The
// header must be put before any attribute, because both are added at the current end of the
// message.
template <typename T>
T* PutHeader(nlmsghdr* Message) {
  return static_cast<T*>(mnl_nlmsg_put_extra_header(Message, sizeof(T)));
}

template <typename T>
const T* Payload(const nlmsghdr* Message) {
  return static_cast<const T*>(mnl_nlmsg_get_payload(Message));
}

void PutIpv4(nlmsghdr* Message, std::uint16_t Type, Ipv4 Address) {
  const std::uint32_t network = htonl(Address);
  mnl_attr_put(Message, Type, sizeof(network), &network);
}

// An attribute that is not four bytes long gives 0 rather than a read beyond its end.
Ipv4 GetIpv4(const nlattr* Attribute) {
  if (mnl_attr_get_payload_len(Attribute) != sizeof(std::uint32_t)) {
    return 0;
  }
  return ntohl(mnl_attr_get_u32(Attribute));
}

int OnLinkAttribute(const nlattr* Attribute, void* Data) {
  Link& link = *static_cast<Link*>(Data);
  switch (mnl_attr_get_type(Attribute)) {
    case IFLA_IFNAME:
      // `mnl_attr_get_str` hands out a plain C string, so the terminating NUL is checked first;
      // without one the link keeps its empty name.
      if (mnl_attr_validate(Attribute, MNL_TYPE_NUL_STRING) >= 0) {
        link.Name = mnl_attr_get_str(Attribute);
      }
      break;
    case IFLA_ADDRESS: {
      const auto* bytes = static_cast<const std::uint8_t*>(mnl_attr_get_payload(Attribute));
      link.HardwareAddress.assign(bytes, bytes + mnl_attr_get_payload_len(Attribute));
      break;
    }
    default:
      break;
  }
  return MNL_CB_OK;
}

int OnLink(const nlmsghdr* Message, void* Data) {
  const auto* info = Payload<ifinfomsg>(Message);
  Link link;
  link.Index = info->ifi_index;
  link.Loopback = (info->ifi_flags & IFF_LOOPBACK) != 0;
  link.Type = info->ifi_type;
  link.Up = (info->ifi_flags & IFF_UP) != 0;
  // IFF_UP is the administrative state and IFF_LOWER_UP the carrier: an interface switched on with
  // its cable out has `Up` true and `Carrier` false.
  link.Carrier = (info->ifi_flags & IFF_LOWER_UP) != 0;
  mnl_attr_parse(Message, sizeof(*info), OnLinkAttribute, &link);
  static_cast<std::vector<Link>*>(Data)->push_back(std::move(link));
  return MNL_CB_OK;
}

struct AddressAttributes {
  Ipv4 Local = 0;
  Ipv4 Peer = 0;
  bool HasLocal = false;
  bool HasPeer = false;
};

int OnAddressAttribute(const nlattr* Attribute, void* Data) {
  auto& found = *static_cast<AddressAttributes*>(Data);
  switch (mnl_attr_get_type(Attribute)) {
    case IFA_LOCAL:
      found.Local = GetIpv4(Attribute);
      found.HasLocal = true;
      break;
    case IFA_ADDRESS:
      found.Peer = GetIpv4(Attribute);
      found.HasPeer = true;
      break;
    default:
      break;
  }
  return MNL_CB_OK;
}

int OnAddress(const nlmsghdr* Message, void* Data) {
  const auto* info = Payload<ifaddrmsg>(Message);
  if (info->ifa_family != AF_INET) {
    return MNL_CB_OK;
  }
  AddressAttributes found;
  mnl_attr_parse(Message, sizeof(*info), OnAddressAttribute, &found);
  if (!found.HasLocal && !found.HasPeer) {
    return MNL_CB_OK;
  }
  InterfaceAddress address;
  address.Index = static_cast<int>(info->ifa_index);
  // IFA_LOCAL is the interface's own address; IFA_ADDRESS differs from it only
  // on point-to-point links, where it names the peer.
  address.Address = found.HasLocal ? found.Local : found.Peer;
  address.PrefixLength = info->ifa_prefixlen;
  static_cast<std::vector<InterfaceAddress>*>(Data)->push_back(address);
  return MNL_CB_OK;
}

struct RouteAttributes {
  DefaultRoute Route;
  std::uint32_t Table = 0;
  bool Multipath = false;
};

int OnRouteAttribute(const nlattr* Attribute, void* Data) {
  auto& found = *static_cast<RouteAttributes*>(Data);
  switch (mnl_attr_get_type(Attribute)) {
    case RTA_OIF:
      found.Route.Index = static_cast<int>(mnl_attr_get_u32(Attribute));
      break;
    case RTA_GATEWAY:
      found.Route.Gateway = GetIpv4(Attribute);
      break;
    case RTA_PRIORITY:
      found.Route.Metric = mnl_attr_get_u32(Attribute);
      break;
    case RTA_TABLE:
      found.Table = mnl_attr_get_u32(Attribute);
      break;
    case RTA_MULTIPATH:
      found.Multipath = true;
      break;
    default:
      break;
  }
  return MNL_CB_OK;
}

int OnRoute(const nlmsghdr* Message, void* Data) {
  const auto* info = Payload<rtmsg>(Message);
  // A destination length of 0 makes a route a default route. RTN_UNICAST leaves out blackhole and
  // unreachable defaults, which lead to no interface a connection could own.
  if (info->rtm_family != AF_INET || info->rtm_dst_len != 0 || info->rtm_type != RTN_UNICAST) {
    return MNL_CB_OK;
  }
  RouteAttributes found;
  // The header's table field has only 8 bits. RTA_TABLE, when present, overwrites this value with
  // the full 32-bit number during the parse, so the table can be judged only afterwards.
  found.Table = info->rtm_table;
  mnl_attr_parse(Message, sizeof(*info), OnRouteAttribute, &found);
  // A route over several next hops names no single interface.
  if (found.Table != RT_TABLE_MAIN || found.Multipath || found.Route.Index == 0) {
    return MNL_CB_OK;
  }
  static_cast<std::vector<DefaultRoute>*>(Data)->push_back(found.Route);
  return MNL_CB_OK;
}

// A request under construction. `Message` points into the object's own `Buffer`, so a copy would
// still write to the first object; use it where it was made. The attribute calls used here do not
// check the room left: the largest request, `AddDefaultRoute`, takes 16 bytes of netlink header,
// 12 of rtmsg and three attributes of 8, so 52 of the 512.
struct Request {
  alignas(nlmsghdr) char Buffer[512] = {};
  nlmsghdr* Message;

  Request(std::uint16_t Type, std::uint16_t Flags) : Message(mnl_nlmsg_put_header(Buffer)) {
    Message->nlmsg_type = Type;
    Message->nlmsg_flags = NLM_F_REQUEST | Flags;
  }
};

}  // namespace

// The text joins both parts, as in "Cannot add the address: File exists"; the number is kept apart
// so that the delete calls can tell "already gone" from a real failure.
NetlinkError::NetlinkError(const std::string& Context, int Errno)
    : std::runtime_error(Context + ": " + std::strerror(Errno)), FContext(Context), FErrno(Errno) {}

RouteSocket::RouteSocket() {
  // Close-on-exec, so that a DHCP client started by our netsh does not hold it.
  FSocket = mnl_socket_open2(NETLINK_ROUTE, SOCK_CLOEXEC);
  if (FSocket == nullptr) {
    throw NetlinkError("Cannot open a netlink socket", errno);
  }
  if (mnl_socket_bind(FSocket, 0, MNL_SOCKET_AUTOPID) < 0) {
    // Closing the socket may change errno, so it is saved first. The close must happen here
    // because the destructor does not run for an object whose constructor throws.
    const int error = errno;
    mnl_socket_close(FSocket);
    throw NetlinkError("Cannot bind a netlink socket", error);
  }
  FPortId = mnl_socket_get_portid(FSocket);
  FSequence = static_cast<unsigned>(std::time(nullptr));
}

RouteSocket::~RouteSocket() {
  mnl_socket_close(FSocket);
}

// The new sequence number and the port id are what `mnl_cb_run` compares each reply with, so an
// answer to another request is an error, not data. Changes pass a null callback: they ask for an
// acknowledgement only, and the kernel's refusal still arrives as an exception.
void RouteSocket::Exchange(nlmsghdr* Message, Callback OnMessage, void* Data, const char* Context) {
  Message->nlmsg_seq = ++FSequence;
  if (mnl_socket_sendto(FSocket, Message, Message->nlmsg_len) < 0) {
    throw NetlinkError(Context, errno);
  }
  std::vector<char> buffer(DumpBufferSize);
  for (;;) {
    const ssize_t received = mnl_socket_recvfrom(FSocket, buffer.data(), buffer.size());
    if (received < 0) {
      // A signal interrupted the wait; the request is already sent, so only the read is repeated.
      if (errno == EINTR) {
        continue;
      }
      throw NetlinkError(Context, errno);
    }
    const int result = mnl_cb_run(buffer.data(), static_cast<std::size_t>(received), FSequence,
                                  FPortId, OnMessage, Data);
    // One read may hold several messages, and libmnl walks through them all. An error message from
    // the kernel makes it return a negative result with errno set to the kernel's code.
    if (result < 0) {
      throw NetlinkError(Context, errno);
    }
    // The end of a dump and an acknowledgement both give MNL_CB_STOP. A larger result means that
    // more parts of the dump are still to be read.
    if (result <= MNL_CB_STOP) {
      return;
    }
  }
}

std::vector<Link> RouteSocket::Links() {
  Request request(RTM_GETLINK, NLM_F_DUMP);
  PutHeader<rtgenmsg>(request.Message)->rtgen_family = AF_UNSPEC;
  std::vector<Link> links;
  Exchange(request.Message, OnLink, &links, "Cannot list the interfaces");
  return links;
}

std::vector<InterfaceAddress> RouteSocket::Addresses() {
  Request request(RTM_GETADDR, NLM_F_DUMP);
  PutHeader<ifaddrmsg>(request.Message)->ifa_family = AF_INET;
  std::vector<InterfaceAddress> addresses;
  Exchange(request.Message, OnAddress, &addresses, "Cannot list the addresses");
  return addresses;
}

std::vector<DefaultRoute> RouteSocket::DefaultRoutes() {
  Request request(RTM_GETROUTE, NLM_F_DUMP);
  PutHeader<rtmsg>(request.Message)->rtm_family = AF_INET;
  std::vector<DefaultRoute> routes;
  Exchange(request.Message, OnRoute, &routes, "Cannot list the routes");
  return routes;
}

void RouteSocket::SetLinkUp(int Index) {
  Request request(RTM_NEWLINK, NLM_F_ACK);
  auto* info = PutHeader<ifinfomsg>(request.Message);
  info->ifi_family = AF_UNSPEC;
  info->ifi_index = Index;
  info->ifi_flags = IFF_UP;
  // `ifi_change` is the mask of flags to alter: with only IFF_UP in it, the interface's other
  // flags stay as they are.
  info->ifi_change = IFF_UP;
  Exchange(request.Message, nullptr, nullptr, "Cannot bring the interface up");
}

void RouteSocket::AddAddress(int Index, Ipv4 Address, int PrefixLength) {
  // With NLM_F_EXCL an address already on the interface is refused with EEXIST, which reaches the
  // caller as a `NetlinkError`.
  Request request(RTM_NEWADDR, NLM_F_ACK | NLM_F_CREATE | NLM_F_EXCL);
  auto* info = PutHeader<ifaddrmsg>(request.Message);
  info->ifa_family = AF_INET;
  info->ifa_prefixlen = static_cast<unsigned char>(PrefixLength);
  info->ifa_scope = RT_SCOPE_UNIVERSE;
  info->ifa_index = static_cast<unsigned>(Index);
  PutIpv4(request.Message, IFA_LOCAL, Address);
  PutIpv4(request.Message, IFA_ADDRESS, Address);
  if (PrefixLength < 31) {
    PutIpv4(request.Message, IFA_BROADCAST, Address | ~MaskOf(PrefixLength));
  }
  Exchange(request.Message, nullptr, nullptr, "Cannot add the address");
}

void RouteSocket::DeleteAddress(const InterfaceAddress& Address) {
  Request request(RTM_DELADDR, NLM_F_ACK);
  auto* info = PutHeader<ifaddrmsg>(request.Message);
  info->ifa_family = AF_INET;
  info->ifa_prefixlen = static_cast<unsigned char>(Address.PrefixLength);
  info->ifa_index = static_cast<unsigned>(Address.Index);
  PutIpv4(request.Message, IFA_LOCAL, Address.Address);
  try {
    Exchange(request.Message, nullptr, nullptr, "Cannot remove the address");
  } catch (const NetlinkError& error) {
    // EADDRNOTAVAIL is the kernel's answer for an address the interface does not hold; any other
    // failure goes on to the caller.
    if (error.Errno() != EADDRNOTAVAIL) {
      throw;
    }
  }
}

void RouteSocket::AddDefaultRoute(int Index, Ipv4 Gateway, std::uint32_t Metric, bool OnLink) {
  // Appended, not exclusive: another interface may hold a default route of
  // the same metric, and Windows keeps one gateway per connection too.
  Request request(RTM_NEWROUTE, NLM_F_ACK | NLM_F_CREATE | NLM_F_APPEND);
  auto* info = PutHeader<rtmsg>(request.Message);
  info->rtm_family = AF_INET;
  info->rtm_table = RT_TABLE_MAIN;
  info->rtm_protocol = RTPROT_STATIC;
  info->rtm_scope = RT_SCOPE_UNIVERSE;
  info->rtm_type = RTN_UNICAST;
  // Without RTNH_F_ONLINK the kernel refuses a gateway that it cannot reach through a route it
  // already has.
  info->rtm_flags = OnLink ? RTNH_F_ONLINK : 0;
  PutIpv4(request.Message, RTA_GATEWAY, Gateway);
  mnl_attr_put_u32(request.Message, RTA_OIF, static_cast<std::uint32_t>(Index));
  mnl_attr_put_u32(request.Message, RTA_PRIORITY, Metric);
  Exchange(request.Message, nullptr, nullptr, "Cannot add the default gateway");
}

void RouteSocket::DeleteDefaultRoute(const DefaultRoute& Route) {
  Request request(RTM_DELROUTE, NLM_F_ACK);
  auto* info = PutHeader<rtmsg>(request.Message);
  info->rtm_family = AF_INET;
  info->rtm_table = RT_TABLE_MAIN;
  // In a deletion RT_SCOPE_NOWHERE matches a route of any scope, and the type and protocol left at
  // 0 match any too. So a route set by a DHCP client is found as well as one made by
  // `AddDefaultRoute`.
  info->rtm_scope = RT_SCOPE_NOWHERE;
  // A route straight onto the link has no gateway to name; the interface and metric then pick it
  // out.
  if (Route.Gateway != 0) {
    PutIpv4(request.Message, RTA_GATEWAY, Route.Gateway);
  }
  mnl_attr_put_u32(request.Message, RTA_OIF, static_cast<std::uint32_t>(Route.Index));
  mnl_attr_put_u32(request.Message, RTA_PRIORITY, Route.Metric);
  try {
    Exchange(request.Message, nullptr, nullptr, "Cannot remove the default gateway");
  } catch (const NetlinkError& error) {
    // Removing the interface's addresses may already have taken the route along.
    if (error.Errno() != ESRCH) {
      throw;
    }
  }
}

}  // namespace zandel::netlink
