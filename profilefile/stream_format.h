#pragma once
// Formats that save a memory table to a byte stream and load it back. The base
// class holds the options, the streams of the save or load in progress and the
// field maps, and runs the steps that every format shares; a format fills in
// the definition and record steps. A format serves one save or load at a time
// on one thread; between them it holds no streams.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zandel {

class TCustomMemTable;
class TStream;

// A set of the members of one option enumeration.
template <typename E>
class TOptionSet {
 public:
  constexpr TOptionSet() = default;
  constexpr TOptionSet(std::initializer_list<E> Members) {
    for (const E m : Members) {
      Include(m);
    }
  }
  constexpr bool Contains(E Member) const { return (FBits & Bit(Member)) != 0; }
  constexpr void Include(E Member) { FBits |= Bit(Member); }
  constexpr void Exclude(E Member) { FBits &= ~Bit(Member); }
  constexpr bool Empty() const { return FBits == 0; }

 private:
  static constexpr std::uint32_t Bit(E Member) { return 1u << static_cast<unsigned>(Member); }
  std::uint32_t FBits = 0;
};

// The option names are the system's own vocabulary and keep its spelling.
// NOLINTBEGIN(readability-identifier-naming)
enum class TsfData { sfSaveData, sfLoadData };
enum class TsfCalculated { sfSaveCalculated, sfLoadCalculated };
enum class TsfLookup { sfSaveLookup, sfLoadLookup };
enum class TsfNonVisible { sfSaveNonVisible, sfLoadNonVisible };
enum class TsfBlobs { sfSaveBlobs, sfLoadBlobs };
enum class TsfDef { sfSaveDef, sfLoadDef };
enum class TsfIndexDef { sfSaveIndexDef, sfLoadIndexDef };
enum class TsfFiltered { sfSaveFiltered };
enum class TsfIgnoreRange { sfSaveIgnoreRange };
enum class TsfIgnoreMasterDetail { sfSaveIgnoreMasterDetail };
enum class TsfFieldKind { sfSaveFieldKind, sfLoadFieldKind };
enum class TsfFromStart { sfLoadFromStart };
// NOLINTEND(readability-identifier-naming)

class TCustomStreamFormat {
 public:
  TCustomStreamFormat() = default;
  TCustomStreamFormat(const TCustomStreamFormat&) = delete;
  TCustomStreamFormat& operator=(const TCustomStreamFormat&) = delete;
  virtual ~TCustomStreamFormat() = default;

  // The values a new format starts with, which are those of the main window's.
  // NOLINTBEGIN(readability-identifier-naming)
  TOptionSet<TsfData> sfData{TsfData::sfSaveData, TsfData::sfLoadData};
  TOptionSet<TsfCalculated> sfCalculated{};
  TOptionSet<TsfLookup> sfLookup{};
  TOptionSet<TsfNonVisible> sfNonVisible{TsfNonVisible::sfSaveNonVisible,
                                         TsfNonVisible::sfLoadNonVisible};
  TOptionSet<TsfBlobs> sfBlobs{TsfBlobs::sfSaveBlobs, TsfBlobs::sfLoadBlobs};
  TOptionSet<TsfDef> sfDef{TsfDef::sfSaveDef, TsfDef::sfLoadDef};
  TOptionSet<TsfIndexDef> sfIndexDef{TsfIndexDef::sfSaveIndexDef, TsfIndexDef::sfLoadIndexDef};
  // A table that is never filtered, ranged or linked to a master: kept for
  // completeness, without effect.
  TOptionSet<TsfFiltered> sfFiltered{TsfFiltered::sfSaveFiltered};
  TOptionSet<TsfIgnoreRange> sfIgnoreRange{TsfIgnoreRange::sfSaveIgnoreRange};
  TOptionSet<TsfIgnoreMasterDetail> sfIgnoreMasterDetail{
      TsfIgnoreMasterDetail::sfSaveIgnoreMasterDetail};
  TOptionSet<TsfFieldKind> sfFieldKind{TsfFieldKind::sfSaveFieldKind};
  TOptionSet<TsfFromStart> sfFromStart{TsfFromStart::sfLoadFromStart};
  // NOLINTEND(readability-identifier-naming)

  // The code page of the table's texts; 0 is the machine's ANSI code page.
  int CodePage = 0;

  // SaveMap[i]: index of table field i when it is saved, else -1.
  std::vector<int> SaveMap;
  // LoadMap[i]: index of the table field that takes the value at position i
  // of a file record, or -1 when that value is read and dropped.
  std::vector<int> LoadMap;

  // Records written by the last save and read by the last load, and whether
  // a limit cut them short (never: the profile table sets no limit).
  int SavedCount = 0;
  bool SavedCompletely = true;
  int LoadedCount = 0;
  bool LoadedCompletely = true;

  virtual std::string_view Version() const { return "1.00"; }

  // Run every step of a save or load of Table on Stream; the table file
  // functions call these. The end step runs also after an error.
  void SaveTable(TCustomMemTable& Table, TStream& Stream);
  void LoadTable(TCustomMemTable& Table, TStream& Stream);

 protected:
  virtual void ChooseSaveFields();
  virtual void BeginSave();
  virtual void SaveDefinitions() {}
  virtual void SaveRecords() {}
  virtual void RunSave();
  virtual void EndSave();
  virtual std::vector<std::string> ListTableFieldNames() const;
  virtual void ChooseLoadFields();
  virtual int MapLoadField(int Position) const;
  virtual void BeginLoad();
  virtual void LoadDefinitions() {}
  virtual void LoadRecords() {}
  virtual void RunLoad();
  virtual void EndLoad();

  TCustomMemTable& Table() const { return *FTable; }
  // The stream written or read: the outer stream itself, as no compression is used.
  TStream& WorkStream() const { return *FWorkStream; }

 private:
  class TForgetGuard;
  void Forget();

  TCustomMemTable* FTable = nullptr;
  TStream* FStream = nullptr;
  TStream* FWorkStream = nullptr;
  bool FLocked = false;
};

}  // namespace zandel
