// The profile table at 1,000, 100,000 and 1,000,000 records. The find
// compares every name until it matches, so its cost is counted per record
// scanned, with names that share a long prefix with the key: the last
// record's name (found near the end) and a name no record has. Every
// operation is meant to stay linear: 100,000 records may cost at most 110
// times 1,000. Targets: the find at most 50 ns a record.

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "bench/profile_sets.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel::bench {
namespace {

constexpr int Rounds = 7;
// Long enough per round that the clock's own cost vanishes.
constexpr double RoundSeconds = 0.05;

std::string ProfileName(int Number) {
  std::string digits = std::to_string(Number);
  return "Branch office VPN " + std::string(7 - digits.size(), '0') + digits;
}

// A name that shares 18 bytes with every name above and matches none.
const std::string Missing = "Branch office VPN -none-";

void Fill(TMemTable& Table, int Count) {
  FillProfiles(Table, 0);
  for (int i = 0; i < Count; ++i) {
    std::vector<TFieldValue> values = ProfileValues(i);
    values[1] = ProfileName(i);
    Table.AddRecordValues(values);
  }
}

// How many calls of Body take about a tenth of a round.
int CallsPerRound(const std::function<void()>& Body) {
  int calls = 1;
  while (Seconds([&] {
           for (int i = 0; i < calls; ++i) {
             Body();
           }
         }) < RoundSeconds / 10) {
    calls *= 2;
  }
  return calls * 10;
}

// One operation at every size, measured size after size within each round,
// so that a machine whose load changes slows all sizes of a round alike.
class TOperation {
 public:
  void Add(std::function<void()> Body) { FBodies.push_back(std::move(Body)); }

  // Seconds per call, for each size: FPerCall[size][round].
  void Measure() {
    std::vector<int> calls;
    for (const auto& body : FBodies) {
      calls.push_back(CallsPerRound(body));
    }
    FPerCall.assign(FBodies.size(), {});
    for (int round = 0; round < Rounds; ++round) {
      for (std::size_t size = 0; size < FBodies.size(); ++size) {
        const int n = calls[size];
        FPerCall[size].push_back(Seconds([&] {
                                   for (int i = 0; i < n; ++i) {
                                     FBodies[size]();
                                   }
                                 }) /
                                 n);
      }
    }
  }
  TSpread PerRecord(std::size_t Size, int Records) const {
    std::vector<double> ns;
    for (const double seconds : FPerCall[Size]) {
      ns.push_back(seconds * 1e9 / Records);
    }
    return SpreadOf(ns);
  }
  // Each round's time at size Large over the time at size Small.
  TSpread Scaling(std::size_t Small, std::size_t Large) const {
    std::vector<double> ratios;
    ratios.reserve(Rounds);
    for (int round = 0; round < Rounds; ++round) {
      ratios.push_back(FPerCall[Large][static_cast<std::size_t>(round)] /
                       FPerCall[Small][static_cast<std::size_t>(round)]);
    }
    return SpreadOf(ratios);
  }

 private:
  std::vector<std::function<void()>> FBodies;
  std::vector<std::vector<double>> FPerCall;
};

int Run() {
  const std::vector<int> counts = {1000, 100000, 1000000};
  std::vector<std::unique_ptr<TMemTable>> tables;
  for (const int count : counts) {
    auto& table = *tables.emplace_back(std::make_unique<TMemTable>("TblVuData"));
    DefineProfileFields(table.FieldDefs);
    table.OpenTable();
    Fill(table, count);
  }
  const TFieldValue missing = Missing;
  // The two sizes compared for scaling are measured in the same rounds; the
  // largest table alone afterwards, so that its scan does not push the others
  // out of the caches between their calls.
  const std::vector<std::vector<std::size_t>> groups = {{0, 1}, {2}};
  std::vector<TSpread> last(counts.size());
  std::vector<TSpread> absent(counts.size());
  TSpread lastScaling;
  TSpread absentScaling;
  for (const auto& group : groups) {
    TOperation findLast;
    TOperation findMissing;
    for (const std::size_t i : group) {
      TMemTable& table = *tables[i];
      const TFieldValue name = ProfileName(counts[i] - 1);
      findLast.Add([&table, name] {
        if (!table.FindByValue("FieldPName", name)) {
          throw std::runtime_error("the last profile was not found");
        }
      });
      findMissing.Add([&table, missing] { table.FindByValue("FieldPName", missing); });
    }
    findLast.Measure();
    findMissing.Measure();
    for (std::size_t k = 0; k < group.size(); ++k) {
      last[group[k]] = findLast.PerRecord(k, counts[group[k]]);
      absent[group[k]] = findMissing.PerRecord(k, counts[group[k]]);
    }
    if (group.size() == 2) {
      lastScaling = findLast.Scaling(0, 1);
      absentScaling = findMissing.Scaling(0, 1);
    }
  }
  // An add at the end and a delete in the middle keep the size, and the
  // cursor in the middle.
  TOperation addAndDelete;
  for (std::size_t i = 0; i < 2; ++i) {
    TMemTable& table = *tables[i];
    if (!table.FindByValue("FieldPName", ProfileName(counts[i] / 2))) {
      throw std::runtime_error("the middle profile was not found");
    }
    addAndDelete.Add([&table, extra = ProfileValues(counts[i])] {
      table.AddRecordValues(extra);
      table.DeleteCurrent();
    });
  }
  addAndDelete.Measure();

  for (std::size_t i = 0; i < counts.size(); ++i) {
    const std::string records = std::to_string(counts[i]) + " records";
    Report(Row("find, " + records + ", found near the end", "-", last[i], "ns", TGoal::AtMost, 50));
    Report(Row("find, " + records + ", not found", "-", absent[i], "ns", TGoal::AtMost, 50));
  }
  const std::string scaled = ", 100,000 against 1,000 records";
  Report(Row("find, found near the end" + scaled, "the same at 1,000", lastScaling, "x",
             TGoal::AtMost, 110));
  Report(
      Row("find, not found" + scaled, "the same at 1,000", absentScaling, "x", TGoal::AtMost, 110));
  Report(Row("add at the end and delete in the middle" + scaled, "the same at 1,000",
             addAndDelete.Scaling(0, 1), "x", TGoal::AtMost, 110));
  return AllPassed() ? 0 : 1;
}

}  // namespace
}  // namespace zandel::bench

int main() {
  try {
    return zandel::bench::Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_profiles: %s\n", e.what());
    return 1;
  }
}
