#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The tip of a result row: where in its file the search text was first found, one line of UTF-8
// in the window's language. "第 N 行：" and the line that holds the match, decoded from the
// system's narrow code page (the one the search used), the match set off as 【…】, cut to about
// kTipCharacters characters around it with "…" where it was cut, tabs as spaces, other control
// characters and undecodable bytes as "·". A file with NUL bytes before the match (a binary file),
// or a match too far in to count its lines, gives "偏移 N 字节：" (the byte offset) instead of the
// line number. A file that is gone, cannot be read or no longer holds `pattern` at `matchOffset`
// gives kFileChangedTip.
//
// Reads at most kTipReadAround bytes on each side of the match, and to count lines the bytes before
// it, up to kMostCountedBytes. Nothing when `cancelled` is set before it ends. A file may be slow
// or large: never call it on the window's thread.
std::optional<std::string> RowTipText(const std::string& path, uint64_t matchOffset,
                                      std::string_view pattern, const std::atomic<bool>& cancelled);

inline constexpr char kFileChangedTip[] = "文件已更改，请重新搜索";
inline constexpr size_t kTipCharacters = 120;
inline constexpr uint64_t kTipReadAround = 32 * 1024;
inline constexpr uint64_t kMostCountedBytes = 64 * 1024 * 1024;
