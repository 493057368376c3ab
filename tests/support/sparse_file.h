#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Writes a file of `size` bytes that holds `bytes` at `offset` and zeros elsewhere, as holes the
// file system does not store: a test of a file of gigabytes costs no disk and no time to write.
void WriteSparseFile(const std::filesystem::path& path, uint64_t size, uint64_t offset,
                     const std::string& bytes);
