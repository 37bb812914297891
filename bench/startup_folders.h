#pragma once
// The folders a start-up benchmark starts its program in, under the system's
// temporary folder: "none" without a profile file, and one for each profile
// count with its file, made when first asked for. Where a program is given,
// each folder gets a copy of it named ProgramName, as a Windows program is
// started from its own folder. Removed with the object.

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

namespace zandel::bench {

class TStartupFolders {
 public:
  // Write makes a profile file of the given path and count.
  using TWriteProfiles = std::function<void(const std::string& Path, int Count)>;

  TStartupFolders(const std::string& Name, TWriteProfiles Write, std::filesystem::path Program = {},
                  std::string ProgramName = {})
      : FWrite(std::move(Write)),
        FProgram(std::move(Program)),
        FProgramName(std::move(ProgramName)),
        FRoot(std::filesystem::temp_directory_path() /
              ("zandel-bench-" + Name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(FRoot);
    Make(Empty());
  }
  ~TStartupFolders() { std::filesystem::remove_all(FRoot); }
  TStartupFolders(const TStartupFolders&) = delete;
  TStartupFolders& operator=(const TStartupFolders&) = delete;

  std::filesystem::path Empty() const { return FRoot / "none"; }
  std::filesystem::path WithProfiles(int Count) const {
    std::filesystem::path folder = FRoot / std::to_string(Count);
    if (!std::filesystem::exists(folder)) {
      Make(folder);
      FWrite((folder / "ZeVA.dat").string(), Count);
    }
    return folder;
  }

 private:
  void Make(const std::filesystem::path& Folder) const {
    std::filesystem::create_directories(Folder);
    if (!FProgram.empty()) {
      std::filesystem::copy_file(FProgram, Folder / FProgramName);
    }
  }

  TWriteProfiles FWrite;
  std::filesystem::path FProgram;
  std::string FProgramName;
  std::filesystem::path FRoot;
};

}  // namespace zandel::bench
