#pragma once
// The words of ipconfig's report that the reader goes by, in each language
// whose Windows it knows. They are compared with the report once that is
// UTF-16 text, so they hold whatever code page the report came in: the OEM
// or ANSI code page of that Windows, UTF-8 included.

#include <string_view>

namespace zandel::ipconfig_words {

// How the header of a section whose adapter is a connection a profile can be
// applied to begins; the connection's name follows after one blank. Any other
// header line (tunnels, dial-up and VPN links) starts a section that is no
// connection. Japanese Windows 11 heads its wireless adapters in English, and
// Russian Windows 7 all of them.
struct TConnectionKind {
  std::u16string_view Words;
  // French puts a blank between the name and the header's colon.
  bool BlankBeforeColon = false;
};

// A kind whose words begin another's stands after it: Dutch Windows 7 heads
// its adapters "Ethernet-adapter voor NAME:".
inline constexpr TConnectionKind ConnectionKinds[] = {
    {u"Ethernet adapter"},
    {u"Wireless LAN adapter"},
    {u"Unknown adapter"},
    {u"Ethernet-Adapter"},
    {u"Drahtlos-LAN-Adapter"},
    {u"이더넷 어댑터"},
    {u"무선 LAN 어댑터"},
    {u"알 수 없는 어댑터"},
    {u"イーサネット アダプター"},
    {u"Carte Ethernet", true},
    {u"Carte réseau sans fil", true},
    {u"Adaptador de Ethernet"},
    {u"Scheda Ethernet"},
    {u"Scheda LAN wireless"},
    {u"Adaptador Ethernet"},
    {u"Adaptador de Rede sem Fio"},
    {u"Адаптер Ethernet"},
    {u"Адаптер беспроводной локальной сети"},
    {u"以太网适配器"},
    {u"无线局域网适配器"},
    {u"乙太網路卡"},
    {u"Karta Ethernet"},
    {u"Ethernet-adapter voor"},
    {u"Ethernet-adapter"},
};

enum class TSetting { Address, Mask, Gateway, Dns };

struct TSettingLabel {
  std::u16string_view Text;
  TSetting Setting;
};

// A setting's label as it ends: "Autoconfiguration IPv4 Address" is an
// address too. "IP Address" and its translations are those of Windows XP,
// which names IPv6 addresses so as well.
inline constexpr TSettingLabel Labels[] = {
    {u"IP Address", TSetting::Address},
    {u"IPv4 Address", TSetting::Address},
    {u"IPv4-Adresse", TSetting::Address},
    {u"IPv4 주소", TSetting::Address},
    {u"IPv4 アドレス", TSetting::Address},
    {u"Adresse IPv4", TSetting::Address},
    // Code page 850 has no right single quotation mark: it prints an
    // apostrophe in its place.
    {u"Adresse d’autoconfiguration IPv4", TSetting::Address},
    {u"Adresse d'autoconfiguration IPv4", TSetting::Address},
    {u"Dirección IPv4", TSetting::Address},
    {u"Indirizzo IPv4", TSetting::Address},
    {u"Indirizzo IP", TSetting::Address},
    {u"Endereço IPv4", TSetting::Address},
    {u"IPv4-адрес", TSetting::Address},
    {u"IPv4 地址", TSetting::Address},
    {u"IPv4 位址", TSetting::Address},
    {u"Adres IP", TSetting::Address},
    {u"IPv4-adres", TSetting::Address},
    {u"IP-adres", TSetting::Address},

    {u"Subnet Mask", TSetting::Mask},
    {u"Subnetzmaske", TSetting::Mask},
    {u"서브넷 마스크", TSetting::Mask},
    {u"サブネット マスク", TSetting::Mask},
    {u"Masque de sous-réseau", TSetting::Mask},
    {u"Máscara de subred", TSetting::Mask},
    {u"Subnet mask", TSetting::Mask},
    {u"Máscara de Sub-rede", TSetting::Mask},
    {u"Маска подсети", TSetting::Mask},
    {u"子网掩码", TSetting::Mask},
    {u"子網路遮罩", TSetting::Mask},
    {u"Maska podsieci", TSetting::Mask},
    {u"Subnetmasker", TSetting::Mask},

    {u"Default Gateway", TSetting::Gateway},
    {u"Standardgateway", TSetting::Gateway},
    {u"기본 게이트웨이", TSetting::Gateway},
    {u"デフォルト ゲートウェイ", TSetting::Gateway},
    {u"Passerelle par défaut", TSetting::Gateway},
    {u"Puerta de enlace predeterminada", TSetting::Gateway},
    {u"Gateway predefinito", TSetting::Gateway},
    {u"Gateway Padrão", TSetting::Gateway},
    {u"Основной шлюз", TSetting::Gateway},
    {u"默认网关", TSetting::Gateway},
    {u"預設閘道", TSetting::Gateway},
    {u"Brama domyślna", TSetting::Gateway},
    {u"Standaardgateway", TSetting::Gateway},

    {u"DNS Servers", TSetting::Dns},
    {u"DNS-Server", TSetting::Dns},
    {u"DNS 서버", TSetting::Dns},
    {u"DNS サーバー", TSetting::Dns},
    {u"Serveurs DNS", TSetting::Dns},
    {u"Servidores DNS", TSetting::Dns},
    {u"Server DNS", TSetting::Dns},
    {u"DNS-серверы", TSetting::Dns},
    {u"DNS 服务器", TSetting::Dns},
    {u"DNS 伺服器", TSetting::Dns},
    {u"Serwery DNS", TSetting::Dns},
    {u"DNS-servers", TSetting::Dns},
};

}  // namespace zandel::ipconfig_words
