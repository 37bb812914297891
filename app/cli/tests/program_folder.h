#pragma once
// The folder of the running test program, where the build puts zandel-cli
// and the stand-ins beside it, and a way to start those programs with
// arguments this program's code page may not hold.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"

namespace zandel::testing {

std::filesystem::path ProgramFolder();

// Runs a program (its path first) with arguments in UTF-8, handed over as a
// console hands over what is typed (on Windows in UTF-16, whatever this
// process's ANSI code page); what it wrote to stdout and stderr together.
platform::ProcessResult RunWithUtf8Arguments(const std::vector<std::string>& Arguments);

}  // namespace zandel::testing
