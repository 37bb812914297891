#pragma once
// The module that holds the NetworkManager backend, and with it libnm and its
// libraries: they take several milliseconds to load and set up, so netsh
// loads the module only when NetworkManager holds its name on the system bus
// and leaves it loaded until it ends. The module takes what it needs of
// netsh (its messages, its errors) from the program itself.

#include "tools/netlink/rtnetlink.h"
#include "tools/netsh/backend.h"

// The module's file, beside the netsh program.
inline constexpr const char* NetworkManagerModuleFile = "netsh-networkmanager.so";

// In the module: the backend for Link when NetworkManager manages its device
// (the caller owns it), else null.
extern "C" zandel::netsh::Backend* ZandelNetshNetworkManager(const zandel::netlink::Link& Link);
