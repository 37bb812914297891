/*
 * Follows Linux's link to the running executable, then drops the file name.
 */
#include "app/cli/tests/program_folder.h"

namespace zandel::testing {

std::filesystem::path ProgramFolder() {
  return std::filesystem::canonical("/proc/self/exe").parent_path();
}

}  // namespace zandel::testing
