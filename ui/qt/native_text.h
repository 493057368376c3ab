#pragma once

// The window's boundary between Qt's text and the engine's: native paths (raw bytes on POSIX,
// UTF-8 on Windows) and UTF-8 texts.

#include <QString>
#include <string>

QString NativeToQString(const std::string& native);
std::string QStringToNative(const QString& text);
QString Utf8ToQString(const std::string& utf8);
// A native path as UTF-8, for the texts the window shows.
std::string NativeToUtf8(const std::string& native);
