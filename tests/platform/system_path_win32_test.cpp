// Paths past the 260-character limit reach the file system in their \\?\ form; shorter ones as
// they are.
#include "platform/win32/system_path.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"

namespace {

const std::string kLongName(250, 'n');

struct SystemPathCase {
  const char* name;
  std::string path;
  std::string expected;
};

void PrintTo(const SystemPathCase& entry, std::ostream* out) { *out << entry.name; }

class SystemPathTest : public testing::TestWithParam<SystemPathCase> {};

TEST_P(SystemPathTest, GivesTheFormTheFileSystemTakes) {
  EXPECT_EQ(FromUtf16(ToSystemPath(GetParam().path)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, SystemPathTest,
    testing::Values(SystemPathCase{"ShortStaysAsItIs", "C:\\data\\a.txt", "C:\\data\\a.txt"},
                    SystemPathCase{"ShortWithSlashesStaysAsItIs", "C:/data/a.txt", "C:/data/a.txt"},
                    SystemPathCase{"LongGetsThePrefix", "C:\\data\\" + kLongName + "\\*.*",
                                   "\\\\?\\C:\\data\\" + kLongName + "\\*.*"},
                    SystemPathCase{"LongIsMadeFull", "C:/data/./x/../" + kLongName + "\\a.txt",
                                   "\\\\?\\C:\\data\\" + kLongName + "\\a.txt"},
                    SystemPathCase{"LongNetworkPath", "\\\\server\\share\\" + kLongName + "\\a.txt",
                                   "\\\\?\\UNC\\server\\share\\" + kLongName + "\\a.txt"},
                    SystemPathCase{"PrefixedStaysAsItIs", "\\\\?\\C:\\data\\" + kLongName,
                                   "\\\\?\\C:\\data\\" + kLongName}),
    [](const testing::TestParamInfo<SystemPathCase>& info) { return info.param.name; });

}  // namespace
