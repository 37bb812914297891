#include "tools/netsh/address_probe.h"

#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if_arp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace zandel::netsh {
namespace {

// An Ethernet ARP packet for IPv4, as it goes on the wire after the frame
// header.
struct ArpPacket {
  std::uint16_t HardwareType;
  std::uint16_t ProtocolType;
  std::uint8_t HardwareLength;
  std::uint8_t ProtocolLength;
  std::uint16_t Operation;
  std::array<std::uint8_t, 6> SenderHardware;
  std::array<std::uint8_t, 4> SenderAddress;
  std::array<std::uint8_t, 6> TargetHardware;
  std::array<std::uint8_t, 4> TargetAddress;
} __attribute__((packed));

std::array<std::uint8_t, 4> Bytes(netlink::Ipv4 Address) {
  return {static_cast<std::uint8_t>(Address >> 24), static_cast<std::uint8_t>(Address >> 16),
          static_cast<std::uint8_t>(Address >> 8), static_cast<std::uint8_t>(Address)};
}

class PacketSocket {
 public:
  PacketSocket() : FFd(socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_ARP))) {}
  ~PacketSocket() {
    if (FFd >= 0) {
      close(FFd);
    }
  }
  PacketSocket(const PacketSocket&) = delete;
  PacketSocket& operator=(const PacketSocket&) = delete;
  int Fd() const { return FFd; }

 private:
  int FFd;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> AddressHolder(const netlink::Link& Link,
                                                       netlink::Ipv4 Address,
                                                       std::chrono::milliseconds Wait) {
  if (Link.HardwareAddress.size() != 6) {
    return std::nullopt;
  }
  const PacketSocket socket;
  if (socket.Fd() < 0) {
    return std::nullopt;
  }
  sockaddr_ll where{};
  where.sll_family = AF_PACKET;
  where.sll_protocol = htons(ETH_P_ARP);
  where.sll_ifindex = Link.Index;
  if (bind(socket.Fd(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
    return std::nullopt;
  }
  ArpPacket probe{};
  probe.HardwareType = htons(ARPHRD_ETHER);
  probe.ProtocolType = htons(ETH_P_IP);
  probe.HardwareLength = 6;
  probe.ProtocolLength = 4;
  probe.Operation = htons(ARPOP_REQUEST);
  std::memcpy(probe.SenderHardware.data(), Link.HardwareAddress.data(), 6);
  probe.TargetAddress = Bytes(Address);
  sockaddr_ll broadcast = where;
  broadcast.sll_halen = 6;
  std::memset(broadcast.sll_addr, 0xFF, 6);

  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + Wait;
  // Two probes, the second halfway, in case the first is lost.
  bool secondSent = false;
  if (sendto(socket.Fd(), &probe, sizeof probe, 0, reinterpret_cast<const sockaddr*>(&broadcast),
             sizeof broadcast) != static_cast<ssize_t>(sizeof probe)) {
    return std::nullopt;
  }
  const std::array<std::uint8_t, 4> wanted = Bytes(Address);
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      return std::nullopt;
    }
    if (!secondSent && now >= start + Wait / 2) {
      secondSent = true;
      sendto(socket.Fd(), &probe, sizeof probe, 0, reinterpret_cast<const sockaddr*>(&broadcast),
             sizeof broadcast);
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        std::min(deadline, secondSent ? deadline : start + Wait / 2) - now);
    pollfd ready{socket.Fd(), POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) <= 0) {
      continue;
    }
    ArpPacket answer{};
    sockaddr_ll from{};
    socklen_t fromLength = sizeof from;
    const ssize_t got = recvfrom(socket.Fd(), &answer, sizeof answer, 0,
                                 reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (got < static_cast<ssize_t>(sizeof answer) || from.sll_pkttype == PACKET_OUTGOING ||
        ntohs(answer.ProtocolType) != ETH_P_IP || answer.HardwareLength != 6 ||
        answer.ProtocolLength != 4) {
      continue;
    }
    const bool ours =
        std::memcmp(answer.SenderHardware.data(), Link.HardwareAddress.data(), 6) == 0;
    // The holder's reply or announcement, or another host probing for the
    // same address at the same time.
    const bool holds = answer.SenderAddress == wanted;
    const bool probing = ntohs(answer.Operation) == ARPOP_REQUEST &&
                         answer.SenderAddress == std::array<std::uint8_t, 4>{} &&
                         answer.TargetAddress == wanted;
    if (!ours && (holds || probing)) {
      return std::vector<std::uint8_t>(answer.SenderHardware.begin(), answer.SenderHardware.end());
    }
  }
}

}  // namespace zandel::netsh
