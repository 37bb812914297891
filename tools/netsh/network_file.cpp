/*
 * Turns NetworkSettings into the text of a ".network" file and back. The writer starts with a
 * fixed heading, and the reader accepts only a text that begins with it. The backend reads the
 * settings, alters some and writes the whole file again, so a key that the reader does not know is
 * lost at the next change. The two functions must therefore change together.
 */
#include "tools/netsh/network_file.h"

#include <charconv>
#include <sstream>

namespace zandel::netsh {
namespace {

// Changing this text makes files written earlier read as someone else's, and their settings are
// then no longer taken over.
constexpr const char* Heading = "# Kept by Zandel's netsh for ";

using netlink::FormatIpv4;

}  // namespace

std::string NetworkFileName(const std::string& Interface) {
  return "00-zandel-" + Interface + ".network";
}

std::string NetworkFileText(const std::string& Interface, const NetworkSettings& Settings) {
  std::string text = std::string(Heading) + Interface + "; replaced whole at each change.\n";
  text += "[Match]\nName=" + Interface + "\n\n[Network]\n";
  text += Settings.Dhcp ? "DHCP=ipv4\n" : "DHCP=no\n";
  if (!Settings.Dhcp) {
    text += "Address=" + FormatIpv4(Settings.Address) + "/" +
            std::to_string(Settings.PrefixLength) + "\n";
  }
  // Written in the order given and read back in the same order.
  for (const netlink::Ipv4 server : Settings.Dns) {
    text += "DNS=" + FormatIpv4(server) + "\n";
  }
  if (!Settings.Dhcp && Settings.Gateway) {
    // A gateway outside the subnet is reached on the link, as Windows allows.
    text += "\n[Route]\nGateway=" + FormatIpv4(*Settings.Gateway) + "\nGatewayOnLink=yes\n";
    // Zero is left out and comes back as the field's default, also zero.
    if (Settings.GatewayMetric != 0) {
      text += "Metric=" + std::to_string(Settings.GatewayMetric) + "\n";
    }
  }
  // Kept for a static address too, so a later change to DHCP keeps the DNS servers' source.
  text += std::string("\n[DHCPv4]\nUseDNS=") + (Settings.DnsFromDhcp ? "yes" : "no") + "\n";
  return text;
}

std::optional<NetworkSettings> ParseNetworkFile(const std::string& Text) {
  // With position 0, rfind tests only the start of the text. An empty text gives nullopt too.
  if (Text.rfind(Heading, 0) != 0) {
    return std::nullopt;
  }
  NetworkSettings settings;
  std::istringstream lines(Text);
  for (std::string line; std::getline(lines, line);) {
    // Section names and blank lines have no equals sign and are skipped. Sections are not tracked,
    // so each key must mean the same wherever it stands.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) {
      continue;
    }
    const std::string key = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (key == "DHCP") {
      settings.Dhcp = value == "ipv4";
    } else if (key == "Address") {
      const std::size_t slash = value.find('/');
      settings.Address = netlink::ParseIpv4(value.substr(0, slash)).value_or(0);
      if (slash != std::string::npos) {
        std::from_chars(value.data() + slash + 1, value.data() + value.size(),
                        settings.PrefixLength);
      }
    } else if (key == "Gateway") {
      settings.Gateway = netlink::ParseIpv4(value);
    } else if (key == "Metric") {
      std::from_chars(value.data(), value.data() + value.size(), settings.GatewayMetric);
    } else if (key == "DNS") {
      if (const auto server = netlink::ParseIpv4(value)) {
        settings.Dns.push_back(*server);
      }
    } else if (key == "UseDNS") {
      settings.DnsFromDhcp = value == "yes";
    }
  }
  return settings;
}

}  // namespace zandel::netsh
