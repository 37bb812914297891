#include "app/qt/text_list_model.h"

#include <algorithm>
#include <stdexcept>

#include "app/qt/qt_text.h"

namespace zandel::qt {

std::string_view TTextListModel::Entry(int Row) const {
  const auto row = static_cast<std::size_t>(Row);
  // An entry starts where the previous one ends: for "ab" and "cde" the ends are 2 and 5, so row 1
  // is the 3 bytes from 2.
  const std::uint32_t start = row == 0 ? 0 : FEnds[row - 1];
  return std::string_view(FText).substr(start, FEnds[row] - start);
}

void TTextListModel::Append(std::string_view Text, std::string_view Original) {
  if (FText.size() + Text.size() > UINT32_MAX) {
    throw std::length_error("The list is too long");
  }
  FText += Text;
  FEnds.push_back(static_cast<std::uint32_t>(FText.size()));
  if (!Original.empty()) {
    FOriginals.emplace(Count() - 1, std::string(Original));
  }
}

void TTextListModel::Reserve(int Count, std::size_t Bytes) {
  if (Count <= 0) {
    return;
  }
  FEnds.reserve(FEnds.size() + static_cast<std::size_t>(Count));
  // No more than the list can ever hold.
  FText.reserve(FText.size() + std::min<std::size_t>(Bytes, UINT32_MAX - FText.size()));
}

void TTextListModel::Announce() {
  if (FAnnounced == Count()) {
    return;
  }
  beginInsertRows(QModelIndex(), FAnnounced, Count() - 1);
  // Set before endInsertRows, because views may ask for rowCount during that call.
  FAnnounced = Count();
  endInsertRows();
}

void TTextListModel::DropUnannounced() {
  FOriginals.erase(FOriginals.lower_bound(FAnnounced), FOriginals.end());
  FEnds.resize(static_cast<std::size_t>(FAnnounced));
  FText.resize(FEnds.empty() ? 0 : FEnds.back());
}

int TTextListModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : FAnnounced;
}

QVariant TTextListModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid() || Index.row() >= FAnnounced ||
      (Role != Qt::DisplayRole && Role != Qt::EditRole)) {
    return {};
  }
  if (!FOriginals.empty()) {
    if (const auto kept = FOriginals.find(Index.row()); kept != FOriginals.end()) {
      return FromOriginal(kept->second);
    }
  }
  return FromAnsi(Entry(Index.row()));
}

bool TTextListModel::removeRows(int Row, int Count, const QModelIndex& Parent) {
  if (Parent.isValid() || Row < 0 || Count <= 0 || Row + Count > FAnnounced) {
    return false;
  }
  beginRemoveRows(QModelIndex(), Row, Row + Count - 1);
  const auto first = static_cast<std::size_t>(Row);
  const auto last = first + static_cast<std::size_t>(Count);
  const std::uint32_t start = first == 0 ? 0 : FEnds[first - 1];
  const std::uint32_t removed = FEnds[last - 1] - start;
  FText.erase(start, removed);
  FEnds.erase(FEnds.begin() + static_cast<std::ptrdiff_t>(first),
              FEnds.begin() + static_cast<std::ptrdiff_t>(last));
  for (std::size_t i = first; i < FEnds.size(); ++i) {
    FEnds[i] -= removed;
  }
  if (!FOriginals.empty()) {
    std::map<int, std::string> kept;
    for (auto& [row, original] : FOriginals) {
      if (row < Row) {
        kept.emplace(row, std::move(original));
      } else if (row >= Row + Count) {
        kept.emplace(row - Count, std::move(original));
      }
    }
    FOriginals = std::move(kept);
  }
  FAnnounced -= Count;
  endRemoveRows();
  return true;
}

}  // namespace zandel::qt
