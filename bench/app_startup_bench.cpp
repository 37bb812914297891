// Start-up of the real window up to its first showing, with 10,000 profiles
// in ZeVA.dat against no profile file. The connection list is left out (no
// ipconfig is run) so that only the window and the profiles are measured.
// RatioToNoFile is the second case's time over the first's; aim: at most 1.5.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <string>

#include "app/form_services.h"
#include "app/qt/main_window.h"
#include "profilefile/binary_stream_format.h"
#include "profilefile/table_file.h"
#include "profiles/mem_table.h"

namespace {

using namespace zandel;

QApplication& Application() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_app_startup";
  static char* argv[] = {name, nullptr};
  // Left alive until the process ends: Qt objects may still refer to it.
  static auto* application = new QApplication(argc, argv);
  return *application;
}

void WriteProfiles(const std::filesystem::path& File, int Count) {
  TMemTable table("TblVuData");
  for (const char* field : {"FieldNetName", "FieldPName"})
    table.FieldDefs.Add(field, TFieldType::ftString, 25);
  for (const char* field :
       {"FieldAddress", "FieldMask", "FieldGateway", "fieldDNS1", "FieldDNS2"}) {
    table.FieldDefs.Add(field, TFieldType::ftString, 15);
  }
  table.OpenTable();
  for (int i = 0; i < Count; ++i) {
    table.AddRecordValues({TFieldValue("Ethernet " + std::to_string(i % 4)),
                           TFieldValue("profile " + std::to_string(i)), TFieldValue("10.0.0.7"),
                           TFieldValue("255.255.255.0"), TFieldValue("10.0.0.1"),
                           TFieldValue("10.0.0.2"), TFieldValue("8.8.8.8")});
  }
  TBinaryStreamFormat format;
  SaveTableFile(table, File.string(), &format);
}

double NoFileSeconds = 0;

void StartUp(benchmark::State& State, int Profiles) {
  QApplication& application = Application();
  const auto previous = std::filesystem::current_path();
  const auto dir =
      std::filesystem::temp_directory_path() / ("zandel-bench-startup-" + std::to_string(Profiles));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  if (Profiles > 0)
    WriteProfiles(dir / "ZeVA.dat", Profiles);
  std::filesystem::current_path(dir);

  FormServices services = DefaultFormServices();
  services.CaptureIpconfig = [](bool) { return TIpconfigOutput{}; };
  double total = 0;
  for (auto _ : State) {
    const auto start = std::chrono::steady_clock::now();
    qt::TMainWindow window(services);
    window.show();
    application.processEvents();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    State.PauseTiming();
    window.hide();
    State.ResumeTiming();
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);

  const double mean = total / static_cast<double>(State.iterations());
  if (Profiles == 0) {
    NoFileSeconds = mean;
  } else if (NoFileSeconds > 0) {
    State.counters["RatioToNoFile"] = mean / NoFileSeconds;
  }
}

// The no-file case runs first: the other reports its ratio to it.
BENCHMARK_CAPTURE(StartUp, NoProfileFile, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, TenThousandProfiles, 10000)->Unit(benchmark::kMillisecond);

}  // namespace
