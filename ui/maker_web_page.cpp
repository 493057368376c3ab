#include "ui/maker_web_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QUrl MakerWebPageUrl() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  const QString besideProgram = programFolder.filePath(QString::fromLatin1(kMakerWebPage));
  if (QFileInfo::exists(besideProgram)) return QUrl::fromLocalFile(besideProgram);
  const QString installed = programFolder.filePath(QStringLiteral("../share/velquist/") +
                                                   QString::fromLatin1(kMakerWebPage));
  return QUrl::fromLocalFile(QDir::cleanPath(installed));
}
