#pragma once
// zandel-cli's texts, each in the interface's two forms; "{}" marks where a
// value goes (Fill in app/cli/cli_text.h).

#include "app/operations/interface_language.h"

namespace zandel::cli::text {

// Usage.
inline constexpr TUiText NoCommand{u"명령이 없습니다", u"no command given"};
inline constexpr TUiText UnknownCommand{u"알 수 없는 명령 \"{}\"", u"unknown command \"{}\""};
inline constexpr TUiText UnknownOption{u"알 수 없는 옵션 \"{}\"", u"unknown option \"{}\""};
inline constexpr TUiText MissingValue{u"옵션 \"{}\"에 값이 필요합니다",
                                      u"option \"{}\" needs a value"};
inline constexpr TUiText RepeatedOption{u"옵션 \"{}\"이(가) 두 번 있습니다",
                                        u"option \"{}\" given twice"};
inline constexpr TUiText UnexpectedArgument{u"필요 없는 인수 \"{}\"",
                                            u"unexpected argument \"{}\""};
inline constexpr TUiText MissingArgument{u"{}이(가) 빠졌습니다", u"{} is missing"};
inline constexpr TUiText Conflict{u"\"{}\"와(과) \"{}\"은(는) 함께 쓸 수 없습니다",
                                  u"\"{}\" and \"{}\" cannot be given together"};
inline constexpr TUiText Requires{u"\"{}\"에는 \"{}\"이(가) 필요합니다", u"\"{}\" needs \"{}\""};
inline constexpr TUiText NeedOneOf{u"\"{}\" 또는 \"{}\"이(가) 필요합니다",
                                   u"give \"{}\" or \"{}\""};
inline constexpr TUiText EmptyName{u"프로필 이름이 비어 있습니다", u"the profile name is empty"};
inline constexpr TUiText ArgumentNotInCodePage{
    u"인수에 이 시스템의 코드 페이지에 없는 문자가 있습니다",
    u"an argument holds characters this system's code page cannot hold"};
inline constexpr TUiText UnknownFormat{u"알 수 없는 형식 \"{}\" (json 또는 csv)",
                                       u"unknown format \"{}\" (json or csv)"};
inline constexpr TUiText VersionAlone{u"--version은 다른 인수 없이 씁니다",
                                      u"--version takes no command or other argument"};
inline constexpr TUiText TryHelp{u"\"zandel-cli {}--help\"로 사용법을 볼 수 있습니다.",
                                 u"Try \"zandel-cli {}--help\"."};

// Profiles.
inline constexpr TUiText ProfileNotFound{u"프로필 \"{}\"이(가) 없습니다",
                                         u"no profile named \"{}\""};
inline constexpr TUiText ProfileAdded{u"프로필 \"{}\"을(를) 추가했습니다.",
                                      u"Profile \"{}\" added."};
inline constexpr TUiText ProfileUpdated{u"프로필 \"{}\"을(를) 수정했습니다.",
                                        u"Profile \"{}\" updated."};
inline constexpr TUiText ProfileDeleted{u"프로필 \"{}\"을(를) 삭제했습니다.",
                                        u"Profile \"{}\" deleted."};
inline constexpr TUiText NothingSaved{u". 프로필을 저장하지 않았습니다", u"; nothing was saved"};
inline constexpr TUiText NameCut{u"이름이 {}바이트보다 길어 \"{}\"(으)로 저장되었습니다.",
                                 u"The name is longer than {} bytes; it is stored as \"{}\"."};
inline constexpr TUiText NoProfileFileHere{
    u"현재 폴더({})에 \"{}\"이(가) 없어 저장된 프로필이 없습니다.",
    u"The current folder ({}) has no \"{}\", so no profiles are stored here."};
inline constexpr TUiText NoSuchProfileFile{u"프로필 파일 \"{}\"이(가) 없습니다.",
                                           u"The profile file \"{}\" does not exist."};
inline constexpr TUiText Automatic{u"자동", u"automatic"};
inline constexpr TUiText NameLabel{u"프로필 이름", u"Profile name"};
inline constexpr TUiText ConnectionLabel{u"연결 이름", u"Connection"};
inline constexpr TUiText AddressLabel{u"IP 주소", u"IP address"};
inline constexpr TUiText MaskLabel{u"서브넷 마스크", u"Subnet mask"};
inline constexpr TUiText GatewayLabel{u"기본 게이트웨이", u"Default gateway"};
inline constexpr TUiText Dns1Label{u"기본 설정 DNS서버", u"Preferred DNS server"};
inline constexpr TUiText Dns2Label{u"보조 DNS서버", u"Alternate DNS server"};

// The settings in force.
// apply: a value of the profile that netsh could not be given as it is;
// "{}" is its box's name (app/operations/ui_texts.h).
inline constexpr TUiText ValueNotInCodePage{
    u"{}에 이 시스템의 코드 페이지에 없는 문자가 있어 명령을 실행하지 않았습니다",
    u"the {} holds characters this system's code page cannot hold; no command was run"};
// The settings in force.
inline constexpr TUiText NotRead{u"ipconfig로 지금 적용된 설정을 읽을 수 없습니다",
                                 u"the settings in force could not be read through ipconfig"};
// Unlike the text above, this one is for output that was read but does not contain the connection.
inline constexpr TUiText NotListed{u"ipconfig가 \"{}\" 연결을 보고하지 않습니다",
                                   u"ipconfig does not report the connection \"{}\""};

// The dry run and the trial apply.
inline constexpr TUiText DryRunHeader{
    u"\"{}\" 연결, 프로필 \"{}\": 지금 적용된 설정 -> 프로필의 설정",
    u"Connection \"{}\", profile \"{}\": in force now -> asked"};
inline constexpr TUiText AddressSourceLabel{u"IP 주소 받기", u"Address source"};
inline constexpr TUiText DnsSourceLabel{u"DNS 서버 받기", u"DNS source"};
inline constexpr TUiText SourceDhcp{u"자동(DHCP)", u"automatic (DHCP)"};
inline constexpr TUiText SourceStatic{u"고정", u"static"};
inline constexpr TUiText SourceUnknown{u"알 수 없음", u"unknown"};
inline constexpr TUiText NoneValue{u"(없음)", u"(none)"};
inline constexpr TUiText WouldRun{u"적용하면 실행할 명령:", u"Apply would run:"};
inline constexpr TUiText WouldRefuse{u"적용하면 실행 전에 거부됩니다: {}",
                                     u"Apply would refuse before running anything: {}"};
inline constexpr TUiText NothingRun{u"아무것도 실행하지 않았습니다(--dry-run).",
                                    u"Nothing was run (--dry-run)."};
inline constexpr TUiText BadSeconds{u"\"{}\"은(는) 1~86400초가 아닙니다",
                                    u"\"{}\" is not a number of seconds from 1 to 86400"};
inline constexpr TUiText TrialPending{
    u"\"{}\" 연결의 시험 적용이 아직 확인을 기다리고 있습니다. \"zandel-cli confirm\"으로 "
    u"유지하거나 \"zandel-cli revert\"로 되돌린 뒤 다시 시도하세요",
    u"a trial apply on the connection \"{}\" is still waiting for confirmation; keep it with "
    u"\"zandel-cli confirm\" or put it back with \"zandel-cli revert\", then try again"};
inline constexpr TUiText NoTrial{u"확인을 기다리는 시험 적용이 없습니다",
                                 u"no trial apply is waiting for confirmation"};
inline constexpr TUiText Recorded{u"\"{}\" 연결에 지금 적용된 설정을 {}에 기록했습니다.",
                                  u"The settings in force on \"{}\" are recorded in {}."};
inline constexpr TUiText Waiting{
    u"설정을 유지하려면 {}초 안에 Enter 키를 누르거나 어디서든 \"zandel-cli confirm\"을 "
    u"실행하세요. 그러지 않으면 기록한 설정으로 되돌립니다.",
    u"Press Enter within {} seconds, or run \"zandel-cli confirm\" from anywhere, to keep these "
    u"settings; otherwise the recorded ones are put back."};
inline constexpr TUiText WaitingInBackground{
    u"{}초 안에 \"zandel-cli confirm\"으로 확인하지 않으면 백그라운드 프로세스가 기록한 설정으로 "
    u"되돌립니다.",
    u"Unless \"zandel-cli confirm\" confirms within {} seconds, a background process puts the "
    u"recorded settings back."};
inline constexpr TUiText Kept{u"\"{}\" 연결의 새 설정을 유지합니다.",
                              u"The new settings of \"{}\" are kept."};
inline constexpr TUiText Restoring{u"\"{}\" 연결에 시험 전에 기록한 설정을 되돌립니다: {}",
                                   u"Putting back on \"{}\" the settings recorded before the "
                                   u"trial: {}"};
inline constexpr TUiText RestoredAddressDhcp{u"주소는 자동(DHCP)", u"address by DHCP"};
inline constexpr TUiText RestoredAddressStatic{u"주소 {}, 마스크 {}, 게이트웨이 {}",
                                               u"address {}, mask {}, gateway {}"};
inline constexpr TUiText RestoredDnsDhcp{u"DNS 서버는 자동(DHCP)", u"DNS servers by DHCP"};
inline constexpr TUiText RestoredDnsStatic{u"DNS 서버 {}", u"DNS servers {}"};
inline constexpr TUiText Reverted{u"확인이 없어 시험 전의 설정으로 되돌렸습니다",
                                  u"the settings recorded before the trial were put back"};
inline constexpr TUiText RevertFailed{u"시험 전의 설정으로 되돌리지 못했습니다",
                                      u"the settings recorded before the trial could not all be "
                                      u"put back"};
inline constexpr TUiText ApplyFailedReverting{
    u"적용이 실패하여 시험 전의 설정으로 바로 되돌립니다.",
    u"The apply failed; the recorded settings are put back at once."};
inline constexpr TUiText CannotRecord{u"시험 전의 설정을 기록할 수 없습니다: {}",
                                      u"the settings in force could not be recorded: {}"};

// Import.
inline constexpr TUiText Imported{u"프로필 {}개를 가져왔습니다 (추가 {}, 수정 {}).",
                                  u"{} profiles imported ({} added, {} updated)."};
inline constexpr TUiText CannotRead{u"\"{}\"을(를) 읽을 수 없습니다: {}",
                                    u"cannot read \"{}\": {}"};
inline constexpr TUiText ImportFailed{u"{}, {}번째 줄: {}. 아무것도 가져오지 않았습니다",
                                      u"{}, line {}: {}; nothing was imported"};
inline constexpr TUiText BadSyntax{u"올바른 {} 형식이 아닙니다", u"not well-formed {}"};
inline constexpr TUiText NotAList{u"프로필 목록도 프로필 하나도 아닙니다",
                                  u"neither a list of profiles nor one profile"};
inline constexpr TUiText NotARecord{u"프로필은 객체여야 합니다", u"a profile must be an object"};
inline constexpr TUiText UnknownField{u"알 수 없는 필드 \"{}\"", u"unknown field \"{}\""};
inline constexpr TUiText RepeatedField{u"필드 \"{}\"이(가) 두 번 있습니다",
                                       u"field \"{}\" given twice"};
inline constexpr TUiText NotAText{u"\"{}\"의 값이 문자열이 아닙니다",
                                  u"the value of \"{}\" is not a text"};
inline constexpr TUiText NoName{u"프로필 이름이 없습니다", u"the profile has no name"};
inline constexpr TUiText NoNameColumn{u"머리글에 \"name\" 열이 없습니다",
                                      u"the header has no column \"name\""};
inline constexpr TUiText FieldCount{u"필드 수가 머리글과 다릅니다",
                                    u"the record has more or fewer fields than the header"};
inline constexpr TUiText Utf16Json{u"UTF-16으로 된 JSON은 읽을 수 없습니다(UTF-8로 저장하십시오)",
                                   u"JSON in UTF-16, which cannot be read (save it as UTF-8)"};
inline constexpr TUiText ImportTooLarge{
    u"가져오기가 이 파일에 쓸 수 있는 메모리({}MB)보다 많이 필요합니다",
    u"importing it would take more memory than a file of this size may ({} MB)"};
inline constexpr TUiText ControlCharacter{u"\"{}\"의 값에 제어 문자가 있습니다",
                                          u"the value of \"{}\" holds a control character"};
inline constexpr TUiText UnsafeConnection{
    u"\"connection\"의 값에 큰따옴표나 줄 바꿈 같은 제어 문자가 있습니다",
    u"the value of \"connection\" holds a double quote, a line break or another control "
    u"character"};
inline constexpr TUiText BadAddressValue{u"\"{}\"의 값이 올바른 IPv4 주소가 아닙니다",
                                         u"the value of \"{}\" is not a valid IPv4 address"};
inline constexpr TUiText BadMaskValue{u"\"{}\"의 값이 올바른 서브넷 마스크가 아닙니다",
                                      u"the value of \"{}\" is not a valid subnet mask"};
inline constexpr TUiText MaskMissing{u"주소에 \"mask\"가 없습니다", u"the address has no \"mask\""};
inline constexpr TUiText FieldNotInCodePage{
    u"\"{}\"의 값에 이 시스템의 코드 페이지에 없는 문자가 있습니다",
    u"the value of \"{}\" holds characters this system's code page cannot hold"};

}  // namespace zandel::cli::text
