#pragma once

#include <QMimeData>

#include "ui/handed_rows.h"

// Result rows as other programs take them, pasted or dropped: the files as file URLs (the
// standard list, and GNOME's own list, which says "copy" rather than "cut") and every path as
// text. A class of its own, so that the window knows its own rows when they are dropped on it.
class RowsMimeData : public QMimeData {
  Q_OBJECT

 public:
  explicit RowsMimeData(const HandedRows& rows);
};
