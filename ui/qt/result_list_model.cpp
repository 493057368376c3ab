#include "ui/qt/result_list_model.h"

#include "ui/qt/frame_clock.h"
#include "ui/qt/native_text.h"

ResultListModel::ResultListModel(FrameClock* clock, QObject* parent)
    : QAbstractTableModel(parent), clock_(clock) {}

void ResultListModel::Append(const std::string& caption) {
  rows_.push_back(caption);
  clock_->RequestFrame();
}

void ResultListModel::Clear() {
  if (rows_.empty() && announced_ == 0) return;
  beginResetModel();
  rows_.clear();
  announced_ = 0;
  endResetModel();
}

std::string ResultListModel::Caption(int32_t row) const {
  if (row < 0 || size_t(row) >= rows_.size()) return std::string();
  return rows_[size_t(row)];
}

bool ResultListModel::AnnounceRows() {
  const int total = int(rows_.size());
  if (total == announced_) return false;
  beginInsertRows(QModelIndex(), announced_, total - 1);
  announced_ = total;
  endInsertRows();
  return true;
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : announced_;
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 1;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= announced_) return QVariant();
  return NativeToQString(rows_[size_t(index.row())]);
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
    return QStringLiteral("搜寻结果");
  return QVariant();
}
