#pragma once
// The texts the window shows beyond its controls' captions (those are in its
// design, app/form/form_design.cpp), each in the interface's two forms; "{}"
// marks where a value goes (Fill in app/operations/interface_language.h).
// zandel-cli prints the apply's and the read-back's as the window shows them;
// its own texts are in app/cli/cli_messages.h.

#include "app/operations/interface_language.h"

namespace zandel::text {

// The status panel while Apply and Get Current set run, and the outcome.
inline constexpr TUiText AddressStep{u"IP 를 변경중입니다. 잠시만 기다리세요.",
                                     u"IP it is in the fringe land. Only short time wait."};
inline constexpr TUiText DnsStep{u"DNS를 변경중입니다. 잠시만 기다리세요.",
                                 u"DNS it is in the fringe land. Only short time wait."};
inline constexpr TUiText CheckingStep{u"지금 적용된 설정을 확인하고 있습니다.",
                                      u"Checking the settings now in force."};
inline constexpr TUiText Success{u"네트워크 설정이 완료되었습니다.",
                                 u"The network set was completed."};
inline constexpr TUiText Failure{u"네트워크 설정이 실패하였습니다. 다시 시도하세요.",
                                 u"The network set failed. Attempt again."};
inline constexpr TUiText ReadingSettings{u"현재 설정을 읽어오고 있습니다.",
                                         u"Currently it reads a set and it is come."};

// A profile's values by the names of their boxes, as an apply names those it
// puts into its commands; English in lower case, as a sentence has them
// inside it.
inline constexpr TUiText ConnectionName{u"연결 이름", u"connection name"};
inline constexpr TUiText AddressName{u"IP 주소", u"IP address"};
inline constexpr TUiText MaskName{u"서브넷 마스크", u"subnet mask"};
inline constexpr TUiText GatewayName{u"기본 게이트웨이", u"default gateway"};
inline constexpr TUiText Dns1Name{u"기본 설정 DNS서버", u"preferred DNS server"};
inline constexpr TUiText Dns2Name{u"보조 DNS서버", u"alternate DNS server"};
inline constexpr TUiText ProfileName{u"프로필 이름", u"profile name"};

// A new text of a profile that the code page cannot hold, refused before
// anything is saved; "{}" is one of the names above.
inline constexpr TUiText TextNotInCodePage{
    u"{}에 이 시스템의 코드 페이지에 없는 문자가 있어 아무것도 저장하지 않았습니다",
    u"The {} holds characters this system's code page cannot hold; nothing was saved"};

// A refused value: what comes before its name, what follows the name (the
// names end in a vowel, so the Korean texts take the particle "가"), and
// then what was not run: before the address command nothing has run; at the
// DNS step the address command has.
inline constexpr TUiText RefusedValue{u"", u"The "};
inline constexpr TUiText Empty{u"가 비어 있어 ", u" is empty"};
inline constexpr TUiText NotDottedQuad{u"가 점으로 나뉜 0~255의 숫자 네 개가 아니어서 ",
                                       u" is not four numbers from 0 to 255 separated by dots"};
inline constexpr TUiText NumberAbove255{u"에 255보다 큰 숫자가 있어 ", u" has a number above 255"};
inline constexpr TUiText LeadingZero{
    u"에 0으로 시작하는 숫자가 있어(Windows는 8진수로 읽습니다) ",
    u" has a number with a leading zero, which Windows reads as octal"};
inline constexpr TUiText MaskNotContiguous{u"가 앞에서부터 이어진 1로 된 마스크가 아니어서 ",
                                           u" is not a contiguous mask (its ones must come first)"};
inline constexpr TUiText NameUnsafe{u"에 큰따옴표나 줄 바꿈 같은 제어 문자가 있어 ",
                                    u" contains a double quote, a line break or another control "
                                    u"character"};
inline constexpr TUiText NothingRun{u"명령을 실행하지 않았습니다.", u"; no command was run."};
inline constexpr TUiText DnsNotRun{u"DNS 명령을 실행하지 않았습니다.",
                                   u"; the DNS commands were not run."};

// A command not done, above what it printed.
inline constexpr TUiText NotStarted{u"명령을 시작할 수 없습니다: ",
                                    u"The command could not be started: "};
inline constexpr TUiText ExitCode{u"명령이 종료 코드 {}(으)로 끝났습니다.",
                                  u"The command ended with exit code {}."};
inline constexpr TUiText TimedOut{u"명령이 {}초 안에 끝나지 않아 중단되었습니다.",
                                  u"The command did not end within {} seconds and was stopped."};
inline constexpr TUiText OutputLeftOut{u"(앞의 {}자 생략)", u"({} earlier characters left out)"};

// The read-back.
inline constexpr TUiText InForce{u"\"{}\"에 지금 적용된 설정:", u"Now in force on \"{}\":"};
inline constexpr TUiText DnsServers{u"DNS 서버", u"DNS servers"};
inline constexpr TUiText None{u"(없음)", u"(none)"};
inline constexpr TUiText NotRead{u"지금 적용된 설정을 읽을 수 없습니다.",
                                 u"The settings in force could not be read."};
inline constexpr TUiText NotListed{u"경고: ipconfig가 \"{}\" 연결을 보고하지 않습니다.",
                                   u"Warning: ipconfig does not report the connection \"{}\"."};
inline constexpr TUiText StaticNotInForce{
    u"경고: 요청한 고정 설정이 적용되지 않았습니다 ({}).",
    u"Warning: the static settings asked for are not in force ({})."};
inline constexpr TUiText NoDhcpAnswer{
    u"경고: 주소가 시스템이 스스로 정한 169.254.x.x입니다. DHCP 서버가 응답하지 않았습니다.",
    u"Warning: the address is 169.254.x.x, one the system gave itself: no DHCP server "
    u"answered."};
inline constexpr TUiText NoAddress{
    u"경고: 자동으로 받은 IP 주소가 없습니다. DHCP 서버가 응답하지 않았습니다.",
    u"Warning: no IP address was obtained automatically: no DHCP server answered."};
inline constexpr TUiText AddressDuplicate{
    u"경고: 시스템이 주소 {}을(를) 중복으로 표시했습니다. 네트워크의 다른 컴퓨터가 이 주소를 "
    u"쓰고 있습니다.",
    u"Warning: the system marks the address {} a duplicate: another machine on the network "
    u"uses it."};
inline constexpr TUiText DnsNotAsAsked{u"경고: DNS 서버가 요청한 것과 다릅니다.",
                                       u"Warning: the DNS servers are not those asked for."};

}  // namespace zandel::text
