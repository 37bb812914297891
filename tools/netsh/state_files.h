#pragma once
// Where our netsh keeps what it must remember about a connection between two
// runs (the DHCP client it started, the lease that client holds, the DNS
// servers it put into the resolver file): a runtime folder per network
// namespace, so interfaces of the same name in two namespaces never share
// files. Gone after a restart, like the state it describes.

#include <filesystem>
#include <string>
#include <string_view>

namespace zandel::netsh {

// "/run/zandel-netsh/net-<inode of the network namespace>".
std::filesystem::path RuntimeFolder();
std::string NamespaceId();

// The file of an interface in the runtime folder or one of its subfolders.
// An interface name never holds a slash, but the name comes from the command
// line.
std::filesystem::path FileFor(const std::string& Interface, std::string_view Suffix,
                              std::string_view Subfolder = {});
// The same, with its folders made, for writing it.
std::filesystem::path NewFileFor(const std::string& Interface, std::string_view Suffix,
                                 std::string_view Subfolder = {});

// Replaces the file's content; an empty Text removes it.
void WriteState(const std::filesystem::path& Path, const std::string& Text);

std::string ReadText(const std::filesystem::path& Path);

}  // namespace zandel::netsh
