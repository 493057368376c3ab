#include "platform/program_folder.h"

#include <unistd.h>

namespace {

// Long enough for most installations; the buffer grows when readlink fills it, as it then may
// have cut the path short.
constexpr size_t kFirstGuess = 256;

}  // namespace

std::string ProgramFolder() {
  std::string path(kFirstGuess, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t lastSeparator = path.rfind('/');
  if (lastSeparator == std::string::npos) return std::string();
  return path.substr(0, lastSeparator);
}
