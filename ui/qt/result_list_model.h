#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The rows of the result list: one native path per row, in one column, with the offset of the
// first match in its file and, once read, its tip, which screen readers get as its description. A
// row counts from the moment it is appended; the view hears of new rows in batches, at most once
// per frame, because telling it of each row at once makes it lay itself out again for every row.
class FrameClock;

class ResultListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ResultListModel(FrameClock* clock, QObject* parent);

  // Window's thread only.
  void Append(const std::string& caption, uint64_t matchOffset);
  void Clear();
  int32_t Count() const { return int32_t(rows_.size()); }
  // The empty text when `row` names no row.
  std::string Caption(int32_t row) const;
  // 0 when `row` names no row.
  uint64_t MatchOffset(int32_t row) const;
  // The tip last read for `row` (UTF-8); the empty text before the first.
  void SetTip(int32_t row, const std::string& tip);
  QString Tip(int32_t row) const;
  // Tells the view of every row appended since the last call; false when there were none.
  bool AnnounceRows();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Rows are dragged out as they are copied, offered as a copy or a link: a move would let the
  // other program delete the file.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override;

 private:
  struct Row {
    std::string caption;
    uint64_t matchOffset;
  };
  std::vector<Row> rows_;
  std::unordered_map<int32_t, QString> tips_;
  // How many rows the view knows of; rows_ may be ahead of it until the next frame.
  int announced_ = 0;
  FrameClock* clock_;
};
