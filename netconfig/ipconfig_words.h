#pragma once
// The words of ipconfig's report that the reader goes by, in each language
// whose Windows it knows. They are ANSI text as that Windows holds it: Korean
// in code page 949, Japanese in 932, English and German in plain ASCII. Each
// Korean or Japanese byte is written out; the comment above it gives the text.

#include <string_view>

namespace zandel::ipconfig_words {

// How the header of a section whose adapter is a connection a profile can be
// applied to begins; the connection's name follows after one blank. Any other
// header line (tunnels, dial-up and VPN links) starts a section that is no
// connection. Japanese Windows 11 heads its wireless adapters in English.
inline constexpr std::string_view ConnectionKinds[] = {
    "Ethernet adapter",
    "Wireless LAN adapter",
    "Unknown adapter",
    "Ethernet-Adapter",
    "Drahtlos-LAN-Adapter",
    // 이더넷 어댑터
    "\xC0\xCC\xB4\xF5\xB3\xDD \xBE\xEE\xB4\xF0\xC5\xCD",
    // 무선 LAN 어댑터
    "\xB9\xAB\xBC\xB1 LAN \xBE\xEE\xB4\xF0\xC5\xCD",
    // 알 수 없는 어댑터
    "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xBE\xEE\xB4\xF0\xC5\xCD",
    // イーサネット アダプター
    "\x83\x43\x81\x5B\x83\x54\x83\x6C\x83\x62\x83\x67 \x83\x41\x83\x5F\x83\x76\x83\x5E\x81\x5B",
};

enum class TSetting { Address, Mask, Gateway, Dns };

struct TLabel {
  std::string_view Text;
  TSetting Setting;
};

// A setting's label as it ends: "Autoconfiguration IPv4 Address" is an
// address too. The English "IP Address" is that of Windows XP.
inline constexpr TLabel Labels[] = {
    {"IP Address", TSetting::Address},
    {"IPv4 Address", TSetting::Address},
    {"IPv4-Adresse", TSetting::Address},
    // IPv4 주소
    {"IPv4 \xC1\xD6\xBC\xD2", TSetting::Address},
    // IPv4 アドレス
    {"IPv4 \x83\x41\x83\x68\x83\x8C\x83\x58", TSetting::Address},

    {"Subnet Mask", TSetting::Mask},
    {"Subnetzmaske", TSetting::Mask},
    // 서브넷 마스크
    {"\xBC\xAD\xBA\xEA\xB3\xDD \xB8\xB6\xBD\xBA\xC5\xA9", TSetting::Mask},
    // サブネット マスク
    {"\x83\x54\x83\x75\x83\x6C\x83\x62\x83\x67 \x83\x7D\x83\x58\x83\x4E", TSetting::Mask},

    {"Default Gateway", TSetting::Gateway},
    {"Standardgateway", TSetting::Gateway},
    // 기본 게이트웨이
    {"\xB1\xE2\xBA\xBB \xB0\xD4\xC0\xCC\xC6\xAE\xBF\xFE\xC0\xCC", TSetting::Gateway},
    // デフォルト ゲートウェイ
    {"\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67 \x83\x51\x81\x5B\x83\x67\x83\x45\x83\x46\x83\x43",
     TSetting::Gateway},

    {"DNS Servers", TSetting::Dns},
    {"DNS-Server", TSetting::Dns},
    // DNS 서버
    {"DNS \xBC\xAD\xB9\xF6", TSetting::Dns},
    // DNS サーバー
    {"DNS \x83\x54\x81\x5B\x83\x6F\x81\x5B", TSetting::Dns},
};

}  // namespace zandel::ipconfig_words
