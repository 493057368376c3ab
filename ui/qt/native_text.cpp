#include "ui/qt/native_text.h"

#include <QFile>

QString NativeToQString(const std::string& native) {
  return QFile::decodeName(QByteArray::fromRawData(native.data(), qsizetype(native.size())));
}

std::string QStringToNative(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString Utf8ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string NativeToUtf8(const std::string& native) {
  return NativeToQString(native).toStdString();
}
