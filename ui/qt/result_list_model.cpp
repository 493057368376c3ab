#include "ui/qt/result_list_model.h"

#include <algorithm>
#include <vector>

#include "ui/qt/frame_clock.h"
#include "ui/qt/native_text.h"
#include "ui/qt/rows_mime_data.h"
#include "ui/result_actions.h"

ResultListModel::ResultListModel(FrameClock* clock, QObject* parent)
    : QAbstractTableModel(parent), clock_(clock) {}

void ResultListModel::Append(const std::string& caption, uint64_t matchOffset) {
  rows_.push_back({caption, matchOffset});
  clock_->RequestFrame();
}

void ResultListModel::Clear() {
  if (rows_.empty() && announced_ == 0) return;
  beginResetModel();
  rows_.clear();
  tips_.clear();
  announced_ = 0;
  endResetModel();
}

std::string ResultListModel::Caption(int32_t row) const {
  if (row < 0 || size_t(row) >= rows_.size()) return std::string();
  return rows_[size_t(row)].caption;
}

uint64_t ResultListModel::MatchOffset(int32_t row) const {
  if (row < 0 || size_t(row) >= rows_.size()) return 0;
  return rows_[size_t(row)].matchOffset;
}

void ResultListModel::SetTip(int32_t row, const std::string& tip) {
  if (row < 0 || size_t(row) >= rows_.size()) return;
  tips_[row] = Utf8ToQString(tip);
  // Screen readers hear of the new description; a row the view does not know yet has none to tell.
  if (row < announced_)
    emit dataChanged(index(row, 0), index(row, 0), {Qt::AccessibleDescriptionRole});
}

QString ResultListModel::Tip(int32_t row) const {
  const auto found = tips_.find(row);
  return found == tips_.end() ? QString() : found->second;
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
  if (!index.isValid() || index.row() >= announced_) return QVariant();
  if (role == Qt::DisplayRole) return NativeToQString(rows_[size_t(index.row())].caption);
  if (role == Qt::AccessibleDescriptionRole) return Tip(index.row());
  return QVariant();
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section == 0)
    return QStringLiteral("搜寻结果");
  return QVariant();
}

Qt::ItemFlags ResultListModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
}

QMimeData* ResultListModel::mimeData(const QModelIndexList& indexes) const {
  // In the order of the rows, as a copy hands them.
  std::vector<int32_t> rows;
  for (const QModelIndex& index : indexes) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return new RowsMimeData(HandRows(rows));
}

Qt::DropActions ResultListModel::supportedDragActions() const {
  return Qt::CopyAction | Qt::LinkAction;
}
