#pragma once
// The items of a combo box as one block of ANSI text and the end of each
// entry in it, so that a list of a million profile names costs their bytes
// and four more each, and a view converts only the entries it shows. Entries
// appended wait until Announce tells the views of them, in one insertion.
// Owned by its combo box widget; GUI thread only.

#include <QAbstractListModel>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zandel::qt {

class TTextListModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  // Entries, the ones not yet announced included.
  int Count() const { return static_cast<int>(FEnds.size()); }
  std::string_view Entry(int Row) const;
  // Original: what a view shows where the code page cannot hold the text.
  void Append(std::string_view Text, std::string_view Original = {});
  // Room for Count more entries of Bytes in all, so that a long list grows
  // without copying itself over and over; room never reached costs no memory.
  void Reserve(int Count, std::size_t Bytes);
  // Tells the views of the entries appended since the last time.
  void Announce();
  // Drops the entries not yet announced.
  void DropUnannounced();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  bool removeRows(int Row, int Count, const QModelIndex& Parent = QModelIndex()) override;

 private:
  std::string FText;
  std::vector<std::uint32_t> FEnds;       // entry i ends at FEnds[i]
  std::map<int, std::string> FOriginals;  // by row; none for most lists
  int FAnnounced = 0;
};

}  // namespace zandel::qt
