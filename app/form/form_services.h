#pragma once
// The outside services the main window uses, injected so that tests can put
// stand-ins in their place: those of the shared operations, and the window's
// own. DefaultFormServices() wires each to the platform layer; a test copies
// it and replaces the members it needs. Add a service as one member here and
// one line in form_services.cpp.

#include <functional>
#include <string>

#include "app/operations/operation_services.h"

namespace zandel {

namespace platform {
class NetEnumSource;
}  // namespace platform

class TStrings;

struct TFormServices : TOperationServices {
  // Hands a web address to the desktop's default handler; the result is not
  // reported.
  std::function<void(const std::string& Address)> ShellOpen;
  // Appends the names of the network's servers to the list.
  std::function<void(TStrings& List)> ListNetworkServers;
};

// The platform's services.
TFormServices DefaultFormServices();

// Appends the names of the servers in Source's network neighbourhood to
// List, after the entries it has: the platform's ListNetworkServers, over any
// source.
void AppendNetworkServers(platform::NetEnumSource& Source, TStrings& List);

}  // namespace zandel
