#include "app/cli/trial_record.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel::cli {
namespace {

TEST(TrialRecord, ReadsBackWhatItWroteAndNothingElse) {
  TTrialRecord record;
  record.Token = "1234567";
  record.Deadline = 1798765432109;
  record.Before = {
      "Local Area Connection", false, "192.168.0.10", "255.255.255.0", "", true, "", ""};
  const std::string text = TrialRecordText(record);
  EXPECT_EQ(text,
            "zandel-trial 1\ntoken=1234567\ndeadline=1798765432109\n"
            "connection=Local Area Connection\naddress-from-dhcp=no\naddress=192.168.0.10\n"
            "mask=255.255.255.0\ngateway=\ndns-from-dhcp=yes\ndns1=\ndns2=\n");
  EXPECT_EQ(ReadTrialRecord(text), record);

  const auto changed = [&text](const std::string& From, const std::string& To) {
    std::string other = text;
    other.replace(other.find(From), From.size(), To);
    return other;
  };
  for (const std::string& bad :
       {std::string(), text.substr(0, text.size() - 1), changed("zandel-trial 1", "zandel-trial 2"),
        changed("address-from-dhcp=no", "address-from-dhcp=maybe"), changed("dns2=\n", ""),
        changed("dns2=\n", "dns2=\ndns3=\n"), changed("deadline=1798765432109", "deadline=soon"),
        changed("token=1234567", "token="), text + "dns1=10.0.0.1\n"}) {
    EXPECT_FALSE(ReadTrialRecord(bad)) << bad;
  }
}

}  // namespace
}  // namespace zandel::cli
