#pragma once
// A measure of the real window, made in a child process of its own: the
// child moves into a network of its own (private_network.h) with the
// interfaces asked for, opens the program's window with the real services on
// Qt's offscreen platform, shows it and hands it to the measure, which
// reports its rows. Call it before any thread or QApplication exists.

#include <functional>

#include "bench/bench_report.h"

namespace zandel::qt {
class TMainWindow;
}

namespace zandel::bench {

struct TWindowNetwork {
  int Interfaces = 2;
  bool PrivateFiles = false;  // its own /run and resolver file, for our netsh
};

// Returns whether every row the child reported passed. Row is what is
// reported when the window cannot be made or the measure raises.
bool MeasureInWindow(char* Program, const TWindowNetwork& Network, const TRow& Row,
                     const std::function<void(qt::TMainWindow& Window)>& Measure);

}  // namespace zandel::bench
