/*
 * Turns timings into table rows and a verdict for the whole process. PairedRounds times the two
 * sides in interleaved pairs and keeps one median per side and round; TPairedRounds reduces these
 * to a spread, which Row joins with a goal and a target. Report prints the row and folds its
 * verdict into a process-wide flag that AllPassed returns, so AllPassed has to be asked after the
 * last row.
 */
#include "bench/bench_report.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <utility>

namespace zandel::bench {

namespace {

// Only ever goes from true to false: one failed row settles the verdict, and a process that
// reports no row counts as passed.
bool AllRowsPassed = true;

std::string Number(double Value, const std::string& Unit) {
  char text[64];
  // A ratio of 1.0472 prints as 1.047, 312.4 MB/s as 312 and 48.26 ns as 48.3.
  const int decimals = Unit == "x" ? 3 : Unit == "%" ? 2 : Value >= 100 ? 0 : 1;
  std::snprintf(text, sizeof text, "%.*f", decimals, Value);
  return text;
}

std::string WithUnit(double Value, const std::string& Unit) {
  if (Unit == "x") {
    return Number(Value, Unit) + "x";
  }
  if (Unit == "%") {
    return Number(Value, Unit) + " %";
  }
  return Number(Value, Unit) + " " + Unit;
}

// Tabs separate the table's columns, so none may stand inside one.
std::string Cell(std::string Text) {
  std::replace(Text.begin(), Text.end(), '\t', ' ');
  std::replace(Text.begin(), Text.end(), '\n', ' ');
  return Text;
}

}  // namespace

double SecondsSince(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

// Sorts its own copy, so the caller's order by round survives. An even count averages the two
// middle values: 1, 2, 4, 9 gives 3. An empty list throws.
double MedianOf(std::vector<double> Values) {
  if (Values.empty()) {
    throw std::invalid_argument("no values");
  }
  std::sort(Values.begin(), Values.end());
  const std::size_t middle = Values.size() / 2;
  return Values.size() % 2 == 1 ? Values[middle] : (Values[middle - 1] + Values[middle]) / 2;
}

TSpread SpreadOf(std::vector<double> Values) {
  const double median = MedianOf(Values);
  const auto [low, high] = std::minmax_element(Values.begin(), Values.end());
  return {*low, median, *high};
}

TPairedRounds PairedRounds(int Rounds, int Pairs, const std::function<double()>& Measure,
                           const std::function<double()>& Reference) {
  TPairedRounds rounds;
  // The seed is fixed, so the drawn order is the same in every run.
  std::minstd_rand order(20261221);
  for (int round = 0; round < Rounds; ++round) {
    std::vector<double> measured;
    std::vector<double> reference;
    for (int pair = 0; pair < Pairs; ++pair) {
      // Which side goes first is drawn anew for each pair: neither side
      // always follows the other, and nothing that recurs on the machine
      // meets one side more than the other by keeping in step with a fixed
      // order.
      if (order() % 2 == 0) {
        measured.push_back(Measure());
        reference.push_back(Reference());
      } else {
        reference.push_back(Reference());
        measured.push_back(Measure());
      }
    }
    // A median per round keeps one slow call from shifting the round. Pairs must be at least 1, or
    // MedianOf throws on the empty list.
    rounds.Measured.push_back(MedianOf(measured));
    rounds.Reference.push_back(MedianOf(reference));
  }
  return rounds;
}

TSpread TPairedRounds::Ratio() const {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < Measured.size(); ++i) {
    // PairedRounds adds to both vectors once a round, so index i is the same round on both sides:
    // 2.1 ms against 2.0 ms gives 1.05.
    ratios.push_back(Measured[i] / Reference[i]);
  }
  return SpreadOf(ratios);
}

TSpread TPairedRounds::Rate(double Amount) const {
  std::vector<double> rates;
  for (const double seconds : Measured) {
    // Dividing by the time turns the order round: the slowest round becomes the spread's Min.
    rates.push_back(Amount / seconds);
  }
  return SpreadOf(rates);
}

TRow Row(std::string Measure, std::string Reference, TSpread Result, std::string Unit, TGoal Goal,
         double Target) {
  TRow row;
  row.Measure = std::move(Measure);
  row.Reference = std::move(Reference);
  row.Result = Result;
  row.Unit = std::move(Unit);
  row.Goal = Goal;
  row.Target = Target;
  return row;
}

std::string Duration(double Seconds) {
  char text[32];
  if (Seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", Seconds);
  } else if (Seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.1f ms", Seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.0f us", Seconds * 1e6);
  }
  return text;
}

std::string TPairedRounds::ReferenceTime() const {
  return "(" + Duration(MedianOf(Reference)) + ")";
}

// The median alone decides, and a median equal to the target passes; Min and Max are only shown. A
// Failure text fails the row whatever its numbers are.
bool Passes(const TRow& Row) {
  if (!Row.Failure.empty()) {
    return false;
  }
  return Row.Goal == TGoal::AtMost ? Row.Result.Median <= Row.Target
                                   : Row.Result.Median >= Row.Target;
}

void Report(const TRow& Row) {
  const bool pass = Passes(Row);
  AllRowsPassed = AllRowsPassed && pass;
  std::string result;
  std::string spread;
  if (Row.Failure.empty()) {
    result = WithUnit(Row.Result.Median, Row.Unit);
    spread = Number(Row.Result.Min, Row.Unit) + " / " + Number(Row.Result.Median, Row.Unit) +
             " / " + Number(Row.Result.Max, Row.Unit);
  } else {
    result = Row.Failure;
    spread = "-";
  }
  const std::string target =
      std::string(Row.Goal == TGoal::AtMost ? "<= " : ">= ") + WithUnit(Row.Target, Row.Unit);
  std::printf("@row\t%s\t%s\t%s\t%s\t%s\t%s\n", Cell(Row.Measure).c_str(),
              Cell(Row.Reference).c_str(), Cell(result).c_str(), Cell(spread).c_str(),
              Cell(target).c_str(), pass ? "pass" : "FAIL");
  // Stdout into a pipe is block-buffered; without the flush a finished row would be lost if the
  // process died later.
  std::fflush(stdout);
}

void ReportFailure(TRow Row, const std::string& Why) {
  // Row is a copy, so the caller's row keeps its empty Failure.
  Row.Failure = Why;
  Report(Row);
}

bool AllPassed() {
  return AllRowsPassed;
}

}  // namespace zandel::bench
