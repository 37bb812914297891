// Saving and loading a profile table of 100,000 profiles, in memory and
// through the file (the save includes flushing the new file to disk and
// swapping it in). Bytes per second are the file's size.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "profilefile/binary_stream_format.h"
#include "profilefile/byte_stream.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace {

using namespace zandel;

constexpr int ProfileCount = 100000;

TMemTable& Profiles() {
  static TMemTable* table = [] {
    auto* t = new TMemTable("TblVuData");
    DefineProfileFields(t->FieldDefs);
    t->OpenTable();
    for (int i = 0; i < ProfileCount; ++i) {
      const std::string n = std::to_string(i);
      t->AddRecordValues({"Local Area Connection", "profile " + n, "192.168." + n, "255.255.255.0",
                          "192.168.0.1", "198.51.100.1", "198.51.100.2"});
    }
    return t;
  }();
  return *table;
}

std::string FilePath() {
  return (std::filesystem::temp_directory_path() / "zandel-bench-ZeVA.dat").string();
}

TMemoryStream& SavedFile() {
  static TMemoryStream* stream = [] {
    auto* s = new TMemoryStream;
    TBinaryStreamFormat format;
    SaveTableToStream(Profiles(), *s, &format);
    return s;
  }();
  return *stream;
}

void SaveToMemory(benchmark::State& State) {
  TMemTable& table = Profiles();
  TBinaryStreamFormat format;
  TMemoryStream out;
  for (auto _ : State) {
    SaveTableToStream(table, out, &format);
    benchmark::DoNotOptimize(out.Bytes().data());
  }
  State.SetBytesProcessed(State.iterations() * out.Size());
}

void LoadFromMemory(benchmark::State& State) {
  TMemoryStream& in = SavedFile();
  TMemTable table("TblVuData");
  TBinaryStreamFormat format;
  for (auto _ : State) {
    LoadTableFromStream(table, in, &format);
    benchmark::DoNotOptimize(table.RowCount());
  }
  if (table.RowCount() != ProfileCount) {
    State.SkipWithError("not every profile loaded");
  }
  State.SetBytesProcessed(State.iterations() * in.Size());
}

void SaveTableFile(benchmark::State& State) {
  TMemTable& table = Profiles();
  TBinaryStreamFormat format;
  const std::string path = FilePath();
  for (auto _ : State) {
    SaveTableFile(table, path, &format);
  }
  State.SetBytesProcessed(State.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void LoadTableFile(benchmark::State& State) {
  TBinaryStreamFormat format;
  const std::string path = FilePath();
  SaveTableFile(Profiles(), path, &format);
  TMemTable table("TblVuData");
  for (auto _ : State) {
    LoadTableFile(table, path, &format);
    benchmark::DoNotOptimize(table.RowCount());
  }
  State.SetBytesProcessed(State.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
  std::filesystem::remove(path);
}

BENCHMARK(SaveToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTableFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadTableFile)->Unit(benchmark::kMillisecond);

}  // namespace
