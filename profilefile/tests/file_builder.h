/*
 * Writes the parts of a profile file into memory, choosing the layout by the version number given
 * at the start. A test chains the calls in file order: definitions, type header, start of records,
 * the records, their end, and finally the bytes. Neither order nor counts are checked, and the
 * writer itself is exposed, so a test can leave parts out or put in values that do not fit.
 */
#pragma once
// Composes profile files of any format version value by value, for layouts
// that this system no longer writes and for damaged files.

#include <string>
#include <vector>

#include "profilefile/byte_stream.h"
#include "profilefile/value_writer.h"

namespace zandel::testing {

struct TDefinition {
  std::string Name;
  std::string Type = "String";
  int Size = 25;
};

class TFileBuilder {
 public:
  explicit TFileBuilder(int Version) : FVersion(Version) {
    FWriter.PutSignature();
    // Version 100 has no number in the file: the definitions follow the signature directly.
    if (Version != 100) {
      FWriter.PutInteger(Version);
    }
  }

  TFileBuilder& Definitions(const std::vector<TDefinition>& Defs) {
    FWriter.BeginList();
    for (const TDefinition& d : Defs) {
      FWriter.PutString(d.Name);
      FWriter.PutString(d.Type);
      FWriter.PutInteger(d.Size);
      FWriter.PutString(d.Name);
      FWriter.PutString("");
      FWriter.PutInteger(d.Size);
      FWriter.PutFlag(false);
      FWriter.PutFlag(false);
      // The thresholds add up: 249 writes neither extra text, 250 writes "Data", and 251 writes
      // "Data" and then an empty text.
      if (FVersion >= 250) {
        FWriter.PutString("Data");
      }
      if (FVersion >= 251) {
        FWriter.PutString("");
      }
    }
    FWriter.EndList();
    if (FVersion >= 200) {
      FWriter.BeginList();
      FWriter.EndList();
    }
    return *this;
  }

  TFileBuilder& TypeHeader(const std::vector<int>& Ordinals) {
    FWriter.BeginList();
    // The count goes ahead of the ordinals, so {1, 1} is written as 2, 1, 1. No version is tested
    // here; the caller decides whether the layout has this header.
    FWriter.PutInteger(static_cast<int>(Ordinals.size()));
    for (const int o : Ordinals) {
      FWriter.PutInteger(o);
    }
    FWriter.EndList();
    return *this;
  }

  TFileBuilder& BeginRecords() {
    FWriter.BeginList();
    return *this;
  }

  // A record of texts in the layout of the version; an empty optional is null.
  TFileBuilder& Record(int Status, const std::vector<std::string>& Texts) {
    // Version 200 gets the bare texts and Status is dropped; 230 wraps them in a list headed by
    // Status; 249 and later also put a false flag before each text.
    if (FVersion >= 230) {
      FWriter.BeginList();
      FWriter.PutInteger(Status);
    }
    for (const std::string& t : Texts) {
      if (FVersion >= 249) {
        FWriter.PutFlag(false);
      }
      FWriter.PutString(t);
    }
    if (FVersion >= 230) {
      FWriter.EndList();
    }
    return *this;
  }

  TFileBuilder& EndRecords() {
    FWriter.EndList();
    return *this;
  }

  ValueWriter& Writer() { return FWriter; }

  std::vector<std::uint8_t> Bytes() {
    // Values may still wait in the writer, so they are passed to the stream before its bytes are
    // taken.
    FWriter.WriteOut();
    return FStream.Bytes();
  }

 private:
  int FVersion;
  // Must stay declared before FWriter, which is constructed on it and destroyed first.
  TMemoryStream FStream;
  ValueWriter FWriter{FStream, 64, 949};
};

}  // namespace zandel::testing
