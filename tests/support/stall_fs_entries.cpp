#include "tests/support/stall_fs_entries.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace {

// Filler lines keep a stalled file readable as text: a line at a match stays short.
constexpr uint64_t kFillerLineLength = 64;

[[noreturn]] void Reject(const std::string& entry, const std::string& why) {
  throw std::invalid_argument("entry \"" + entry + "\": " + why);
}

uint64_t ParseAmount(const std::string& text, const std::string& entry) {
  size_t digits = 0;
  uint64_t amount = 0;
  try {
    amount = std::stoull(text, &digits);
  } catch (const std::exception&) {
    Reject(entry, "\"" + text + "\" is not a number");
  }
  const std::string_view suffix = std::string_view(text).substr(digits);
  const std::string_view suffixes = "KMGT";
  if (suffix.empty()) return amount;
  const size_t power = suffixes.find(suffix);
  if (suffix.size() != 1 || power == std::string_view::npos || text[0] == '-')
    Reject(entry, "\"" + text + "\" is not a number");
  return amount << (10 * (power + 1));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Entries come as arguments, not through a shell: a few escapes give every byte.
std::string Unescape(std::string_view text, const std::string& entry) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    if (++i == text.size()) Reject(entry, "a lone \\ at the end");
    switch (text[i]) {
      case 'n': bytes += '\n'; break;
      case 'r': bytes += '\r'; break;
      case 't': bytes += '\t'; break;
      case '0': bytes += '\0'; break;
      case '\\': bytes += '\\'; break;
      case 'x': {
        const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0) Reject(entry, "\\x needs two hexadecimal digits");
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: Reject(entry, std::string("unknown escape \\") + text[i]);
    }
  }
  return bytes;
}

// The first `count` - 1 colons separate fields; the last field keeps any further colons.
std::vector<std::string> SplitFields(std::string_view text, size_t count) {
  std::vector<std::string> fields;
  while (fields.size() + 1 < count) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) break;
    fields.emplace_back(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  fields.emplace_back(text);
  return fields;
}

std::string ReadHostFile(const std::string& path, const std::string& entry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Reject(entry, "cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "TEXT" or "+OFFSET=TEXT", which must fit in the file.
void PlaceText(StallNode& node, const std::string& field, const std::string& entry) {
  std::string_view text = field;
  if (text.starts_with('+') && text.find('=') != std::string_view::npos) {
    const size_t equals = text.find('=');
    node.bytesOffset = ParseAmount(std::string(text.substr(1, equals - 1)), entry);
    text.remove_prefix(equals + 1);
  }
  node.bytes = Unescape(text, entry);
  if (node.bytesOffset > node.size || node.bytes.size() > node.size - node.bytesOffset)
    Reject(entry, "the text does not fit in the file");
}

struct Kind {
  std::string_view name;
  Stall stall;
  bool isFolder;
  bool honoursInterrupts;
};

constexpr Kind kKinds[] = {
    {"text", Stall::None, false, true},
    {"file", Stall::None, false, true},
    {"hang", Stall::Hang, false, true},
    {"hang-nointr", Stall::Hang, false, false},
    {"crawl", Stall::Crawl, false, true},
    {"crawl-nointr", Stall::Crawl, false, false},
    {"fail", Stall::FailAfter, false, true},
    {"failopen", Stall::FailOpen, false, true},
    {"dir", Stall::None, true, true},
    {"hangdir", Stall::HangListing, true, true},
    {"hangdir-nointr", Stall::HangListing, true, false},
};

const Kind& KindNamed(std::string_view name, const std::string& entry) {
  for (const Kind& kind : kKinds)
    if (kind.name == name) return kind;
  Reject(entry, "unknown kind \"" + std::string(name) + "\"");
}

// The arguments after the kind, for a file.
void DescribeFile(StallNode& node, const Kind& kind, std::string_view arguments,
                  const std::string& entry) {
  if (kind.name == "text" || kind.name == "failopen") {
    node.bytes = Unescape(arguments, entry);
    node.size = node.bytes.size();
  } else if (kind.name == "file") {
    node.bytes = ReadHostFile(std::string(arguments), entry);
    node.size = node.bytes.size();
  } else {
    const bool takesAmount = kind.stall == Stall::Crawl || kind.stall == Stall::FailAfter;
    const size_t fieldCount = takesAmount ? 3 : 2;
    const std::vector<std::string> fields = SplitFields(arguments, fieldCount);
    if (fields.size() + 1 < fieldCount) Reject(entry, "too few arguments");
    node.size = ParseAmount(fields[0], entry);
    if (kind.stall == Stall::Crawl) {
      node.bytesPerSecond = ParseAmount(fields[1], entry);
      if (node.bytesPerSecond == 0) Reject(entry, "a crawl needs a rate above 0");
    }
    if (kind.stall == Stall::FailAfter) node.failAfter = ParseAmount(fields[1], entry);
    if (fields.size() == fieldCount) PlaceText(node, fields.back(), entry);
  }
}

// The '/'-separated names of `path`, each a usable file name.
std::vector<std::string> NamesOf(std::string_view path, const std::string& entry) {
  std::vector<std::string> names;
  while (!path.empty()) {
    const size_t slash = std::min(path.find('/'), path.size());
    const std::string_view name = path.substr(0, slash);
    if (name.empty() || name == "." || name == ".." || name.find('\n') != std::string_view::npos)
      Reject(entry, std::string(name) + " cannot be a name");
    names.emplace_back(name);
    path.remove_prefix(std::min(slash + 1, path.size()));
  }
  if (names.empty()) Reject(entry, "no path");
  if (names.size() == 1 && names[0] == kControlFileName) Reject(entry, "the name is reserved");
  return names;
}

}  // namespace

StallTree::StallTree(const std::vector<std::string>& entries) {
  FolderAt("/", "");
  for (const std::string& entry : entries) {
    const size_t equals = entry.find('=');
    if (equals == std::string::npos) Reject(entry, "no '='");
    std::string_view path = std::string_view(entry).substr(0, equals);
    const std::string_view description = std::string_view(entry).substr(equals + 1);
    const bool namedAsFolder = path.ends_with('/');
    if (path.starts_with('/')) path.remove_prefix(1);
    if (namedAsFolder) path.remove_suffix(1);

    const size_t colon = std::min(description.find(':'), description.size());
    const Kind& kind = KindNamed(description.substr(0, colon), entry);
    if (namedAsFolder && !kind.isFolder) Reject(entry, "a file's path ends with '/'");
    if (kind.isFolder && colon != description.size()) Reject(entry, "a folder takes no arguments");

    const std::vector<std::string> names = NamesOf(path, entry);
    std::string key;
    for (size_t i = 0; i + 1 < names.size(); ++i) {
      key += "/" + names[i];
      AddChild(key, true, entry);
    }
    key += "/" + names.back();
    // Parents are made folders on the way; the entry's own path is made last, once.
    StallNode* node = Find(key);
    if (node != nullptr && (!node->name.empty() || !kind.isFolder))
      Reject(entry, "the path is already taken");
    if (node == nullptr && kind.isFolder) {
      AddChild(key, true, entry);
      node = Find(key);
    }
    if (node == nullptr) {
      AddChild(key, false, entry);
      node = nodes_.emplace(key, std::make_unique<StallNode>()).first->second.get();
      DescribeFile(*node, kind, description.substr(std::min(colon + 1, description.size())), entry);
    }
    node->name = std::string(path) + (kind.isFolder ? "/" : "");
    node->stall = kind.stall;
    node->honoursInterrupts = kind.honoursInterrupts;
  }
}

StallNode& StallTree::FolderAt(const std::string& path, const std::string& entry) {
  auto [it, made] = nodes_.try_emplace(path);
  if (made) {
    it->second = std::make_unique<StallNode>();
    it->second->isFolder = true;
  }
  if (!it->second->isFolder) Reject(entry, path + " is a file, not a folder");
  return *it->second;
}

// Enters `path` in its parent's listing; a folder is made when it does not exist yet.
void StallTree::AddChild(const std::string& path, bool isFolder, const std::string& entry) {
  const size_t slash = path.rfind('/');
  StallNode& parent = FolderAt(slash == 0 ? "/" : path.substr(0, slash), entry);
  const std::string name = path.substr(slash + 1);
  auto& names = parent.childNames;
  const auto place = std::lower_bound(names.begin(), names.end(), name);
  if (place == names.end() || *place != name) names.insert(place, name);
  if (isFolder) FolderAt(path, entry);
}

StallNode* StallTree::Find(const std::string& path) const {
  const auto it = nodes_.find(path);
  return it == nodes_.end() ? nullptr : it->second.get();
}

std::vector<const StallNode*> StallTree::StalledNodes() const {
  std::vector<const StallNode*> stalled;
  for (const auto& [path, node] : nodes_)
    if (node->stall != Stall::None) stalled.push_back(node.get());
  return stalled;
}

void CopyContent(const StallNode& node, uint64_t offset, size_t size, char* destination) {
  if (node.stall == Stall::None) {
    std::memcpy(destination, node.bytes.data() + offset, size);
    return;
  }
  for (size_t i = 0; i < size; ++i)
    destination[i] = (offset + i) % kFillerLineLength == kFillerLineLength - 1 ? '\n' : '.';
  // Where the placed text overlaps the range asked for.
  const uint64_t textEnd = node.bytesOffset + node.bytes.size();
  const uint64_t from = std::max(offset, node.bytesOffset);
  const uint64_t to = std::min(offset + size, textEnd);
  if (from < to)
    std::memcpy(destination + (from - offset), node.bytes.data() + (from - node.bytesOffset),
                to - from);
}
