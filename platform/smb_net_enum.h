#pragma once
// The SMB neighbourhood source with the SMB client settings taken from a file
// of one's own instead of the user's, for walks of a network set up on
// purpose (tests against their own servers). POSIX only: Windows walks the
// neighbourhood through its network provider.

#include <memory>
#include <string>

#include "platform/net_enum.h"

namespace zandel::platform {

std::unique_ptr<NetEnumSource> MakeSmbNetEnumSource(const std::string& ConfigFile);

}  // namespace zandel::platform
