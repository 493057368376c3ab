#pragma once

// The window's boundary between Qt's text and the engine's: native paths (the file system's raw
// bytes: the Qt window is built for POSIX only) and UTF-8 texts.

#include <QString>
#include <string>

QString NativeToQString(const std::string& native);
std::string QStringToNative(const QString& text);
QString Utf8ToQString(const std::string& utf8);
// A native path as UTF-8, for the texts the window shows.
std::string NativeToUtf8(const std::string& native);
