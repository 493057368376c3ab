#pragma once

#include <clocale>
#include <string>

// Sets the character set of the process's locale for one test and puts the old one back.
class LocaleScope {
 public:
  explicit LocaleScope(const char* locale) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    applied_ = std::setlocale(LC_CTYPE, locale) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  bool Applied() const { return applied_; }

 private:
  std::string previous_;
  bool applied_;
};
