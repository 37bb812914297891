#pragma once
// Error classes of the profile table and the one place each message is built.
// The data-set layer prefixes its texts with the component's name ("Name: text");
// the table's own errors carry the text alone. Plain value types, freely copied.

#include <stdexcept>
#include <string>
#include <string_view>

namespace zandel {

class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EMemTableError : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

class EMemTableFatalError : public EMemTableError {
 public:
  using EMemTableError::EMemTableError;
};

class EMemTableLocaleError : public EMemTableError {
 public:
  using EMemTableError::EMemTableError;
};

class EMemTableInvalidLocale : public EMemTableLocaleError {
 public:
  using EMemTableLocaleError::EMemTableLocaleError;
};

// Raised by the field value when it cannot be read as the type asked for.
class EVariantTypeCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when more values are handed over than there are fields.
class EListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts of the data-set layer, raised through DatabaseError.
inline constexpr std::string_view SDataSetClosed =
    "Cannot perform this operation on a closed dataset";
inline constexpr std::string_view SDataSetOpen = "Cannot perform this operation on an open dataset";
inline constexpr std::string_view SDataSetEmpty =
    "Cannot perform this operation on an empty dataset";
inline constexpr std::string_view SNotEditing = "Dataset is not in edit mode.";
inline constexpr std::string_view SNotEditingOrInserting = "Dataset not in edit or insert mode";

// Texts of the table's own errors.
inline constexpr std::string_view SNoFields = "There must be at least one field";
inline constexpr std::string_view SInvalidLocale = "Invalid locale.";
inline constexpr std::string_view SBookmarkOutOfRange =
    "Bookmark counter is out of range. Please close and reopen table.";

// "ComponentName: Text"; an unnamed component gives the text alone.
[[noreturn]] void DatabaseError(std::string_view Text, std::string_view ComponentName);
// "Field 'Name' not found", prefixed like DatabaseError.
[[noreturn]] void FieldNotFoundError(std::string_view FieldName, std::string_view ComponentName);
// "Could not convert variant of type (From) into type (To)".
[[noreturn]] void VariantTypeCastError(std::string_view FromType, std::string_view ToType);
// "List index out of bounds (Index)".
[[noreturn]] void ListIndexError(int Index);

}  // namespace zandel
