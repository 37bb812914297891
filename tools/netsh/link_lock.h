#pragma once
// One change of a connection at a time: a netsh holds the connection's lock
// (a file in this network namespace's runtime folder under /run) for its
// whole reading, changing and recording, so a second netsh for the same
// connection waits and then makes its change on top of the first one's.
// The lock goes with the process, however it ends. Our dhclient script
// takes none: a netsh holding the lock waits for the lease that script
// brings; its resolver change and record are whole under the resolver
// file's own lock.

#include <string>

namespace zandel::netsh {

// How long a second netsh waits: longer than a DHCP change takes at most.
inline constexpr int LinkLockWaitSeconds = 30;

class LinkLock {
 public:
  // Waits up to LinkLockWaitSeconds; raises NetshError (ConnectionBusyText) after that.
  explicit LinkLock(const std::string& Interface);
  ~LinkLock();
  LinkLock(const LinkLock&) = delete;
  LinkLock& operator=(const LinkLock&) = delete;

 private:
  int FDescriptor = -1;
};

}  // namespace zandel::netsh
