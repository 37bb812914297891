#include "app/operations/settings_readback.h"

#include <algorithm>
#include <thread>
#include <vector>

#include "app/operations/interface_language.h"

namespace zandel {

namespace {

constexpr TUiText InForceText{u"\"{}\"에 지금 적용된 설정:", u"Now in force on \"{}\":"};
constexpr TUiText AddressLabel{u"IP 주소", u"IP address"};
constexpr TUiText MaskLabel{u"서브넷 마스크", u"Subnet mask"};
constexpr TUiText GatewayLabel{u"기본 게이트웨이", u"Default gateway"};
constexpr TUiText DnsLabel{u"DNS 서버", u"DNS servers"};
constexpr TUiText NoneText{u"(없음)", u"(none)"};
constexpr TUiText NotReadText{u"지금 적용된 설정을 읽을 수 없습니다.",
                              u"The settings in force could not be read."};
constexpr TUiText NotListedText{u"경고: ipconfig가 \"{}\" 연결을 보고하지 않습니다.",
                                u"Warning: ipconfig does not report the connection \"{}\"."};
constexpr TUiText StaticNotInForceText{
    u"경고: 요청한 고정 설정이 적용되지 않았습니다 ({}).",
    u"Warning: the static settings asked for are not in force ({})."};
constexpr TUiText NoDhcpAnswerText{
    u"경고: 주소가 시스템이 스스로 정한 169.254.x.x입니다. DHCP 서버가 응답하지 않았습니다.",
    u"Warning: the address is 169.254.x.x, one the system gave itself: no DHCP server "
    u"answered."};
constexpr TUiText NoAddressText{
    u"경고: 자동으로 받은 IP 주소가 없습니다. DHCP 서버가 응답하지 않았습니다.",
    u"Warning: no IP address was obtained automatically: no DHCP server answered."};
constexpr TUiText DnsNotAsAskedText{u"경고: DNS 서버가 요청한 것과 다릅니다.",
                                    u"Warning: the DNS servers are not those asked for."};

bool SelfAssigned(const std::string& Address) {
  return Address.rfind("169.254.", 0) == 0;
}

TSettingsInForce ReadOnce(const TAskedSettings& Asked, const TCommandServices& Commands) {
  TSettingsInForce inForce;
  const std::optional<std::vector<TConnectionSettings>> all = ReadSettingsInForce(Commands);
  if (!all) {
    return inForce;
  }
  inForce.Read = true;
  const auto found = std::find_if(all->begin(), all->end(), [&](const TConnectionSettings& Each) {
    return Each.Connection == Asked.Connection;
  });
  if (found != all->end()) {
    inForce.ConnectionListed = true;
    inForce.Values = found->Values;
  }
  return inForce;
}

}  // namespace

std::optional<std::vector<TConnectionSettings>> ReadSettingsInForce(
    const TCommandServices& Commands) {
  const TCommandResult output = CaptureIpconfig(Commands, true);
  if (output.Outcome != platform::ProcessOutcome::Exited) {
    return std::nullopt;
  }
  const TIpconfigLines lines = SplitIpconfigLines(output.Text);
  std::vector<TConnectionSettings> all;
  for (std::string& name : ParseConnectionNames(lines)) {
    TCurrentSettings values = ParseCurrentSettings(lines, name, TCurrentSettings());
    all.push_back({std::move(name), std::move(values)});
  }
  return all;
}

std::string SettingsInForceText(bool KoreanUI, const TConnectionSettings& Settings) {
  const TCurrentSettings& values = Settings.Values;
  const std::string none = Pick(KoreanUI, NoneText);
  const auto shown = [&none](const std::string& Value) { return Value.empty() ? none : Value; };
  std::string dns = shown(values.Dns1);
  if (!values.Dns2.empty()) {
    dns.append(", ").append(values.Dns2);
  }
  std::string text = Fill(KoreanUI, InForceText, {Settings.Connection});
  text.append("\n").append(Pick(KoreanUI, AddressLabel)).append(": ").append(shown(values.Address));
  text.append("\n").append(Pick(KoreanUI, MaskLabel)).append(": ").append(shown(values.Mask));
  text.append("\n").append(Pick(KoreanUI, GatewayLabel)).append(": ").append(shown(values.Gateway));
  text.append("\n").append(Pick(KoreanUI, DnsLabel)).append(": ").append(dns);
  return text;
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
    return Pick(KoreanUI, NotReadText);
  }
  if (!InForce.ConnectionListed) {
    return Fill(KoreanUI, NotListedText, {Asked.Connection});
  }
  const TCurrentSettings& values = InForce.Values;
  std::string text = SettingsInForceText(KoreanUI, {Asked.Connection, values});

  std::vector<std::string> warnings;
  if (!Asked.AddressApplied) {
    // Nothing to compare.
  } else if (Asked.AutoAddress) {
    if (values.Address.empty()) {
      warnings.push_back(Pick(KoreanUI, NoAddressText));
    } else if (SelfAssigned(values.Address)) {
      warnings.push_back(Pick(KoreanUI, NoDhcpAnswerText));
    }
  } else {
    std::string differing;
    const auto compare = [&](const TUiText& Label, const std::string& Wanted,
                             const std::string& Present) {
      if (Wanted != Present) {
        differing.append(differing.empty() ? "" : ", ").append(Pick(KoreanUI, Label));
      }
    };
    compare(AddressLabel, Asked.Address, values.Address);
    compare(MaskLabel, Asked.Mask, values.Mask);
    compare(GatewayLabel, Asked.Gateway, values.Gateway);
    if (!differing.empty()) {
      warnings.push_back(Fill(KoreanUI, StaticNotInForceText, {differing}));
    }
  }
  if (Asked.DnsApplied && !Asked.AutoDns &&
      (Asked.Dns1 != values.Dns1 || Asked.Dns2 != values.Dns2)) {
    warnings.push_back(Pick(KoreanUI, DnsNotAsAskedText));
  }
  for (const std::string& warning : warnings) {
    text.append("\n").append(warning);
  }
  return text;
}

}  // namespace zandel
