// A stand-in for a console tool of the system (copied beside zandel.exe as
// ipconfig.exe or netsh.exe, in the folder the test build's switch names). As NAME.exe it
// appends its whole command line, as it received it, to NAME.log beside
// itself; prints NAME.out from there when that exists, byte for byte; and
// exits with the number in NAME.code, 0 when there is none.

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string ModulePath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

std::string ReadAll(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  std::string stem = ModulePath();
  stem = stem.substr(0, stem.rfind('.'));

  std::ofstream(stem + ".log", std::ios::binary | std::ios::app) << GetCommandLineA() << "\n";

  const std::string output = ReadAll(stem + ".out");
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output.data(), static_cast<DWORD>(output.size()),
            &written, nullptr);

  int code = 0;
  std::istringstream(ReadAll(stem + ".code")) >> code;
  return code;
}
