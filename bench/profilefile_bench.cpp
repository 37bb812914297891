// Loading and saving the profile file through the program's own functions,
// at 100,000 and 1,000,000 profiles, each against the least the system does
// for the same bytes, in the same run:
//   load  LoadTableFile against read() of the file in blocks of the reader's
//         size (16 KiB), into one buffer;
//   save  SaveTableFile (a new file beside the old one, flushed to disk and
//         swapped in) against one write() of the same bytes, fsync, rename
//         and fsync of the folder.
//   first find  the find of a name no profile has, on a table just loaded
//         (the user's first Save after the start), per record scanned,
//         against a scan of 8-byte keys for a value none holds.
// Targets: at least 300 MB/s, at most 5 times (load) or 1.5 times (save)
// the reference, and the first find at most 2 ns a record. The files lie beside the benchmark, on
// the disk a user's profile file would be on. The loads go into the same table again and again,
// which keeps the memory of its records; the first load of a program, which
// takes its memory from the system, is part of the start-up benchmark.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bare_process.h"
#include "bench/bench_report.h"
#include "bench/profile_sets.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

namespace zandel::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t BlockSize = 16384;
constexpr double MegaBytes = 1e6;

std::vector<char> ReadWhole(const std::string& Path) {
  const int fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + Path);
  }
  std::vector<char> bytes(static_cast<std::size_t>(fs::file_size(Path)));
  std::size_t done = 0;
  while (true) {
    const std::size_t want = std::min(BlockSize, bytes.size() - done);
    if (want == 0) {
      break;
    }
    const ssize_t got = read(fd, bytes.data() + done, want);
    if (got <= 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  if (done != bytes.size()) {
    throw std::runtime_error("short read of " + Path);
  }
  return bytes;
}

// read() into a buffer made once, as the reference costs nothing else.
double BareRead(const std::string& Path, std::vector<char>& Buffer) {
  return Seconds([&] {
    const int fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    std::size_t done = 0;
    while (true) {
      const std::size_t want = std::min(BlockSize, Buffer.size() - done);
      const ssize_t got = want == 0 ? 0 : read(fd, Buffer.data() + done, want);
      if (got <= 0) {
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    close(fd);
  });
}

// A scan of Keys for a value none holds, as the least a find that passes
// over every record can cost.
double KeyScan(const std::vector<std::uint64_t>& Keys) {
  volatile std::uint64_t wanted = ~std::uint64_t{0};
  const std::uint64_t key = wanted;
  std::size_t at = 0;
  const double seconds =
      Seconds([&] { at = std::find(Keys.begin(), Keys.end(), key) - Keys.begin(); });
  if (at != Keys.size()) {
    throw std::runtime_error("the key scan found a key");
  }
  return seconds;
}

// Each round loads the file into a table of its own, as the program's start
// does, and times the find that follows.
TPairedRounds FirstFinds(const std::string& Path, TBinaryStreamFormat& Format, int Count) {
  std::vector<std::uint64_t> keys(static_cast<std::size_t>(Count));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i] = i * 0x9E3779B97F4A7C15U;
  }
  const TFieldValue missing = std::string("Branch office VPN -none-");
  return PairedRounds(
      5, 1,
      [&] {
        TMemTable table("TblVuData");
        table.KeepFindKeys("FieldPName");
        LoadTableFile(table, Path, &Format);
        bool found = true;
        const double seconds = Seconds([&] { found = table.FindByValue("FieldPName", missing); });
        if (found || table.RowCount() != Count) {
          throw std::runtime_error("the first find went wrong");
        }
        return seconds;
      },
      [&] { return KeyScan(keys); });
}

void LoadAndSave(const fs::path& Folder, int Count, int Pairs) {
  const std::string path = (Folder / ("ZeVA-" + std::to_string(Count) + ".dat")).string();
  const std::string reference = path + ".reference";
  const std::string count = std::to_string(Count) + " profiles";
  TMemTable table("TblVuData");
  FillProfiles(table, Count);
  TBinaryStreamFormat format;
  SaveTableFile(table, path, &format);
  const std::vector<char> bytes = ReadWhole(path);
  const auto size = static_cast<double>(bytes.size());

  std::vector<char> buffer(bytes.size());
  TMemTable loaded("TblVuData");
  const TPairedRounds loads = PairedRounds(
      5, Pairs, [&] { return Seconds([&] { LoadTableFile(loaded, path, &format); }); },
      [&] { return BareRead(path, buffer); });
  if (loaded.RowCount() != Count) {
    throw std::runtime_error("not every profile loaded");
  }
  const TPairedRounds firstFinds = FirstFinds(path, format, Count);
  const TPairedRounds saves = PairedRounds(
      5, Pairs, [&] { return Seconds([&] { SaveTableFile(table, path, &format); }); },
      [&] { return BareSafeSave(reference, bytes); });
  if (ReadWhole(path) != bytes) {
    throw std::runtime_error("the saved file changed");
  }
  fs::remove(path);
  fs::remove(reference);

  Report(Row("load, " + count, "read() of the same file " + loads.ReferenceTime(), loads.Ratio(),
             "x", TGoal::AtMost, 5));
  Report(Row("load, " + count + ", throughput", "the file's size", loads.Rate(size / MegaBytes),
             "MB/s", TGoal::AtLeast, 300));
  const auto perRecord = [&](const std::vector<double>& Seconds) {
    std::vector<double> ns;
    ns.reserve(Seconds.size());
    for (const double seconds : Seconds) {
      ns.push_back(seconds * 1e9 / Count);
    }
    return SpreadOf(ns);
  };
  Report(Row("first find after a load, " + count + ", per record",
             "a scan of 8-byte keys: " + Duration(MedianOf(firstFinds.Reference)) + ", " +
                 std::to_string(perRecord(firstFinds.Reference).Median).substr(0, 4) +
                 " ns a record",
             perRecord(firstFinds.Measured), "ns", TGoal::AtMost, 2));
  Report(Row("save with fsync and swap, " + count,
             "one write + fsync + rename + folder fsync of the same bytes " + saves.ReferenceTime(),
             saves.Ratio(), "x", TGoal::AtMost, 1.5));
  Report(Row("save with fsync and swap, " + count + ", throughput", "the file's size",
             saves.Rate(size / MegaBytes), "MB/s", TGoal::AtLeast, 300));
}

}  // namespace
}  // namespace zandel::bench

int main() {
  using namespace zandel::bench;
  const fs::path folder = fs::path(OwnFolder()) / "bench-files";
  fs::create_directories(folder);
  for (const auto& [count, pairs] : {std::pair{100000, 9}, std::pair{1000000, 3}}) {
    try {
      LoadAndSave(folder, count, pairs);
    } catch (const std::exception& e) {
      TRow row;
      row.Measure = "load and save, " + std::to_string(count) + " profiles";
      row.Reference = "read(), write + fsync + rename";
      ReportFailure(row, e.what());
    }
  }
  fs::remove_all(folder);
  return AllPassed() ? 0 : 1;
}
