// Feeds every file of the folders named on the command line to the target once, in name order, as
// libFuzzer would: the ordinary test run keeps the seeds and every input that ever failed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(argv[i]))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::fprintf(stderr, "replaying %s\n", file.c_str());
      const auto size = static_cast<size_t>(fs::file_size(file));
      // Exactly as long as the file, as libFuzzer's own copy is.
      const auto bytes = std::make_unique<uint8_t[]>(size);
      std::ifstream(file, std::ios::binary)
          .read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
      LLVMFuzzerTestOneInput(bytes.get(), size);
      ++replayed;
    }
  }
  std::printf("%zu inputs replayed\n", replayed);
  // No input at all means the folders are wrong, not that every case passed.
  return replayed > 0 ? 0 : 1;
}
