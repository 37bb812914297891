#pragma once
// IPv4 addresses as text: the one reading that every address, mask, gateway
// and DNS server goes through before it is used, in the apply sequence and in
// our netsh alike; and printing, masks and prefixes. Host byte order
// throughout, so masks and prefixes are plain shifts. Pure, any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandel {

using Ipv4 = std::uint32_t;

// What keeps a text from being an address (or a mask).
enum class TIpv4Problem {
  None,
  Empty,              // nothing but blanks
  NotDottedQuad,      // not four decimal numbers separated by dots
  NumberAbove255,     // a part above 255
  LeadingZero,        // "010": Windows reads it as octal, 8
  MaskNotContiguous,  // a mask whose ones do not all come before its zeros
};

struct TIpv4Reading {
  TIpv4Problem Problem = TIpv4Problem::None;
  Ipv4 Value = 0;  // valid when Problem is None

  bool Valid() const { return Problem == TIpv4Problem::None; }
};

// The blanks (spaces, tabs) around Text are dropped; the rest must be the
// strict dotted quad: four decimal parts of one to three digits, each at most
// 255, none with a leading zero, nothing else. The shorthand forms that
// inet_aton takes ("10.1", "0x0a.0.0.1", "010.0.0.1" as octal) are refused,
// since a user who types them means something else than the system reads.
// FormatIpv4 of the value gives back the text without its blanks.
TIpv4Reading ReadIpv4(std::string_view Text);
// ReadIpv4, and the address must be a contiguous mask.
TIpv4Reading ReadIpv4Mask(std::string_view Text);

// The strict dotted quad with nothing around it.
std::optional<Ipv4> ParseIpv4(std::string_view Text);
std::string FormatIpv4(Ipv4 Address);

// The prefix length of a contiguous mask; nullopt for "255.0.255.0" and the like.
std::optional<int> PrefixLength(Ipv4 Mask);
Ipv4 MaskOf(int PrefixLength);

}  // namespace zandel
