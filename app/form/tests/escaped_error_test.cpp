#include "app/form/escaped_error.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/form/tests/fake_controls.h"

namespace zandel {
namespace {

TEST(EscapedError, ErrorEndsTheHandlerAtTheFailingStepAndShowsOneBox) {
  testing::TEventLog log;
  testing::TFakeApplication application(log);
  int stepsRun = 0;
  InvokeHandler(application, [&] {
    ++stepsRun;
    throw std::runtime_error("Cannot open file \"ZeVA.dat\"");
    ++stepsRun;  // never reached
  });
  EXPECT_EQ(stepsRun, 1);
  ASSERT_EQ(application.ErrorBoxes.size(), 1u);
  EXPECT_EQ(application.ErrorBoxes[0], "Cannot open file \"ZeVA.dat\".");

  InvokeHandler(application, [&] { ++stepsRun; });
  EXPECT_EQ(stepsRun, 2);
  EXPECT_EQ(application.ErrorBoxes.size(), 1u);
}

TEST(ApplicationTitle, IsTheProgramFileNameCutAtTheFirstFullStop) {
  const struct {
    std::u16string Path;
    std::u16string Title;
  } cases[] = {
      {u"/usr/local/bin/zandel", u"zandel"}, {u"C:\\Tools\\ZANDEL.EXE", u"Zandel"},
      {u"D:/x/Zandel.Setup.exe", u"Zandel"}, {u"ZeVA", u"Zeva"},
      {u"/opt/ÉCOLE.bin", u"École"},         {u"/opt/.hidden", u""},
  };
  for (const auto& [path, title] : cases) {
    EXPECT_EQ(ApplicationTitleFromPath(path), title);
  }
}

}  // namespace
}  // namespace zandel
