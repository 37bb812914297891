#pragma once
// The tagged binary layout of the profile file (see FORMAT.md): field and
// index definitions, a data type header and the records, written through a
// ValueWriter and read through a ValueReader made for each save or load.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "profilefile/stream_format.h"

namespace zandel {

class TField;
class TMemRecord;
class TStringField;
class ValueReader;
class ValueWriter;

// NOLINTBEGIN(readability-identifier-naming)
enum class TsfUsingIndex { sfSaveUsingIndex };
enum class TsfDataTypeHeader { sfSaveDataTypeHeader, sfLoadDataTypeHeader };
// NOLINTEND(readability-identifier-naming)

class TCustomBinaryStreamFormat : public TCustomStreamFormat {
 public:
  static constexpr int MinBufferSize = 16384;

  TCustomBinaryStreamFormat();
  ~TCustomBinaryStreamFormat() override;

  // NOLINTBEGIN(readability-identifier-naming)
  TOptionSet<TsfUsingIndex> sfUsingIndex{TsfUsingIndex::sfSaveUsingIndex};
  TOptionSet<TsfDataTypeHeader> sfDataTypeHeader{TsfDataTypeHeader::sfSaveDataTypeHeader,
                                                 TsfDataTypeHeader::sfLoadDataTypeHeader};
  // NOLINTEND(readability-identifier-naming)

  int BufferSize() const { return FBufferSize; }
  // Values below MinBufferSize are raised to it.
  void SetBufferSize(int Value);

  std::string_view Version() const override { return "3.00"; }
  // The format version of the file last loaded.
  int FormatVersion() const { return FFormatVersion; }

 protected:
  void BeginSave() override;
  void SaveDefinitions() override;
  void SaveRecords() override;
  void EndSave() override;
  int MapLoadField(int Position) const override { return Position; }
  void BeginLoad() override;
  void LoadDefinitions() override;
  void LoadRecords() override;
  void EndLoad() override;

 private:
  void SaveRecord(const TMemRecord& Record);
  bool WriteTextRecord(const TMemRecord& Record);
  void ReadFieldDefinitions(bool& Seen);
  void ReadIndexDefinitions();
  void ReadVersion(TMemRecord* Target);
  bool ReadTextRecord(TMemRecord& Target);
  void DropValue(std::size_t Position);
  // The memory a file may make us hold, and the bookkeeping of what it
  // holds so far: Hold raises "Stream read error" past the limit.
  std::int64_t AllocationLimit() const;
  void Hold(std::int64_t Bytes);

  int FBufferSize = MinBufferSize;
  int FFormatVersion = 0;
  std::unique_ptr<ValueWriter> FWriter;
  std::unique_ptr<ValueReader> FReader;
  std::int64_t FStreamSize = 0;
  std::int64_t FHeldBytes = 0;
  std::int64_t FRecordBytes = 0;  // a record of the fields read so far
  std::vector<int> FDataTypes;
  // A field a value goes to or comes from.
  struct TLoadTarget {
    const TField* Field = nullptr;       // none: the value is dropped
    const TStringField* Text = nullptr;  // set for a text field
  };
  std::vector<TLoadTarget> FTargets;      // per position of a file record
  std::vector<TLoadTarget> FSaveTargets;  // per saved field
  bool FTextRecords = false;              // every position goes to a text field
  std::size_t FLongestTextRecord = 0;     // 0: not every saved field is a short text
  std::string FScratch;
  std::string FOriginal;  // of the text just read, when kept
  bool FIndexDefsRead = false;
};

// The class of the main window's format component sfBinary.
class TBinaryStreamFormat final : public TCustomBinaryStreamFormat {};

}  // namespace zandel
