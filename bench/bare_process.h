#pragma once
// The reference a started program is measured against: the least a caller
// can do to run it, with posix_spawn, one pipe read to its end and a wait,
// and nothing of the program's own runner. One thread.

#include <string>
#include <vector>

namespace zandel::bench {

// The folder of this executable, where the benchmarks' programs are built.
std::string OwnFolder();

// Runs Path with Arguments (the first is the program's name), its output
// read and dropped; returns its exit code, or -1 when it could not start.
int BareRun(const std::string& Path, const std::vector<std::string>& Arguments);

// BareRun, but a failure to start or an exit code other than 0 raises
// std::runtime_error with what the program printed.
void MustRun(const std::string& Path, const std::vector<std::string>& Arguments);

// The least a safe save of Bytes to Path does: one write to a new file
// beside it, fsync, rename over Path and fsync of the folder, so that the
// swap itself is on disk. Returns the seconds it took.
double BareSafeSave(const std::string& Path, const std::vector<char>& Bytes);

}  // namespace zandel::bench
