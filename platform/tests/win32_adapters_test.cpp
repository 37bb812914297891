#include <gtest/gtest.h>

#include <string>

#include "platform/adapters.h"
#include "platform/codepage.h"

namespace zandel::platform {
namespace {

// netsh's way: case ignored, also beyond ASCII, the whole name compared.
TEST(Win32Adapters, ConnectionNamesMatchWithCaseIgnored) {
  EXPECT_TRUE(SameConnectionName("Ethernet 2", "ETHERNET 2"));
  EXPECT_TRUE(SameConnectionName("wi-fi", "Wi-Fi"));
  EXPECT_FALSE(SameConnectionName("Ethernet", "Ethernet 2"));
  EXPECT_FALSE(SameConnectionName("Ethernet", ""));
  const std::string lower = Utf16ToAnsi(u"réseau");
  if (AnsiToUtf16(lower) == u"réseau") {
    EXPECT_TRUE(SameConnectionName(lower, Utf16ToAnsi(u"RÉSEAU")));
  }
}

// What every machine's list holds: no loopback, and for each adapter either
// nothing or an address with its mask.
TEST(Win32Adapters, ListsNoLoopbackAndAMaskWithEachAddress) {
  const auto adapters = ConnectionAdapters();
  ASSERT_TRUE(adapters.has_value());
  for (const AdapterSettings& adapter : *adapters) {
    SCOPED_TRACE(adapter.Name);
    EXPECT_NE(adapter.Address.rfind("127.", 0), 0u);
    EXPECT_EQ(adapter.Address.empty(), adapter.Mask.empty());
    EXPECT_TRUE(adapter.Dns2.empty() || !adapter.Dns1.empty());
  }
}

}  // namespace
}  // namespace zandel::platform
