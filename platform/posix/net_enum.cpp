// The SMB network neighbourhood as the network resource tree, the tree Linux
// desktops show: the root holds the workgroups, a workgroup its servers, a
// server its shares. Names come back in the UNC form the Windows tree uses
// ("WORKGROUP", "\\SERVER", "\\SERVER\share").

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/net_enum.h"
#include "platform/posix/smb_client_library.h"
#include "platform/smb_net_enum.h"

namespace zandel::platform {
namespace {

// A walk that waits on a dead host gives up after this long per request.
constexpr int SmbTimeoutMs = 5000;
// What an entry costs in the batch buffer besides its name, as a 32-bit
// Windows resource record does, so that batches are as large as there.
constexpr std::uint32_t EntryRecordSize = 32;

struct SmbEnumeration {
  SMBCFILE* Dir = nullptr;
  std::string ParentName;
  // Read from the directory but left out of a full batch.
  std::optional<NetEntry> Pending;
  bool Ended = false;
  bool Failed = false;
};

// Browsing is anonymous and never asks: no user, no password.
void AnonymousAuth(SMBCCTX* /*Context*/, const char* /*Server*/, const char* /*Share*/,
                   char* /*Workgroup*/, int /*WorkgroupSize*/, char* User, int UserSize,
                   char* Password, int PasswordSize) {
  if (UserSize > 0) {
    User[0] = '\0';
  }
  if (PasswordSize > 0) {
    Password[0] = '\0';
  }
}

void DropLog(void* /*Private*/, int /*Level*/, const char* /*Message*/) {}

bool IsUrlUnreserved(char C) {
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-' ||
         C == '.' || C == '_' || C == '~' || C == '$';
}

// "\\SERVER\share" and "WORKGROUP" to "smb://SERVER/share" and "smb://WORKGROUP".
std::string ToUrl(std::string_view RemoteName) {
  if (RemoteName.starts_with("\\\\")) {
    RemoteName.remove_prefix(2);
  }
  std::string url = "smb://";
  constexpr char Hex[] = "0123456789ABCDEF";
  for (const char c : RemoteName) {
    if (c == '\\') {
      url += '/';
    } else if (IsUrlUnreserved(c)) {
      url += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      url += '%';
      url += Hex[byte >> 4];
      url += Hex[byte & 0x0F];
    }
  }
  return url;
}

std::optional<NetEntry> ToEntry(const smbc_dirent& Dirent, const std::string& ParentName) {
  NetEntry entry;
  switch (Dirent.smbc_type) {
    case SMBC_WORKGROUP:
      entry.DisplayType = ResourceDisplayTypeDomain;
      entry.Usage = ResourceUsageContainer;
      entry.RemoteName = Dirent.name;
      break;
    case SMBC_SERVER:
      entry.DisplayType = ResourceDisplayTypeServer;
      entry.Usage = ResourceUsageContainer;
      entry.RemoteName = std::string("\\\\") + Dirent.name;
      break;
    case SMBC_FILE_SHARE:
    case SMBC_PRINTER_SHARE:
    case SMBC_COMMS_SHARE:
    case SMBC_IPC_SHARE:
      entry.DisplayType = ResourceDisplayTypeShare;
      entry.Usage = ResourceUsageConnectable;
      entry.RemoteName = ParentName + "\\" + Dirent.name;
      break;
    default:  // files and folders inside a share are not part of the tree
      return std::nullopt;
  }
  return entry;
}

class SmbNetEnumSource final : public NetEnumSource {
 public:
  explicit SmbNetEnumSource(const std::string* ConfigFile)
      : FSmb(SmbClient()), FContext(FSmb.NewContext()) {
    if (FContext == nullptr) {
      return;
    }
    FSmb.SetDebug(FContext, 0);
    FSmb.SetLogCallback(FContext, nullptr, DropLog);
    FSmb.SetFunctionAuthDataWithContext(FContext, AnonymousAuth);
    FSmb.SetTimeout(FContext, SmbTimeoutMs);
    FSmb.SetOptionUseKerberos(FContext, false);
    FSmb.SetOptionUseCCache(FContext, false);
    if (ConfigFile != nullptr && FSmb.SetConfiguration(FContext, ConfigFile->c_str()) != 0) {
      Discard();
      return;
    }
    if (FSmb.InitContext(FContext) == nullptr) {
      Discard();
    }
  }
  SmbNetEnumSource(const SmbNetEnumSource&) = delete;
  SmbNetEnumSource& operator=(const SmbNetEnumSource&) = delete;
  ~SmbNetEnumSource() override {
    if (FContext != nullptr) {
      FSmb.FreeContext(FContext, 1);
    }
  }

  std::optional<NetEnumHandle> Open(const NetEntry* Parent) override {
    if (FContext == nullptr || (Parent != nullptr && !Parent->RemoteName)) {
      return std::nullopt;
    }
    // Workgroup and server lists exist only in SMB1's browser service; shares
    // are listed over anything the server speaks.
    const bool browseList = Parent == nullptr || Parent->DisplayType != ResourceDisplayTypeServer;
    FSmb.SetOptionProtocols(FContext, "NT1", browseList ? "NT1" : "SMB3");

    const std::string url = Parent == nullptr ? std::string("smb://") : ToUrl(*Parent->RemoteName);
    SMBCFILE* dir = FSmb.GetFunctionOpendir(FContext)(FContext, url.c_str());
    if (dir == nullptr) {
      return std::nullopt;
    }
    auto enumeration = std::make_unique<SmbEnumeration>();
    enumeration->Dir = dir;
    enumeration->ParentName = Parent == nullptr ? std::string() : *Parent->RemoteName;
    return enumeration.release();  // owned by the handle until Close
  }

  NetEnumResult Next(NetEnumHandle Enumeration, std::int32_t& Count, NetBatch& Batch,
                     std::uint32_t& BufferSize) override {
    auto& state = *static_cast<SmbEnumeration*>(Enumeration);
    Batch.Entries.clear();
    std::uint32_t used = 0;
    while (Count < 0 || Batch.Entries.size() < static_cast<std::size_t>(Count)) {
      std::optional<NetEntry> entry = std::exchange(state.Pending, std::nullopt);
      if (!entry) {
        if (state.Ended) {
          break;
        }
        entry = ReadEntry(state);
        if (!entry) {
          continue;
        }
      }
      const auto size = EntryRecordSize + static_cast<std::uint32_t>(entry->RemoteName->size()) + 1;
      if (size > BufferSize - used) {
        state.Pending = std::move(entry);
        break;
      }
      used += size;
      Batch.Entries.push_back(std::move(*entry));
    }
    if (Batch.Entries.empty()) {
      // An entry that fits no buffer at all ends the container like an error.
      return state.Failed || state.Pending ? NetEnumResult::Failed : NetEnumResult::NoMoreItems;
    }
    Count = static_cast<std::int32_t>(Batch.Entries.size());
    return NetEnumResult::Ok;
  }

  void Close(NetEnumHandle Enumeration) noexcept override {
    const std::unique_ptr<SmbEnumeration> state(static_cast<SmbEnumeration*>(Enumeration));
    FSmb.GetFunctionClosedir(FContext)(FContext, state->Dir);
  }

 private:
  void Discard() {
    FSmb.FreeContext(FContext, 0);
    FContext = nullptr;
  }

  // Empty for an entry that is not part of the tree, and at the end.
  std::optional<NetEntry> ReadEntry(SmbEnumeration& State) {
    errno = 0;
    const smbc_dirent* dirent = FSmb.GetFunctionReaddir(FContext)(FContext, State.Dir);
    if (dirent == nullptr) {
      State.Ended = true;
      State.Failed = errno != 0;
      return std::nullopt;
    }
    return ToEntry(*dirent, State.ParentName);
  }

  const SmbClientLibrary& FSmb;
  SMBCCTX* FContext;
};

}  // namespace

std::unique_ptr<NetEnumSource> MakeNetEnumSource() {
  return std::make_unique<SmbNetEnumSource>(nullptr);
}

std::unique_ptr<NetEnumSource> MakeSmbNetEnumSource(const std::string& ConfigFile) {
  return std::make_unique<SmbNetEnumSource>(&ConfigFile);
}

}  // namespace zandel::platform
