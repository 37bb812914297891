#include "tools/ipconfig/report.h"

#include <cstdio>

namespace zandel::ipconfig {
namespace {

constexpr std::size_t Indent = 8;
// The colon's column, counted from 0; values start two further on, and the
// further servers and gateways of a list are indented to there.
constexpr std::size_t ColonColumn = 42;

class Lines {
 public:
  void Add(const std::string& Line) { FText += Line + LineEnd; }
  void Blank() { Add(""); }
  void Field(const std::string& Name, const std::string& Value) { Add(Label(Name) + Value); }
  void More(const std::string& Value) { Add(std::string(ColonColumn + 2, ' ') + Value); }
  std::string Text() const { return FText; }

 private:
  std::string FText;
};

std::string PhysicalAddress(const std::vector<std::uint8_t>& Bytes) {
  std::string text;
  for (std::uint8_t byte : Bytes) {
    char part[4];
    std::snprintf(part, sizeof part, text.empty() ? "%02X" : "-%02X", byte);
    text += part;
  }
  return text;
}

}  // namespace

std::string Label(const std::string& Name) {
  // The one label whose padding breaks the pattern, copied as the tool shows it.
  if (Name == "Connection-specific DNS Suffix") {
    return std::string(Indent, ' ') + Name + "  . : ";
  }
  std::string label = std::string(Indent, ' ') + Name;
  // Dots stand on the even columns, so the labels line up whatever their length.
  while (label.size() < ColonColumn - 1) {
    label += label.size() % 2 == 0 ? '.' : ' ';
  }
  return label + " : ";
}

std::string FormatReport(const MachineState& State, bool All) {
  Lines out;
  out.Blank();
  out.Add("Linux IP Configuration");
  out.Blank();
  if (All) {
    out.Field("Host Name", State.HostName);
  }
  for (const Adapter& adapter : State.Adapters) {
    out.Blank();
    out.Add("Ethernet adapter " + adapter.Name + ":");
    out.Blank();
    if (adapter.Addresses.empty() && !adapter.Carrier) {
      out.Field("Media State", "Media disconnected");
      if (All) {
        out.Field("Physical Address", PhysicalAddress(adapter.HardwareAddress));
      }
      continue;
    }
    out.Field("Connection-specific DNS Suffix", "");
    if (All) {
      out.Field("Physical Address", PhysicalAddress(adapter.HardwareAddress));
    }
    if (adapter.Addresses.empty()) {
      continue;
    }
    for (const AdapterAddress& address : adapter.Addresses) {
      out.Field("IP Address", netlink::FormatIpv4(address.Address));
      out.Field("Subnet Mask", netlink::FormatIpv4(netlink::MaskOf(address.PrefixLength)));
    }
    out.Field("Default Gateway",
              adapter.Gateways.empty() ? "" : netlink::FormatIpv4(adapter.Gateways.front()));
    for (std::size_t i = 1; i < adapter.Gateways.size(); ++i) {
      out.More(netlink::FormatIpv4(adapter.Gateways[i]));
    }
    if (All && !State.DnsServers.empty()) {
      out.Field("DNS Servers", netlink::FormatIpv4(State.DnsServers.front()));
      for (std::size_t i = 1; i < State.DnsServers.size(); ++i) {
        out.More(netlink::FormatIpv4(State.DnsServers[i]));
      }
    }
  }
  return out.Text();
}

}  // namespace zandel::ipconfig
