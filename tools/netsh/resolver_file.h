#pragma once
// Changes the resolver file as a whole. The file itself is replaced: a new
// file beside the one /etc/resolv.conf leads to (through its symbolic link,
// if it is one) renamed over it, so a reader sees the old text or the new,
// never a part. A link is never replaced: a link to a file not there yet
// (NetworkManager's while it is stopped) gets that file, and a link into a
// folder that does not exist is refused. Inside "ip netns exec" the file is
// the namespace's own, bind-mounted over /etc/resolv.conf, and a mount point
// cannot be renamed over: that one file is rewritten through the open file
// instead. Both run under a lock against a second netsh.

#include <functional>
#include <string>

namespace zandel::netsh {

// Committed runs under the same lock once the new text is in place (or no
// change was needed), so that what is recorded beside the file never falls
// behind it.
void ChangeResolverFile(const std::string& Path,
                        const std::function<std::string(const std::string&)>& Change,
                        const std::function<void()>& Committed = {});

// Raises NetshError, saying why, when ChangeResolverFile could not write the
// file: a link into a missing folder, a read-only file system, an immutable
// file. Changes nothing.
void CheckResolverFileWritable(const std::string& Path);

// Whether Path is a mount point of its own (a file bind-mounted over another).
bool IsMountPoint(const std::string& Path);

}  // namespace zandel::netsh
