#pragma once
// Memory for the records of one table: blocks of one size, carved from large
// chunks and reused through a free list, so that a record costs its own bytes
// and no allocation of its own, and records made one after the other (a load)
// lie one after the other. Emptied, the pool keeps its chunks for the records
// that follow (a load into the table again) and gives them back only when it
// goes. Owned by the record store; one thread at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/memory_prefault.h"
#include "profiles/mem_record.h"

namespace zandel {

// Where a record's data lives, decided by the table when it opens.
struct TRecordLayout {
  std::vector<int> NullFlagOffsets;  // offset in Data of each text field's null flag
  int DataSize = 0;
  int ValueCount = 0;  // fields of other types
};

class TRecordPool {
 public:
  TRecordPool() = default;
  TRecordPool(const TRecordPool&) = delete;
  TRecordPool& operator=(const TRecordPool&) = delete;
  ~TRecordPool();

  // Every block made before is given up, so no record may be alive: a layout
  // changes only while the table is closed and empty.
  void SetLayout(TRecordLayout Layout);
  const TRecordLayout& Layout() const { return FLayout; }
  // What one record takes, header included.
  std::size_t BlockSize() const { return FBlockSize; }

  // A blank record: every field null, record ID -1, update status 0.
  TMemRecord* Make();
  TRecordPtr MakeOwned() { return TRecordPtr(Make(), TRecordRelease(this)); }
  void Release(TMemRecord* Record);
  // A blank record of this layout in memory of its own, which outlives the
  // pool's blocks: for the table's working records.
  TRecordPtr MakeAlone() const;
  // Gives up every block at once, Records being all the pool's live blocks;
  // false, with nothing given up, when others are alive too.
  bool ReleaseAll(const std::vector<TMemRecord*>& Records);
  // Sets Target blank again.
  void Blank(TMemRecord& Target) const;
  // Target takes Source's data, values and originals; both have this pool's layout.
  static void CopyContent(TMemRecord& Target, const TMemRecord& Source);
  // A record of the pool keeps originals now: emptying the pool frees them.
  void NoteOriginals() { FMayHoldOriginals = true; }
  bool MayHoldOriginals() const { return FMayHoldOriginals; }

  // Blocks in use, working records included.
  std::size_t LiveCount() const { return FLive; }
  // Bytes taken from the system.
  std::size_t ReservedBytes() const { return FReserved; }

 private:
  void AddChunk();
  void MarkAllNull(TMemRecord& Target) const;
  // Every block free again, the chunks kept.
  void Reset();

  struct TChunk {
    std::unique_ptr<std::byte[]> Memory;
    std::size_t Bytes = 0;
  };

  TRecordLayout FLayout;
  std::size_t FBlockSize = sizeof(TMemRecord);
  std::vector<TChunk> FChunks;
  std::size_t FChunksInUse = 0;  // the rest wait to be carved again
  std::byte* FNext = nullptr;    // unused room in the newest chunk in use
  std::byte* FEnd = nullptr;
  std::size_t FChunkBlocks = 0;  // blocks in the next chunk; grows with the table
  void* FFree = nullptr;         // released blocks, linked through their first bytes
  std::size_t FLive = 0;
  std::size_t FReserved = 0;
  bool FMayHoldOriginals = false;  // since the pool was last emptied
  // The newest large chunk being backed with pages; after FChunks, so that
  // it is waited for before the chunks go.
  std::unique_ptr<platform::MemoryPrefault> FPrefault;
};

}  // namespace zandel
