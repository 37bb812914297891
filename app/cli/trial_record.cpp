#include "app/cli/trial_record.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/file_replace.h"

namespace zandel::cli {

namespace {

constexpr std::string_view FirstLine = "zandel-trial 1";

struct TKey {
  std::string_view Name;
  std::string TApplyValues::*Text = nullptr;
  bool TApplyValues::*Flag = nullptr;
};

const std::vector<TKey>& Keys() {
  static const std::vector<TKey> keys = {
      {"connection", &TApplyValues::Connection, nullptr},
      {"address-from-dhcp", nullptr, &TApplyValues::AutoAddress},
      {"address", &TApplyValues::Address, nullptr},
      {"mask", &TApplyValues::Mask, nullptr},
      {"gateway", &TApplyValues::Gateway, nullptr},
      {"dns-from-dhcp", nullptr, &TApplyValues::AutoDns},
      {"dns1", &TApplyValues::Dns1, nullptr},
      {"dns2", &TApplyValues::Dns2, nullptr},
  };
  return keys;
}

}  // namespace

std::string TrialRecordText(const TTrialRecord& Record) {
  std::string text = std::string(FirstLine) + "\n";
  text += "token=" + Record.Token + "\n";
  text += "deadline=" + std::to_string(Record.Deadline) + "\n";
  for (const TKey& key : Keys()) {
    text.append(key.Name).append("=");
    text +=
        key.Text != nullptr ? Record.Before.*key.Text : (Record.Before.*key.Flag ? "yes" : "no");
    text += "\n";
  }
  return text;
}

std::optional<TTrialRecord> ReadTrialRecord(std::string_view Text) {
  TTrialRecord record;
  std::size_t seen = 0;
  bool first = true;
  bool token = false;
  bool deadline = false;
  while (!Text.empty()) {
    const std::size_t end = Text.find('\n');
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view line = Text.substr(0, end);
    Text.remove_prefix(end + 1);
    if (first) {
      if (line != FirstLine) {
        return std::nullopt;
      }
      first = false;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      return std::nullopt;
    }
    const std::string_view name = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (name == "token" && !token) {
      record.Token = value;
      token = !value.empty();
      continue;
    }
    if (name == "deadline" && !deadline) {
      const auto [ptr, error] =
          std::from_chars(value.data(), value.data() + value.size(), record.Deadline);
      deadline = error == std::errc() && ptr == value.data() + value.size();
      continue;
    }
    const TKey* key = nullptr;
    for (const TKey& each : Keys()) {
      key = each.Name == name ? &each : key;
    }
    if (key == nullptr) {
      return std::nullopt;
    }
    if (key->Text != nullptr) {
      record.Before.*key->Text = value;
    } else if (value == "yes" || value == "no") {
      record.Before.*key->Flag = value == "yes";
    } else {
      return std::nullopt;
    }
    ++seen;
  }
  if (first || !token || !deadline || seen != Keys().size()) {
    return std::nullopt;
  }
  return record;
}

TTrialFiles TrialFilesIn(const std::string& StateFolder) {
  const std::filesystem::path folder(StateFolder);
  return {(folder / "try.state").string(), (folder / "try.lock").string(),
          (folder / "try.outcome").string()};
}

std::optional<std::string> ReadWholeFile(const std::string& Path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(Path, error)) {
    return std::nullopt;
  }
  try {
    platform::InputFile file(Path);
    std::string text(static_cast<std::size_t>(file.Size()), '\0');
    text.resize(file.Read(text.data(), text.size()));
    return text;
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
}

void ReplaceWholeFile(const std::string& Path, std::string_view Content) {
  platform::FileReplacement file(Path);
  if (file.Write(Content.data(), Content.size()) != Content.size()) {
    throw platform::FileError("the disk refused the file's content");
  }
  std::string error;
  if (file.Commit(error) != platform::FileReplacement::CommitResult::Done) {
    throw platform::FileError(error);
  }
}

}  // namespace zandel::cli
