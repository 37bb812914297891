#pragma once
// The folder of the running test program, where the build puts zandel-cli
// and the stand-ins beside it.

#include <filesystem>

namespace zandel::testing {

std::filesystem::path ProgramFolder();

}  // namespace zandel::testing
