#pragma once
// Changes the resolver file as a whole. The file itself is replaced: a new
// file beside the one /etc/resolv.conf leads to (through its symbolic link,
// if it is one) renamed over it, so a reader sees the old text or the new,
// never a part. Inside "ip netns exec" the file is the namespace's own,
// bind-mounted over /etc/resolv.conf, and a mount point cannot be renamed
// over: that one file is rewritten through the open file instead. Both run
// under a lock against a second netsh.

#include <functional>
#include <string>

namespace zandel::netsh {

void ChangeResolverFile(const std::string& Path,
                        const std::function<std::string(const std::string&)>& Change);

// Whether Path is a mount point of its own (a file bind-mounted over another).
bool IsMountPoint(const std::string& Path);

}  // namespace zandel::netsh
