#include "app/cli/cli_commands.h"

#include <algorithm>

#include "app/cli/cli_context.h"

namespace zandel::cli {

const std::vector<TCliCommand>& Commands() {
  static const std::vector<TCliCommand> commands = {
      {.Name = "list",
       .Synopsis = "list [--json]",
       .Arguments = {},
       .Required = 0,
       .Options = {"json"},
       .Run = ListCommand,
       .Help =
           {u"프로필을 파일 순서대로 보여 줍니다: 이름, 연결 이름, IP 주소(비어 있으면 \"자동\"),\n"
            u"탭으로 나누어 한 줄에 하나씩. --json이면 show --json과 같은 객체의 UTF-8 JSON\n"
            u"배열로.\n",
            u"Lists the profiles in file order, one a line: name, connection and IP address\n"
            u"(\"automatic\" when it is empty), separated by tabs; with --json as a UTF-8\n"
            u"JSON array of the objects show --json prints.\n"}},
      {.Name = "show",
       .Synopsis = "show NAME [--json]",
       .Arguments = {"NAME"},
       .Required = 1,
       .Options = {"json"},
       .Run = ShowCommand,
       .Help = {u"프로필 하나의 일곱 값을 보여 줍니다. --json이면 UTF-8 JSON 객체 하나로.\n",
                u"Shows the seven values of one profile; with --json as one UTF-8 JSON object.\n"}},
      {.Name = "current",
       .Synopsis = "current [CONNECTION] [--json]",
       .Arguments = {"CONNECTION"},
       .Required = 0,
       .Options = {"json"},
       .Run = CurrentCommand,
       .Help =
           {u"연결에 지금 적용된 주소, 서브넷 마스크, 게이트웨이, DNS 서버를 ipconfig로 읽어\n"
            u"보여 줍니다. 연결을 지정하지 않으면 ipconfig가 보고하는 모든 연결입니다. --json이면\n"
            u"UTF-8 JSON으로(연결 하나는 객체, 모든 연결은 배열).\n",
            u"Reads the address, subnet mask, gateway and DNS servers now in force on a\n"
            u"connection through ipconfig; without one, on every connection it reports. With\n"
            u"--json as UTF-8 JSON (an object for one connection, an array for all).\n"}},
      {.Name = "save",
       .Synopsis = "save NAME --connection C (--address A --mask M [--gateway G] | --auto-address) "
                   "[--dns1 D [--dns2 D] | --auto-dns]",
       .Arguments = {"NAME"},
       .Required = 1,
       .Options = {"connection", "address", "mask", "gateway", "auto-address", "dns1", "dns2",
                   "auto-dns"},
       .Run = SaveCommand,
       .Help =
           {u"창의 저장 단추처럼 프로필을 저장합니다: 같은 이름이 있으면 그 자리에서 고치고,\n"
            u"없으면 끝에 추가한 뒤 프로필 파일 전체를 다시 씁니다. --auto-address와 --auto-dns,\n"
            u"또는 DNS 옵션을 주지 않으면 그 값을 비워 자동으로 둡니다. 이름은 25바이트,\n"
            u"주소는 15바이트에서 잘립니다.\n",
            u"Saves a profile as the window's Save button does: a stored profile of that name\n"
            u"is updated in place, otherwise one is added at the end; then the whole profile\n"
            u"file is written again. --auto-address and --auto-dns, or no DNS option, leave\n"
            u"those values empty, that is automatic. Names are cut at 25 bytes, addresses at "
            u"15.\n"}},
      {.Name = "delete",
       .Synopsis = "delete NAME",
       .Arguments = {"NAME"},
       .Required = 1,
       .Options = {},
       .Run = DeleteCommand,
       .Help = {u"프로필을 삭제하고 프로필 파일을 다시 씁니다. 없는 이름이면 실패합니다.\n",
                u"Deletes a profile and writes the profile file again; fails when there is none\n"
                u"of that name.\n"}},
      {.Name = "apply",
       .Synopsis = "apply NAME [--connection C] [--dry-run [--json] | --try [SECONDS] [--no-wait]]",
       .Arguments = {"NAME"},
       .Required = 1,
       .Options = {"connection", "dry-run", "json", "try", "no-wait"},
       .Run = ApplyCommand,
       .Help = {u"창의 적용 단추와 같은 netsh 명령으로 프로필을 연결에 적용하고, 각 단계와\n"
                u"적용된 설정을 보여 줍니다. IP 주소가 비어 있으면 주소를, 기본 설정 DNS서버가\n"
                u"비어 있으면 DNS를 자동으로 받습니다. --connection은 프로필의 연결 대신 씁니다.\n"
                u"모든 명령이 성공했을 때만 0으로 끝납니다.\n"
                u"--dry-run: 지금 적용된 설정과 프로필의 설정(다섯 값과 두 받기 방식)을 나란히\n"
                u"보여 주고 실행할 명령을 보여 주되 아무것도 실행하지 않습니다(--json이면 객체).\n"
                u"--try: 먼저 지금 설정을 사용자 상태 폴더에 기록하고 적용한 뒤, SECONDS초(기본\n"
                u"60) 안에 Enter 키나 \"zandel-cli confirm\"으로 확인하지 않으면 기록한 설정으로\n"
                u"되돌립니다. 터미널이 끊겨도 백그라운드 프로세스가 되돌립니다. 유지하면 0,\n"
                u"되돌렸거나 실패하면 1로 끝납니다. --no-wait이면 적용한 뒤 바로 0으로 끝나고\n"
                u"백그라운드 프로세스가 기다립니다.\n",
                u"Applies a profile to its connection with the same netsh commands as the\n"
                u"window's Apply button, printing each step and the settings now in force. An\n"
                u"empty IP address means an automatic address, an empty preferred DNS server\n"
                u"automatic DNS. --connection names another connection than the profile's. Exits\n"
                u"with 0 only when every command succeeded.\n"
                u"--dry-run: shows what is in force beside what the profile asks (the five\n"
                u"values and the two sources) and the command lines apply would run, and runs\n"
                u"nothing (--json: as one object).\n"
                u"--try: records the settings in force in the user's state folder, applies, and\n"
                u"puts the recorded settings back unless confirmed within SECONDS (60 by\n"
                u"default) by Enter or \"zandel-cli confirm\"; a background process does it when\n"
                u"the terminal is gone. Exits with 0 when kept, 1 when put back or failed.\n"
                u"--no-wait: exits with 0 once applied; the background process waits.\n"}},
      {.Name = "confirm",
       .Synopsis = "confirm",
       .Arguments = {},
       .Required = 0,
       .Options = {},
       .Run = ConfirmCommand,
       .Help =
           {u"확인을 기다리는 시험 적용(apply --try)의 새 설정을 유지합니다. 어느 터미널에서든\n"
            u"실행할 수 있습니다.\n",
            u"Keeps the new settings of the trial apply (apply --try) that waits for\n"
            u"confirmation; from any terminal.\n"}},
      {.Name = "revert",
       .Synopsis = "revert",
       .Arguments = {},
       .Required = 0,
       .Options = {},
       .Run = RevertCommand,
       .Help = {u"확인을 기다리는 시험 적용(apply --try) 전에 기록한 설정으로 바로 되돌리고,\n"
                u"되돌린 설정을 보여 줍니다.\n",
                u"Puts back at once the settings recorded before the trial apply (apply --try)\n"
                u"that waits for confirmation, and shows what it put back.\n"}},
      {.Name = "export",
       .Synopsis = "export [--format json|csv]",
       .Arguments = {},
       .Required = 0,
       .Options = {"format"},
       .Run = ExportCommand,
       .Help = {u"모든 프로필의 모든 값을 표준 출력에 UTF-8로 씁니다: JSON(기본값) 또는 CSV.\n",
                u"Writes every value of every profile to standard output in UTF-8: JSON (the\n"
                u"default) or CSV.\n"}},
      {.Name = "import",
       .Synopsis = "import FILE [--replace] [--format json|csv]",
       .Arguments = {"FILE"},
       .Required = 1,
       .Options = {"replace", "format"},
       .Run = ImportCommand,
       .Help =
           {u"export가 쓰는 JSON 또는 CSV 파일의 프로필을 저장 규칙대로 저장합니다(형식은\n"
            u"내용으로 알아냅니다). 먼저 모든 레코드를 검사하여, 잘못된 레코드가 있으면 그\n"
            u"줄을 알리고 아무것도 바꾸지 않습니다. --replace이면 기존 프로필을 모두 지웁니다.\n"
            u"CSV는 첫 줄에 열 이름(name, connection, address, mask, gateway, dns1, dns2)이\n"
            u"있어야 하며 name 열은 꼭 필요합니다.\n",
            u"Saves the profiles of a JSON or CSV file as export writes them, each by the\n"
            u"save rule (the format is told from the content). Every record is checked first;\n"
            u"on a bad one its line is reported and nothing changes. --replace removes the\n"
            u"stored profiles first. A CSV file starts with a header naming its columns\n"
            u"(name, connection, address, mask, gateway, dns1, dns2); name is required.\n"}},
      {.Name = "help",
       .Synopsis = "help [COMMAND]",
       .Arguments = {"COMMAND"},
       .Required = 0,
       .Options = {},
       .Run = HelpCommand,
       .Help = {u"모든 명령 또는 한 명령의 사용법을 보여 줍니다.\n",
                u"Shows how to use every command, or one.\n"}},
  };
  return commands;
}

const TCliCommand* FindCommand(std::string_view Name) {
  const auto& commands = Commands();
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [&](const TCliCommand& Command) { return Command.Name == Name; });
  return found == commands.end() ? nullptr : &*found;
}

}  // namespace zandel::cli
