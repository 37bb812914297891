// The real window on a Korean machine reading recorded Windows reports: the
// stand-in ipconfig built beside this test prints the report, the real capture
// runs it and decodes its UTF-8 into code page 949, and the window lists the
// connections at start-up and fills the boxes when Get Current set is pressed.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/form/form_services.h"
#include "app/form/tests/fake_controls.h"
#include "app/qt/main_window.h"
#include "netconfig/tests/ipconfig_fixtures.h"
#include "platform/codepage.h"
#include "tests/support/scratch_folder.h"

namespace zandel::qt {
namespace {

// Set before any text is converted: the code page is fixed at first use.
class KoreanMachine : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    ASSERT_EQ(platform::AnsiCodePage(), 949);
  }
};
const auto* const Registered = ::testing::AddGlobalTestEnvironment(new KoreanMachine);

class GetCurrentSetTest : public ::testing::Test {
 public:
  // The report as the stand-in prints it: in UTF-8, as POSIX consoles print.
  void Report(std::string_view Fixture, int CodePage) {
    const std::filesystem::path file = Dir.Path() / "report.txt";
    std::ofstream(file, std::ios::binary) << platform::FromUtf16(
        platform::ToUtf16(testing::IpconfigFixture(Fixture), CodePage), platform::Utf8CodePage);
    ::setenv("ZANDEL_FAKE_IPCONFIG_REPORT", file.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("ZANDEL_FAKE_IPCONFIG_REPORT"); }

  std::unique_ptr<TMainWindow> Open() {
    TFormServices services = zandel::testing::InertFormServices();
    services.Commands = DefaultFormServices().Commands;
    auto window = std::make_unique<TMainWindow>(services);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  // Picks the connection from the list with the arrow key, as a user may,
  // and presses Get Current set; hands back the list and the five boxes.
  static QStringList ReadCurrent(QWidget* Window, const QString& Connection) {
    auto* box = Window->findChild<QComboBox*>(QStringLiteral("BoxMyNetwork"));
    QStringList seen;
    for (int i = 0; i < box->count(); ++i) {
      seen << box->itemText(i);
    }
    seen << QStringLiteral("--");
    box->setFocus();
    for (int i = 0; i <= box->count() && box->currentText() != Connection; ++i) {
      QTest::keyClick(box, Qt::Key_Down);
    }
    QTest::mouseClick(Window->findChild<QPushButton*>(QStringLiteral("BtnReadCurIP")),
                      Qt::LeftButton);
    for (const char* name : {"EditAddress", "EditMask", "EditGateway", "EditDNS1", "EditDNS2"}) {
      seen << Window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    return seen;
  }

  zandel::testing::ScratchCurrentDirectory Dir;
};

TEST_F(GetCurrentSetTest, KoreanReportListsItsConnectionsAndReadsTheChosenOne) {
  Report("korean_all.txt", 949);
  auto w = Open();
  EXPECT_EQ(ReadCurrent(w.get(), QStringLiteral("이더넷")),
            (QStringList{"이더넷", "Wi-Fi", "VMware Network Adapter VMnet8", "로컬 영역 연결", "--",
                         "192.168.0.10", "255.255.255.0", "192.168.0.1", "168.126.63.1",
                         "168.126.63.2"}));
  // The virtual adapter has no gateway and only IPv6 DNS servers.
  EXPECT_EQ(ReadCurrent(w.get(), QStringLiteral("VMware Network Adapter VMnet8")).mid(5),
            (QStringList{"192.168.137.1", "255.255.255.0", "", "", ""}));
}

TEST_F(GetCurrentSetTest, DualStackReportGivesTheIpv4GatewayAndServers) {
  Report("win10_all.txt", 1252);
  auto w = Open();
  EXPECT_EQ(ReadCurrent(w.get(), QStringLiteral("Ethernet")),
            (QStringList{"Ethernet", "Ethernet 2", "Wi-Fi", "--", "192.168.1.20", "255.255.255.0",
                         "192.168.1.1", "192.168.1.53", "192.168.1.54"}));
}

}  // namespace
}  // namespace zandel::qt
