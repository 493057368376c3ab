// Every path reaches the file system in its \\?\ form, made full by text: device names, names that
// end in a dot or a space, and paths past the 260-character limit all keep their meaning.
#include "platform/win32/system_path.h"

#include <windows.h>

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"

namespace {

// At 250 characters the name stays under the usual 255-character limit for one path part, yet
// takes a whole path past 260: "C:\data\" (8) + 250 + "\*.*" (4) makes 262.
const std::string kLongName(250, 'n');

struct SystemPathCase {
  const char* name;
  std::string path;
  std::string expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const SystemPathCase& entry, std::ostream* out) { *out << entry.name; }

class SystemPathTest : public testing::TestWithParam<SystemPathCase> {};

TEST_P(SystemPathTest, GivesTheFormTheFileSystemTakes) {
  // The result goes back through FromUtf16 so that it compares with, and prints as, the narrow
  // strings of the table.
  EXPECT_EQ(FromUtf16(ToSystemPath(GetParam().path)), GetParam().expected);
}

// Windows does not normalise a path behind \\?\, so slashes, doubled separators and dot parts have
// to be resolved in the text first. In "C:\data\.\x\..\.\a.txt" each "." drops out and ".." takes
// "x" with it, which leaves "C:\data\a.txt". A ".." has nothing to remove above a drive or a
// share. The lambda's names become part of the test names, so they must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Paths, SystemPathTest,
    testing::Values(
        SystemPathCase{"ShortGetsThePrefix", "C:\\data\\a.txt", "\\\\?\\C:\\data\\a.txt"},
        SystemPathCase{"SlashesBecomeBackslashes", "C:/data/a.txt", "\\\\?\\C:\\data\\a.txt"},
        SystemPathCase{"DeviceNamesStayNames", "C:\\data\\con.txt\\aux.c\\nul\\com1.log",
                       "\\\\?\\C:\\data\\con.txt\\aux.c\\nul\\com1.log"},
        SystemPathCase{"TrailingDotsAndSpacesStay", "C:\\data. \\name.\\other ",
                       "\\\\?\\C:\\data. \\name.\\other "},
        SystemPathCase{"DotPartsAreResolved", "C:\\data\\.\\x\\..\\.\\a.txt",
                       "\\\\?\\C:\\data\\a.txt"},
        SystemPathCase{"DotDotStopsAtTheDrive", "C:\\..\\..\\a.txt", "\\\\?\\C:\\a.txt"},
        SystemPathCase{"DoubledSeparatorsGo", "C:\\data\\\\a.txt", "\\\\?\\C:\\data\\a.txt"},
        SystemPathCase{"FolderKeepsItsSeparator", "C:\\data\\", "\\\\?\\C:\\data\\"},
        SystemPathCase{"DriveRootKeepsItsSeparator", "C:\\", "\\\\?\\C:\\"},
        SystemPathCase{"ListingPattern", "C:\\data\\*.*", "\\\\?\\C:\\data\\*.*"},
        SystemPathCase{"LongGetsThePrefix", "C:\\data\\" + kLongName + "\\*.*",
                       "\\\\?\\C:\\data\\" + kLongName + "\\*.*"},
        SystemPathCase{"LongIsMadeFull", "C:/data/./x/../" + kLongName + "\\a.txt",
                       "\\\\?\\C:\\data\\" + kLongName + "\\a.txt"},
        SystemPathCase{"NetworkPath", "\\\\server\\share\\con.txt",
                       "\\\\?\\UNC\\server\\share\\con.txt"},
        SystemPathCase{"NetworkPathWithSlashes", "//server/share/dir/a.txt",
                       "\\\\?\\UNC\\server\\share\\dir\\a.txt"},
        SystemPathCase{"DotDotStopsAtTheShare", "\\\\server\\share\\..\\a.txt",
                       "\\\\?\\UNC\\server\\share\\a.txt"},
        SystemPathCase{"LongNetworkPath", "\\\\server\\share\\" + kLongName + "\\a.txt",
                       "\\\\?\\UNC\\server\\share\\" + kLongName + "\\a.txt"},
        SystemPathCase{"PrefixedStaysAsItIs", "\\\\?\\C:\\data\\" + kLongName,
                       "\\\\?\\C:\\data\\" + kLongName},
        SystemPathCase{"DevicePathStaysAsItIs", "\\\\.\\PhysicalDrive0", "\\\\.\\PhysicalDrive0"}),
    [](const testing::TestParamInfo<SystemPathCase>& info) { return info.param.name; });

// Relative paths are joined to the folder Windows would resolve them against.
TEST(SystemPath, RelativePathsAreMadeFullFromTheCurrentFolder) {
  wchar_t current[MAX_PATH];
  // The call returns 0 on failure and, when the buffer is too small, the size it needs; the two
  // assertions below rule out both before the buffer is read.
  const DWORD length = GetCurrentDirectoryW(MAX_PATH, current);
  ASSERT_GT(length, 2u);
  ASSERT_LT(length, static_cast<DWORD>(MAX_PATH));
  std::string folder = FromUtf16(current);
  // Only a drive root comes with a final backslash. Without this, "C:\" joined to "\a.txt" would
  // expect a doubled separator.
  if (folder.back() == '\\') folder.pop_back();
  ASSERT_EQ(folder[1], ':') << "a current folder on a drive";
  const std::string drive = folder.substr(0, 2);

  EXPECT_EQ(FromUtf16(ToSystemPath("sub/con.txt")), "\\\\?\\" + folder + "\\sub\\con.txt");
  EXPECT_EQ(FromUtf16(ToSystemPath(".\\a.txt")), "\\\\?\\" + folder + "\\a.txt");
  // With no separator after the colon, the path is relative to the current folder of that drive,
  // not to its root. The final dot must survive the joining.
  EXPECT_EQ(FromUtf16(ToSystemPath(drive + "a.txt.")), "\\\\?\\" + folder + "\\a.txt.");
  // A leading single backslash keeps only the drive of the current folder.
  EXPECT_EQ(FromUtf16(ToSystemPath("\\top\\a.txt")), "\\\\?\\" + drive + "\\top\\a.txt");
}

}  // namespace
