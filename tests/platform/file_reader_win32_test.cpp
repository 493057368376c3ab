// Files as Windows programs hold them: sharing modes, devices and pipes, names outside the ANSI
// code page.
#include "platform/file_reader.h"

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_files.h"

namespace {

// The writer below must share reading and deletion too, or neither the reader's open nor
// DeleteFileW could succeed beside it.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An entry that the reader must turn away, made by the case; what it returns is held open while
// the reader tries.
struct UnopenableCase {
  const char* name;
  // `path` comes in naming "entry" in the tree; a case may replace it with a device or pipe name.
  // A null handle means that nothing has to stay open.
  std::function<Handle(TempTree& tree, std::string& path)> make;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const UnopenableCase& entry, std::ostream* out) { *out << entry.name; }

class Win32UnopenableTest : public testing::TestWithParam<UnopenableCase> {};

TEST_P(Win32UnopenableTest, DoesNotOpenAndReadFails) {
  TempTree tree;
  std::string path = tree.Folder() + "entry";
  // Kept in a named variable so that it lives to the end of the test; a discarded result would
  // close the file or pipe before the reader tries it.
  const Handle held = GetParam().make(tree, path);
  ReadOnlyFile file(path);
  EXPECT_FALSE(file.IsOpen());
  char block[16];
  // -1 is failure, distinct from the 0 that an opened file gives at its end.
  EXPECT_EQ(file.Read(block, sizeof block), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, Win32UnopenableTest,
    testing::Values(
        UnopenableCase{"Missing", [](TempTree&, std::string&) { return Handle(nullptr); }},
        UnopenableCase{"Folder",
                       [](TempTree& tree, std::string&) {
                         tree.AddFolder("entry");
                         return Handle(nullptr);
                       }},
        UnopenableCase{"HeldWithoutReadSharing",
                       [](TempTree& tree, std::string& path) {
                         tree.AddFile("entry", "needle");
                         // Without FILE_SHARE_READ here, Windows refuses every later open for
                         // reading while this handle lives.
                         Handle holder = OpenWith(path, GENERIC_READ, FILE_SHARE_WRITE);
                         // EXPECT rather than ASSERT, which returns no value and so cannot stand
                         // in a function that returns a Handle.
                         EXPECT_NE(holder.get(), INVALID_HANDLE_VALUE);
                         return holder;
                       }},
        UnopenableCase{"NulDevice",
                       [](TempTree&, std::string& path) {
                         path = "\\\\.\\NUL";
                         return Handle(nullptr);
                       }},
        UnopenableCase{"NamedPipe",
                       [](TempTree&, std::string& path) {
                         // The process id keeps test programs that run at the same time from
                         // asking for the same pipe name.
                         path =
                             "\\\\.\\pipe\\velquist-test-" + std::to_string(GetCurrentProcessId());
                         Handle pipe(CreateNamedPipeW(ToUtf16(path).c_str(), PIPE_ACCESS_DUPLEX,
                                                      PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr));
                         EXPECT_NE(pipe.get(), INVALID_HANDLE_VALUE);
                         return pipe;
                       }}),
    [](const testing::TestParamInfo<UnopenableCase>& info) { return info.param.name; });

TEST(Win32ReadOnlyFile, OthersMayWriteAndDeleteTheFileWhileItIsRead) {
  TempTree tree;
  tree.AddFile("shared.txt", "bytes");
  const std::string path = tree.Folder() + "shared.txt";
  // Held for writing by another program that lets readers in.
  const Handle writer = OpenWith(path, GENERIC_WRITE, kShareAll);
  ASSERT_NE(writer.get(), INVALID_HANDLE_VALUE);

  ReadOnlyFile file(path);
  ASSERT_TRUE(file.IsOpen());
  // Succeeds only if the reader shares writing. The handle is a temporary that closes within this
  // statement; as it does not share deletion, it would make DeleteFileW below fail if it stayed
  // open.
  EXPECT_NE(OpenWith(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).get(),
            INVALID_HANDLE_VALUE);
  // Needs deletion shared by both the writer and the reader. The bytes stay readable through the
  // handles already open, so the read below still gets all 5.
  EXPECT_TRUE(DeleteFileW(ToUtf16(path).c_str()));
  char block[16];
  EXPECT_EQ(file.Read(block, sizeof block), 5);
}

TEST(Win32ReadOnlyFile, OpensANameOutsideTheAnsiCodePage) {
  // In a code page that holds the Korean name, an open through the ANSI calls would work as well
  // and the test would show nothing, so it stops here.
  ASSERT_FALSE(FitsAnsiCodePage(kKoreanName)) << "code page " << GetACP();
  TempTree tree;
  tree.AddFile(kKoreanName, "bytes");
  ReadOnlyFile file(tree.Folder() + kKoreanName);
  ASSERT_TRUE(file.IsOpen());
  char block[16];
  EXPECT_EQ(file.Read(block, sizeof block), 5);
}

}  // namespace
