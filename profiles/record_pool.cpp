#include "profiles/record_pool.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace zandel {

namespace {

constexpr std::size_t FirstChunkBlocks = 64;
// Large enough that a chunk costs one allocation per many thousand records,
// small enough that the last, partly used chunk wastes little.
constexpr std::size_t MaxChunkBytes = std::size_t{4} << 20;
// From this size on a chunk's pages are backed beside the load that fills
// it: faulting half a megabyte takes ten times as long as starting a thread.
constexpr std::size_t PrefaultChunkBytes = std::size_t{512} << 10;

constexpr std::size_t RoundUp(std::size_t Bytes, std::size_t Unit) {
  return (Bytes + Unit - 1) / Unit * Unit;
}

}  // namespace

void TTextOriginals::Set(int Field, std::string_view Original) {
  for (auto item = FItems.begin(); item != FItems.end(); ++item) {
    if (item->first == Field) {
      if (Original.empty()) {
        FItems.erase(item);
      } else {
        item->second = Original;
      }
      return;
    }
  }
  if (!Original.empty()) {
    FItems.emplace_back(Field, std::string(Original));
  }
}

void TMemRecord::SetOriginal(int Field, std::string_view Original) {
  if (!Originals) {
    if (Original.empty()) {
      return;
    }
    Originals = std::make_unique<TTextOriginals>();
  }
  Originals->Set(Field, Original);
  if (Originals->Empty()) {
    Originals.reset();
  }
}

void TRecordRelease::operator()(TMemRecord* Record) const {
  if (Record == nullptr) {
    return;
  }
  if (FPool != nullptr) {
    FPool->Release(Record);
    return;
  }
  std::destroy_n(Record->Values(), Record->ValueCount());
  Record->~TMemRecord();
  ::operator delete (static_cast<void*>(Record), std::align_val_t{alignof(TMemRecord)});
}

TRecordPool::~TRecordPool() = default;

void TRecordPool::Reset() {
  FChunksInUse = 0;
  FNext = nullptr;
  FEnd = nullptr;
  FFree = nullptr;
  FChunkBlocks = FirstChunkBlocks;
  FMayHoldOriginals = false;
}

void TRecordPool::SetLayout(TRecordLayout Layout) {
  if (FLive != 0) {
    throw std::logic_error("records are still alive when the layout changes");
  }
  Reset();
  FLayout = std::move(Layout);
  const std::size_t bytes =
      sizeof(TMemRecord) +
      (FLayout.ValueCount == 0
           ? static_cast<std::size_t>(FLayout.DataSize)
           : TMemRecord::ValuesOffset(static_cast<std::size_t>(FLayout.DataSize)) +
                 static_cast<std::size_t>(FLayout.ValueCount) * sizeof(TFieldValue));
  // A released block holds the free list's link.
  FBlockSize = RoundUp(std::max(bytes, sizeof(void*)), alignof(TMemRecord));
}

void TRecordPool::AddChunk() {
  // No chunk goes while it is being backed.
  FPrefault.reset();
  // A kept chunk first, unless it is too small for one record of this layout.
  while (FChunksInUse < FChunks.size() && FChunks[FChunksInUse].Bytes < FBlockSize) {
    FReserved -= FChunks[FChunksInUse].Bytes;
    FChunks.erase(FChunks.begin() + static_cast<std::ptrdiff_t>(FChunksInUse));
  }
  if (FChunksInUse == FChunks.size()) {
    const std::size_t blocks = std::max<std::size_t>(
        1, std::min(FChunkBlocks, MaxChunkBytes / std::max<std::size_t>(FBlockSize, 1)));
    const std::size_t bytes = blocks * FBlockSize;
    // Left uninitialised: pages the records do not reach yet cost no memory,
    // except in a large chunk, which a load goes on to fill whole.
    FChunks.push_back({std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});
    FReserved += bytes;
    if (bytes >= PrefaultChunkBytes) {
      FPrefault = std::make_unique<platform::MemoryPrefault>(FChunks.back().Memory.get(), bytes);
    }
    FChunkBlocks = blocks * 2;
  }
  const TChunk& chunk = FChunks[FChunksInUse++];
  FNext = chunk.Memory.get();
  FEnd = FNext + chunk.Bytes;
}

TMemRecord* TRecordPool::Make() {
  void* block = nullptr;
  if (FFree != nullptr) {
    block = FFree;
    std::memcpy(&FFree, block, sizeof FFree);
  } else {
    if (static_cast<std::size_t>(FEnd - FNext) < FBlockSize) {
      AddChunk();
    }
    block = FNext;
    FNext += FBlockSize;
  }
  auto* record = new (block) TMemRecord(static_cast<std::uint32_t>(FLayout.DataSize),
                                        static_cast<std::uint32_t>(FLayout.ValueCount));
  std::uninitialized_value_construct_n(record->Values(), FLayout.ValueCount);
  MarkAllNull(*record);
  ++FLive;
  return record;
}

TRecordPtr TRecordPool::MakeAlone() const {
  void* block = ::operator new (FBlockSize, std::align_val_t{alignof(TMemRecord)});
  auto* record = new (block) TMemRecord(static_cast<std::uint32_t>(FLayout.DataSize),
                                        static_cast<std::uint32_t>(FLayout.ValueCount));
  std::uninitialized_value_construct_n(record->Values(), FLayout.ValueCount);
  MarkAllNull(*record);
  return TRecordPtr(record, TRecordRelease());
}

bool TRecordPool::ReleaseAll(const std::vector<TMemRecord*>& Records) {
  std::size_t count = 0;
  for (const TMemRecord* record : Records) {
    count += record != nullptr ? 1 : 0;
  }
  if (count != FLive) {
    return false;
  }
  if (FLayout.ValueCount != 0 || FMayHoldOriginals) {
    for (TMemRecord* record : Records) {
      if (record != nullptr) {
        std::destroy_n(record->Values(), record->ValueCount());
        record->Originals.reset();
      }
    }
  }
  // Records of texts alone need nothing done each: all their blocks are free at once.
  Reset();
  FLive = 0;
  return true;
}

void TRecordPool::Release(TMemRecord* Record) {
  std::destroy_n(Record->Values(), Record->ValueCount());
  Record->~TMemRecord();
  void* block = Record;
  std::memcpy(block, &FFree, sizeof FFree);
  FFree = block;
  --FLive;
}

void TRecordPool::Blank(TMemRecord& Target) const {
  if (Target.DataSize() != static_cast<std::uint32_t>(FLayout.DataSize) ||
      Target.ValueCount() != static_cast<std::uint32_t>(FLayout.ValueCount)) {
    throw std::logic_error("record does not have the table's layout");
  }
  Target.RecordID = -1;
  Target.UniqueID = -1;
  Target.UpdateStatus = UsUnmodified;
  Target.Originals.reset();
  std::fill_n(Target.Values(), Target.ValueCount(), TFieldValue::Null());
  MarkAllNull(Target);
}

// A text field whose flag says null is read as null whatever its place
// holds, so a blank record needs nothing but its flags set.
void TRecordPool::MarkAllNull(TMemRecord& Target) const {
  char* data = Target.Data();
  for (const int offset : FLayout.NullFlagOffsets) {
    data[offset] = 1;
  }
}

void TRecordPool::CopyContent(TMemRecord& Target, const TMemRecord& Source) {
  if (Target.DataSize() != Source.DataSize() || Target.ValueCount() != Source.ValueCount()) {
    throw std::logic_error("record does not have the table's layout");
  }
  std::copy_n(Source.Values(), Source.ValueCount(), Target.Values());
  Target.Originals =
      Source.Originals ? std::make_unique<TTextOriginals>(*Source.Originals) : nullptr;
  if (Source.DataSize() != 0) {
    std::memcpy(Target.Data(), Source.Data(), Source.DataSize());
  }
}

}  // namespace zandel
