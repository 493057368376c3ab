#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

// The rows of the result list: one native path per row, in one column. A row counts from the
// moment it is appended; the view hears of new rows in batches, at most once per frame, because
// telling it of each row at once makes it lay itself out again for every row.
class FrameClock;

class ResultListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ResultListModel(FrameClock* clock, QObject* parent);

  // Window's thread only.
  void Append(const std::string& caption);
  void Clear();
  int32_t Count() const { return int32_t(rows_.size()); }
  // The empty text when `row` names no row.
  std::string Caption(int32_t row) const;
  // Tells the view of every row appended since the last call; false when there were none.
  bool AnnounceRows();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<std::string> rows_;
  // How many rows the view knows of; rows_ may be ahead of it until the next frame.
  int announced_ = 0;
  FrameClock* clock_;
};
