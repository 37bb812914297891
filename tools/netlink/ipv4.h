#pragma once
// The netlink layer takes and gives IPv4 values in the core's form, read and
// printed by the core's one parser.

#include "netconfig/ipv4/ipv4.h"

namespace zandel::netlink {

using zandel::FormatIpv4;
using zandel::Ipv4;
using zandel::MaskOf;
using zandel::ParseIpv4;
using zandel::PrefixLength;

}  // namespace zandel::netlink
