#pragma once
// The settings an apply puts on a connection, as texts: what the window's
// boxes and check boxes hold, or what a stored profile keeps.

#include <string>

namespace zandel {

struct TApplyValues {
  std::string Connection;
  bool AutoAddress = false;
  std::string Address;
  std::string Mask;
  std::string Gateway;
  bool AutoDns = false;
  std::string Dns1;
  std::string Dns2;

  bool operator==(const TApplyValues&) const = default;
};

}  // namespace zandel
