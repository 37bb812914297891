#pragma once
// What the benchmarks share: a clock, the spread of repeated runs, and the
// rows that scripts/bench gathers into one table. A benchmark measures a
// thing and its reference in turn, in the same run, so that a busy machine
// slows both alike; each round gives one ratio, and a row shows the median
// round with the least and the greatest. One thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zandel::bench {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point Start);

// Seconds the call took.
template <class Body>
double Seconds(Body&& Run) {
  const TClock::time_point start = TClock::now();
  Run();
  return SecondsSince(start);
}

struct TSpread {
  double Min = 0;
  double Median = 0;
  double Max = 0;
};

TSpread SpreadOf(std::vector<double> Values);
double MedianOf(std::vector<double> Values);

// The medians of each round's seconds, the measure's and the reference's.
struct TPairedRounds {
  std::vector<double> Measured;
  std::vector<double> Reference;
  // Each round's ratio of the measure to the reference.
  TSpread Ratio() const;
  // Each round's Amount / measured seconds (a throughput).
  TSpread Rate(double Amount) const;
  // The median round's reference time, for the table: "(3.2 ms)".
  std::string ReferenceTime() const;
};

// Seconds as "3.2 ms", "850 us" or "1.42 s".
std::string Duration(double Seconds);

// Runs Measure and Reference in turn, Pairs times a round; each returns the
// seconds it took.
TPairedRounds PairedRounds(int Rounds, int Pairs, const std::function<double()>& Measure,
                           const std::function<double()>& Reference);
inline TSpread RatioRounds(int Rounds, int Pairs, const std::function<double()>& Measure,
                           const std::function<double()>& Reference) {
  return PairedRounds(Rounds, Pairs, Measure, Reference).Ratio();
}

enum class TGoal { AtMost, AtLeast };

// One row of the table: what was measured, against what, the result's
// median and spread in the unit of the target, and the target itself.
struct TRow {
  std::string Measure;
  std::string Reference;
  TSpread Result;
  std::string Unit;  // "x", "%", "MB/s", "ns"
  TGoal Goal = TGoal::AtMost;
  double Target = 0;
  // Shown in place of the numbers when the measure could not be made.
  std::string Failure;
};

TRow Row(std::string Measure, std::string Reference, TSpread Result, std::string Unit, TGoal Goal,
         double Target);

bool Passes(const TRow& Row);
// Prints the row for scripts/bench (a line starting "@row", tab-separated).
void Report(const TRow& Row);
// The row with Failure set: a measure that could not be made fails.
void ReportFailure(TRow Row, const std::string& Why);

// Every row printed by this process passed.
bool AllPassed();

}  // namespace zandel::bench
