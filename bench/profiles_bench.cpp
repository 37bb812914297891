// The profile table at 10, 1,000 and 100,000 records. Every operation is meant
// to stay linear: 100,000 records may cost at most about 100 times 1,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {
namespace {

std::string ProfileName(int Number) {
  char name[32];
  std::snprintf(name, sizeof name, "profile-%07d", Number);
  return name;
}

std::vector<TFieldValue> ProfileValues(int Number) {
  return {"Local Area Connection", ProfileName(Number), "192.168.0.10", "255.255.255.0",
          "192.168.0.1",           "198.51.100.1",      "198.51.100.2"};
}

void Fill(TMemTable& Table, int Count) {
  Table.ClearRecords();
  for (int i = 0; i < Count; ++i) {
    Table.AddRecordValues(ProfileValues(i));
  }
}

class ProfileTableBench : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& State) override {
    DefineProfileFields(Table.FieldDefs);
    Table.OpenTable();
    Fill(Table, static_cast<int>(State.range(0)));
  }
  void TearDown(benchmark::State&) override { Table.ShutTable(); }

  TMemTable Table{"TblVuData"};
};

BENCHMARK_DEFINE_F(ProfileTableBench, FindByValueNearTheEnd)(benchmark::State& State) {
  const TFieldValue name = ProfileName(static_cast<int>(State.range(0)) - 1);
  for (auto _ : State) {
    benchmark::DoNotOptimize(Table.FindByValue("FieldPName", name));
  }
}

BENCHMARK_DEFINE_F(ProfileTableBench, FindByValueNotFound)(benchmark::State& State) {
  const TFieldValue name = "no such profile";
  for (auto _ : State) {
    benchmark::DoNotOptimize(Table.FindByValue("FieldPName", name));
  }
}

// The table grows from N to 2N records and is refilled outside the timing.
BENCHMARK_DEFINE_F(ProfileTableBench, AddRecordValues)(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  const std::vector<TFieldValue> values = ProfileValues(count);
  for (auto _ : State) {
    if (Table.RowCount() >= 2 * count) {
      State.PauseTiming();
      Fill(Table, count);
      State.ResumeTiming();
    }
    Table.AddRecordValues(values);
  }
}

// Deletes the record in the middle of the row order; the add that keeps the
// size is not timed.
BENCHMARK_DEFINE_F(ProfileTableBench, DeleteCurrent)(benchmark::State& State) {
  const int count = static_cast<int>(State.range(0));
  Table.MoveFirst();
  for (int i = 0; i < count / 2; ++i) {
    Table.MoveNext();
  }
  const std::vector<TFieldValue> values = ProfileValues(count);
  for (auto _ : State) {
    Table.DeleteCurrent();
    State.PauseTiming();
    Table.AddRecordValues(values);
    State.ResumeTiming();
  }
}

BENCHMARK_REGISTER_F(ProfileTableBench, FindByValueNearTheEnd)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK_REGISTER_F(ProfileTableBench, FindByValueNotFound)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK_REGISTER_F(ProfileTableBench, AddRecordValues)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK_REGISTER_F(ProfileTableBench, DeleteCurrent)->Arg(10)->Arg(1000)->Arg(100000);

}  // namespace
}  // namespace zandel
