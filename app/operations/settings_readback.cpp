#include "app/operations/settings_readback.h"

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

#include "app/operations/interface_language.h"
#include "app/operations/ui_texts.h"

namespace zandel {

namespace {

// A value's name as a line of the read-back begins with it.
std::string LineLabel(bool KoreanUI, const TUiText& Name) {
  std::string label = Pick(KoreanUI, Name);
  if (!KoreanUI && !label.empty()) {
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
  }
  return label;
}

bool SelfAssigned(const std::string& Address) {
  return Address.rfind("169.254.", 0) == 0;
}

TSettingsInForce ReadOnce(const TAskedSettings& Asked, const TCommandServices& Commands) {
  TSettingsInForce inForce;
  const TConnectionInForce read = ReadConnectionInForce(Commands, Asked.Connection);
  inForce.Read = read.Read;
  if (read.Found) {
    inForce.ConnectionListed = true;
    inForce.Values = read.Found->Values;
    inForce.AddressDuplicate =
        !inForce.Values.Address.empty() &&
        Commands.ConnectionAddressDuplicate(read.Found->Connection, inForce.Values.Address);
  }
  return inForce;
}

}  // namespace

std::string SettingsInForceText(bool KoreanUI, const TConnectionSettings& Settings) {
  const TCurrentSettings& values = Settings.Values;
  const std::string none = Pick(KoreanUI, text::None);
  const auto shown = [&none](const std::string& Value) { return Value.empty() ? none : Value; };
  std::string dns = shown(values.Dns1);
  if (!values.Dns2.empty()) {
    dns.append(", ").append(values.Dns2);
  }
  std::string lines = Fill(KoreanUI, text::InForce, {Settings.Connection});
  const auto line = [&](const TUiText& Name, const std::string& Value) {
    lines.append("\n").append(LineLabel(KoreanUI, Name)).append(": ").append(Value);
  };
  line(text::AddressName, shown(values.Address));
  line(text::MaskName, shown(values.Mask));
  line(text::GatewayName, shown(values.Gateway));
  line(text::DnsServers, dns);
  return lines;
}

bool AwaitingLease(const TAskedSettings& Asked, const TSettingsInForce& InForce) {
  return Asked.AddressApplied && Asked.AutoAddress && InForce.ConnectionListed &&
         (InForce.Values.Address.empty() || SelfAssigned(InForce.Values.Address));
}

TSettingsInForce ReadBackSettings(const TAskedSettings& Asked, const TCommandServices& Commands,
                                  const TReadBackPolling& Polling,
                                  const std::function<void()>& Pause) {
  const auto deadline = Polling.Now() + Polling.Bound;
  TSettingsInForce inForce = ReadOnce(Asked, Commands);
  while (AwaitingLease(Asked, inForce) && Polling.Now() < deadline) {
    if (Pause) {
      Pause();
    }
    // The last wait ends at the bound, whatever the readings took.
    const auto wait =
        std::min<std::chrono::steady_clock::duration>(Polling.Interval, deadline - Polling.Now());
    if (wait > std::chrono::steady_clock::duration::zero()) {
      const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait);
      if (Polling.Sleep) {
        Polling.Sleep(milliseconds);
      } else {
        std::this_thread::sleep_for(milliseconds);
      }
    }
    inForce = ReadOnce(Asked, Commands);
  }
  return inForce;
}

std::string ReadBackText(bool KoreanUI, const TAskedSettings& Asked,
                         const TSettingsInForce& InForce) {
  if (!InForce.Read) {
    return Pick(KoreanUI, text::NotRead);
  }
  if (!InForce.ConnectionListed) {
    return Fill(KoreanUI, text::NotListed, {Asked.Connection});
  }
  const TCurrentSettings& values = InForce.Values;
  std::string block = SettingsInForceText(KoreanUI, {Asked.Connection, values});

  std::vector<std::string> warnings;
  if (!Asked.AddressApplied) {
    // Nothing to compare.
  } else if (Asked.AutoAddress) {
    if (values.Address.empty()) {
      warnings.push_back(Pick(KoreanUI, text::NoAddress));
    } else if (SelfAssigned(values.Address)) {
      warnings.push_back(Pick(KoreanUI, text::NoDhcpAnswer));
    }
  } else {
    std::string differing;
    const auto compare = [&](const TUiText& Name, const std::string& Wanted,
                             const std::string& Present) {
      if (Wanted != Present) {
        differing.append(differing.empty() ? "" : ", ").append(LineLabel(KoreanUI, Name));
      }
    };
    compare(text::AddressName, Asked.Address, values.Address);
    compare(text::MaskName, Asked.Mask, values.Mask);
    compare(text::GatewayName, Asked.Gateway, values.Gateway);
    if (!differing.empty()) {
      warnings.push_back(Fill(KoreanUI, text::StaticNotInForce, {differing}));
    }
  }
  if (InForce.AddressDuplicate) {
    warnings.push_back(Fill(KoreanUI, text::AddressDuplicate, {values.Address}));
  }
  if (Asked.DnsApplied && !Asked.AutoDns &&
      (Asked.Dns1 != values.Dns1 || Asked.Dns2 != values.Dns2)) {
    warnings.push_back(Pick(KoreanUI, text::DnsNotAsAsked));
  }
  for (const std::string& warning : warnings) {
    block.append("\n").append(warning);
  }
  return block;
}

}  // namespace zandel
