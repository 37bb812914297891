// zandel-cli's help: the usage of every command, or of one, on stdout.

#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_messages.h"

namespace zandel::cli {

namespace {

constexpr TUiText General{
    u"zandel-cli는 zandel 창과 같은 프로필 파일로 프로필을 관리하고 적용합니다.\n"
    u"\n"
    u"모든 명령에 쓸 수 있는 옵션:\n"
    u"  --file PATH   다른 프로필 파일 (기본값: 현재 폴더의 \"ZeVA.dat\")\n"
    u"  --help        명령의 사용법\n"
    u"\n"
    u"zandel-cli --version은 프로그램의 버전을 보여 줍니다.\n"
    u"\n"
    u"종료 코드: 0 완료, 1 실패, 2 잘못된 사용법. 메시지는 표준 오류로 나갑니다.\n",
    u"zandel-cli keeps and applies profiles in the same profile file as the zandel window.\n"
    u"\n"
    u"Options of every command:\n"
    u"  --file PATH   another profile file (default: \"ZeVA.dat\" in the current folder)\n"
    u"  --help        how to use the command\n"
    u"\n"
    u"zandel-cli --version shows the program's version.\n"
    u"\n"
    u"Exit codes: 0 done, 1 failed, 2 bad usage. Messages go to standard error.\n"};

}  // namespace

void HelpCommand(const TCliContext& Context) {
  const TInvocation& invocation = Context.Invocation;
  std::string command = invocation.Command;
  // "help COMMAND" is "COMMAND --help"; "help --help" is help's own.
  if (command == "help" && !invocation.Help) {
    command = invocation.Positionals.empty() ? std::string() : invocation.Positionals[0];
  }
  const TCliCommand* usage = FindCommand(command);
  if (!command.empty() && usage == nullptr) {
    Context.Usage(text::UnknownCommand, {Context.Text(command)});
  }

  std::string text;
  if (usage != nullptr) {
    text.append("zandel-cli ").append(usage->Synopsis).append("\n\n");
    text += Context.Pick(usage->Help);
  } else {
    text = "zandel-cli [--file PATH] COMMAND ...\n\n";
    for (const TCliCommand& each : Commands()) {
      text.append("  zandel-cli ").append(each.Synopsis).append("\n");
    }
    text.append("\n").append(Context.Pick(General));
  }
  Context.Print(text);
}

}  // namespace zandel::cli
