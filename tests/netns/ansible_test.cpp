// The Ansible collection on a real connection: ansible-playbook with
// connection local, run through "ip netns exec" in the client namespace,
// its modules driving the build's zandel-cli and through it our netsh and
// ipconfig. The playbooks (ansible/tests/playbooks) check each task's result
// themselves; a failed check fails the play.

#include <gmock/gmock.h>

#include <filesystem>

#include "tests/netns/netns_test.h"
#include "tests/support/scratch_folder.h"

namespace zandel::netns {
namespace {

using ::testing::HasSubstr;

const std::string Interface = NetnsPair::ClientInterface;

class NetnsAnsible : public NetnsTest {
 protected:
  // The playbook against localhost in the client namespace, with the
  // scratch folder as the user's home (where the modules' default profile
  // file lies and Ansible keeps its own files), in English.
  ProgramResult Playbook(const std::string& Name, const Args& Variables = {}) const {
    Args arguments = {"ip",
                      "netns",
                      "exec",
                      Pair->Client(),
                      "env",
                      "LC_ALL=C.UTF-8",
                      "HOME=" + FFolder.Path().string(),
                      std::string("ANSIBLE_COLLECTIONS_PATH=") + ZANDEL_ANSIBLE_COLLECTIONS,
                      "ANSIBLE_NOCOLOR=1",
                      "ANSIBLE_RETRY_FILES_ENABLED=0",
                      "PYTHONDONTWRITEBYTECODE=1",
                      "ansible-playbook",
                      "-i",
                      "localhost,",
                      std::string(ZANDEL_ANSIBLE_PLAYBOOKS) + "/" + Name,
                      "-e",
                      "cli=" + ProgramFolder() + "/zandel-cli",
                      "-e",
                      "folder=" + FFolder.Path().string(),
                      "-e",
                      "link=" + Interface};
    for (const std::string& variable : Variables) {
      arguments.insert(arguments.end(), {"-e", variable});
    }
    return RunProgram(arguments, std::chrono::seconds(300));
  }

  void SetUp() override {
    NetnsTest::SetUp();
    if (!IsSkipped() && RunProgram({"ansible-playbook", "--version"}).ExitCode != 0) {
      FAIL() << "ansible-playbook is not installed (scripts/install-deps test installs it)";
    }
  }

  testing::ScratchFolder FFolder;
};

TEST_F(NetnsAnsible, ProfilesAreCreatedChangedAndRemovedAsZandelCliWritesThem) {
  const ProgramResult result = Playbook("profiles.yml");
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_THAT(result.Output, HasSubstr("failed=0 "));
}

TEST_F(NetnsAnsible, ApplyChangesTheLinkReadsItBackAndATrialNobodyConfirmsIsTakenBack) {
  const ProgramResult result = Playbook("apply.yml");
  EXPECT_EQ(result.ExitCode, 0) << result.Output;
  EXPECT_THAT(result.Output, HasSubstr("failed=0 "));
  // The modules' default profile file: ZeVA.dat in the home folder.
  EXPECT_TRUE(std::filesystem::exists(FFolder.Path() / "ZeVA.dat"));
}

}  // namespace
}  // namespace zandel::netns
