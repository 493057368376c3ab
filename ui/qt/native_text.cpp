#include "ui/qt/native_text.h"

#include <QFile>

QString NativeToQString(const std::string& native) {
#ifdef _WIN32
  return QString::fromStdString(native);
#else
  return QFile::decodeName(QByteArray::fromRawData(native.data(), qsizetype(native.size())));
#endif
}

std::string QStringToNative(const QString& text) {
#ifdef _WIN32
  return text.toStdString();
#else
  return QFile::encodeName(text).toStdString();
#endif
}

QString Utf8ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

std::string NativeToUtf8(const std::string& native) {
  return NativeToQString(native).toStdString();
}
