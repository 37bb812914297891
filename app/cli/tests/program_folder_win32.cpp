/*
 * A null module handle makes Windows give the running executable's own path; its folder is
 * returned.
 */
#include <windows.h>

#include "app/cli/tests/program_folder.h"

namespace zandel::testing {

std::filesystem::path ProgramFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return std::filesystem::path(path).parent_path();
}

}  // namespace zandel::testing
