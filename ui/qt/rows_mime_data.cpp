#include "ui/qt/rows_mime_data.h"

#include <QList>
#include <QUrl>

#include "platform/shell_services.h"
#include "ui/qt/native_text.h"

RowsMimeData::RowsMimeData(const HandedRows& rows) {
  QList<QUrl> urls;
  QByteArray copiedFiles = "copy";
  for (const std::string& file : rows.files) {
    // Percent-encoded byte by byte: a name in any encoding still names the same file.
    const QByteArray url = QByteArray::fromStdString(FileUrlOf(file));
    urls.append(QUrl::fromEncoded(url));
    copiedFiles += '\n' + url;
  }
  if (!urls.isEmpty()) {
    setUrls(urls);
    setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
  }
  setText(NativeToQString(rows.text));
}
