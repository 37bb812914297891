#include "app/operations/profile_commands.h"

#include <unordered_map>
#include <utility>

#include "app/operations/interface_language.h"
#include "app/operations/ui_texts.h"
#include "platform/collation.h"
#include "profilefile/shared_table_file.h"
#include "profiles/field_value.h"
#include "profiles/mem_table.h"
#include "profiles/profile_fields.h"

namespace zandel {

void OpenProfileTable(TCustomMemTable& Table, TSharedTableFile& File, TCustomStreamFormat* Format) {
  if (!Table.IsActive()) {
    Table.OpenTable();
  }
  File.Load(Table, Format);
}

namespace {

// TProfileTexts' members, as the refusal names them.
constexpr std::array<const TUiText*, 7> FieldNames = {
    &text::ConnectionName, &text::ProfileName, &text::AddressName, &text::MaskName,
    &text::GatewayName,    &text::Dns1Name,    &text::Dns2Name};

}  // namespace

std::string ProfileTextName(std::size_t Field, bool KoreanUI) {
  return Pick(KoreanUI, *FieldNames.at(Field));
}

ETextNotInCodePage::ETextNotInCodePage(std::size_t InField, bool KoreanUI)
    : std::runtime_error(
          Fill(KoreanUI, text::TextNotInCodePage, {ProfileTextName(InField, KoreanUI)})),
      Field(InField) {}

bool FindProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original) {
  return Table.FindByText(FieldPName.Name, Name, Original);
}

namespace {

// An update of the current record writes every field but the name. Every
// text with an original must be one the profile keeps already.
void UpdateCurrent(TCustomMemTable& Table, const TProfileTexts& Profile,
                   const TProfileOriginals& Originals) {
  const std::array<const std::string*, 7> texts = {
      &Profile.Connection, &Profile.Name, &Profile.Address, &Profile.Mask,
      &Profile.Gateway,    &Profile.Dns1, &Profile.Dns2};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!Originals[i].empty() && Table.ReadFieldOriginal(ProfileFields[i].Name) != Originals[i]) {
      throw ETextNotInCodePage(i);
    }
  }
  Table.StartEdit();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i != 1) {
      Table.WriteFieldValue(ProfileFields[i].Name, TFieldValue(*texts[i]), Originals[i]);
    }
  }
  Table.PostRecord();
}

void Add(TCustomMemTable& Table, const TProfileTexts& Profile, const TProfileOriginals& Originals) {
  for (std::size_t i = 0; i < Originals.size(); ++i) {
    if (!Originals[i].empty()) {
      throw ETextNotInCodePage(i);
    }
  }
  Table.AddRecordValues({TFieldValue(Profile.Connection), TFieldValue(Profile.Name),
                         TFieldValue(Profile.Address), TFieldValue(Profile.Mask),
                         TFieldValue(Profile.Gateway), TFieldValue(Profile.Dns1),
                         TFieldValue(Profile.Dns2)});
}

// The stored names, for finding many names without originals as FindProfile
// finds each: a plain name by its bytes (the first row of those bytes), the
// others in row order. Two plain texts are equal exactly when their bytes
// are; a plain text and another one only where the table's comparison says
// so. A name that keeps an original is never found by one without.
class TNameFinder {
 public:
  explicit TNameFinder(TCustomMemTable& Table)
      : FTable(Table),
        FSize(static_cast<std::size_t>(Table.FieldByName(FieldPName.Name).Size())),
        FByBytes(Table.Store().PlainTextsCompareAsBytes()) {
    for (Table.MoveFirst(); !Table.AtEnd(); Table.MoveNext()) {
      const TFieldValue name = Table.ReadFieldValue(FieldPName.Name);
      if (!name.IsNull() && Table.ReadFieldOriginal(FieldPName.Name).empty()) {
        Note(Table.CursorPosition(), name.AsString());
      }
    }
  }

  // The position FindProfile would make current, or -1.
  int Find(std::string_view Name) {
    const std::string key(Name.substr(0, FSize));
    if (!FByBytes || !platform::IsPlainLocaleText(key)) {
      return FindProfile(FTable, key) ? FTable.CursorPosition() : -1;
    }
    const auto same = FPlain.find(key);
    const int first = same == FPlain.end() ? -1 : same->second;
    for (const auto& [position, name] : FOthers) {
      if (first >= 0 && position > first) {
        break;
      }
      const platform::TextComparison comparison = FTable.Store().CompareText(name, key);
      if (comparison == platform::TextComparison::Failed) {
        // The table raises its own error for a comparison it cannot make.
        return FindProfile(FTable, key) ? FTable.CursorPosition() : -1;
      }
      if (comparison == platform::TextComparison::Equal) {
        return position;
      }
    }
    return first;
  }

  void Note(int Position, std::string_view Name) {
    std::string stored(Name.substr(0, FSize));
    if (FByBytes && platform::IsPlainLocaleText(stored)) {
      FPlain.emplace(std::move(stored), Position);
    } else {
      FOthers.emplace_back(Position, std::move(stored));
    }
  }

 private:
  TCustomMemTable& FTable;
  std::size_t FSize;
  bool FByBytes;
  std::unordered_map<std::string, int> FPlain;
  std::vector<std::pair<int, std::string>> FOthers;
};

}  // namespace

TStoreOutcome StoreProfile(TCustomMemTable& Table, const TProfileTexts& Profile,
                           const TProfileOriginals& Originals) {
  if (FindProfile(Table, Profile.Name, Originals[1])) {
    UpdateCurrent(Table, Profile, Originals);
    return TStoreOutcome::Updated;
  }
  Add(Table, Profile, Originals);
  return TStoreOutcome::Added;
}

TStoreCounts StoreProfiles(TCustomMemTable& Table, const std::vector<TProfileTexts>& Profiles) {
  TStoreCounts counts;
  TNameFinder names(Table);
  for (const TProfileTexts& profile : Profiles) {
    if (const int position = names.Find(profile.Name); position >= 0) {
      Table.MoveTo(position);
      UpdateCurrent(Table, profile, {});
      ++counts.Updated;
    } else {
      Add(Table, profile, {});
      names.Note(Table.RowCount() - 1, profile.Name);
      ++counts.Added;
    }
  }
  return counts;
}

bool RemoveProfile(TCustomMemTable& Table, std::string_view Name, std::string_view Original) {
  if (!FindProfile(Table, Name, Original)) {
    return false;
  }
  Table.DeleteCurrent();
  return true;
}

void ReadProfile(const TCustomMemTable& Table, TProfileTexts& Texts, TProfileOriginals& Originals) {
  const std::array<std::string*, 7> texts = {&Texts.Connection, &Texts.Name,    &Texts.Address,
                                             &Texts.Mask,       &Texts.Gateway, &Texts.Dns1,
                                             &Texts.Dns2};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    *texts[i] = Table.ReadFieldValue(ProfileFields[i].Name).AsString();
    Originals[i].assign(Table.ReadFieldOriginal(ProfileFields[i].Name));
  }
}

}  // namespace zandel
