// The platform layer as Windows programs see it: sharing modes, devices and pipes, file attributes,
// names outside the ANSI code page, names Windows would take for devices, "." and "..",
// GetTickCount, thread and process priority.
#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/file_reader.h"
#include "platform/folder_listing.h"
#include "platform/process_privilege.h"
#include "platform/text_encoding.h"
#include "platform/threads.h"
#include "platform/timing.h"
#include "platform/win32/utf16.h"
#include "tests/support/list_entries.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_files.h"

namespace {

using ::testing::UnorderedElementsAreArray;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// An entry that the reader must turn away, made by the case; what it returns is held open while
// the reader tries.
struct UnopenableCase {
  const char* name;
  std::function<Handle(TempTree& tree, std::string& path)> make;
};

void PrintTo(const UnopenableCase& entry, std::ostream* out) { *out << entry.name; }

class Win32UnopenableTest : public testing::TestWithParam<UnopenableCase> {};

TEST_P(Win32UnopenableTest, DoesNotOpenAndReadFails) {
  TempTree tree;
  std::string path = tree.Folder() + "entry";
  const Handle held = GetParam().make(tree, path);
  ReadOnlyFile file(path);
  EXPECT_FALSE(file.IsOpen());
  char block[16];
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
                         Handle holder = OpenWith(path, GENERIC_READ, FILE_SHARE_WRITE);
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
  EXPECT_NE(OpenWith(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE).get(),
            INVALID_HANDLE_VALUE);
  EXPECT_TRUE(DeleteFileW(ToUtf16(path).c_str()));
  char block[16];
  EXPECT_EQ(file.Read(block, sizeof block), 5);
}

TEST(Win32ReadOnlyFile, OpensANameOutsideTheAnsiCodePage) {
  ASSERT_FALSE(FitsAnsiCodePage(kKoreanName)) << "code page " << GetACP();
  TempTree tree;
  tree.AddFile(kKoreanName, "bytes");
  ReadOnlyFile file(tree.Folder() + kKoreanName);
  ASSERT_TRUE(file.IsOpen());
  char block[16];
  EXPECT_EQ(file.Read(block, sizeof block), 5);
}

std::vector<std::string> ListAll(const std::string& pattern, EntryFilter filter) {
  FindState state;
  return ListAll(state, pattern, filter);
}

// Listed and opened by the exact names that Windows would take for devices or trim.
TEST(Win32ExactNames, AreListedAndOpenedAsTheyAre) {
  TempTree tree;
  ExactlyNamedEntries entries(tree.Folder());
  ASSERT_TRUE(entries.AddFolder("folder."));
  ASSERT_TRUE(entries.AddFolder("folder "));
  for (const std::string& name : kNamesOnlyTheLongFormKeeps)
    ASSERT_TRUE(entries.AddFile("folder.\\" + name, name)) << name;

  EXPECT_THAT(ListAll(tree.Folder() + "*.*", EntryFilter::Folders),
              UnorderedElementsAreArray({".", "..", "folder.", "folder "}));
  EXPECT_THAT(ListAll(tree.Folder() + "folder.\\*.*", EntryFilter::AllFiles),
              UnorderedElementsAreArray(kNamesOnlyTheLongFormKeeps));
  for (const std::string& name : kNamesOnlyTheLongFormKeeps) {
    ReadOnlyFile file(tree.Folder() + "folder.\\" + name);
    ASSERT_TRUE(file.IsOpen()) << name;
    std::string block(64, '\0');
    block.resize(static_cast<size_t>(file.Read(block.data(), static_cast<int64_t>(block.size()))));
    EXPECT_EQ(block, name);
  }
}

struct AttributeListingCase {
  const char* name;
  EntryFilter filter;
  std::vector<std::string> expected;
};

void PrintTo(const AttributeListingCase& listing, std::ostream* out) { *out << listing.name; }

class Win32FolderListingTest : public testing::TestWithParam<AttributeListingCase> {};

// File names and the attributes the test gives them.
const std::vector<std::pair<std::string, DWORD>> kAttributedFiles = {
    {"archive.txt", FILE_ATTRIBUTE_ARCHIVE},   {"no-archive.txt", FILE_ATTRIBUTE_NORMAL},
    {"hidden.txt", FILE_ATTRIBUTE_HIDDEN},     {"system.txt", FILE_ATTRIBUTE_SYSTEM},
    {"readonly.txt", FILE_ATTRIBUTE_READONLY}, {kKoreanName, FILE_ATTRIBUTE_ARCHIVE},
};
const std::vector<std::string> kAttributedFileNames = {
    "archive.txt", "no-archive.txt", "hidden.txt", "system.txt", "readonly.txt", kKoreanName};

TEST_P(Win32FolderListingTest, ListsWhatTheFilterSelectsWhateverTheAttributes) {
  TempTree tree;
  tree.AddFolder("sub");
  tree.AddFolder("Sub2");
  for (const auto& [name, attributes] : kAttributedFiles) {
    tree.AddFile(name, "bytes");
    ASSERT_TRUE(SetAttributes(tree.Folder() + name, attributes)) << name;
  }
  NoteWhenArchiveAttributeStays(tree.Folder() + "no-archive.txt");

  EXPECT_THAT(ListAll(tree.Folder() + "*.*", GetParam().filter),
              UnorderedElementsAreArray(GetParam().expected));

  // A read-only file would outlive the folder's removal.
  SetAttributes(tree.Folder() + "readonly.txt", FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, Win32FolderListingTest,
    testing::Values(
        AttributeListingCase{
            "FoldersGivesSubfoldersWithDots", EntryFilter::Folders, {".", "..", "sub", "Sub2"}},
        AttributeListingCase{"AllFilesGivesEveryFile", EntryFilter::AllFiles, kAttributedFileNames},
        AttributeListingCase{"ArchiveFilesGivesEveryFileToo", EntryFilter::ArchiveFiles,
                             kAttributedFileNames}),
    [](const testing::TestParamInfo<AttributeListingCase>& info) { return info.param.name; });

TEST(Win32FolderListing, EmptyFolderGivesOnlyTheDotsAndNoFiles) {
  TempTree tree;
  tree.AddFolder("empty");
  const std::string pattern = tree.Folder() + "empty\\*.*";
  EXPECT_THAT(ListAll(pattern, EntryFilter::Folders), UnorderedElementsAreArray({".", ".."}));
  EXPECT_THAT(ListAll(pattern, EntryFilter::AllFiles), testing::IsEmpty());
  EXPECT_THAT(ListAll(pattern, EntryFilter::ArchiveFiles), testing::IsEmpty());
}

TEST(Win32Timing, TickIsGetTickCount) {
  const DWORD before = GetTickCount();
  const uint32_t tick = TickMs();
  const DWORD after = GetTickCount();
  // Unsigned differences keep this true across a wrap of the tick.
  EXPECT_LE(tick - before, after - before);
}

class Win32SleepTest : public testing::TestWithParam<int32_t> {};

TEST_P(Win32SleepTest, SleepsAtLeastAsLong) {
  const auto before = std::chrono::steady_clock::now();
  SleepMs(GetParam());
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Durations, Win32SleepTest, testing::Values(1, 10, 50));

// GetTickCount moves in steps of the system timer, up to 16 ms on Windows and irregular ones under
// Wine, so only that it moves is checked against time passing.
TEST(Win32Timing, TickAdvancesAsTimePasses) {
  const uint32_t before = TickMs();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (TickMs() == before && std::chrono::steady_clock::now() < deadline) SleepMs(1);
  EXPECT_NE(TickMs(), before);
}

TEST(Win32Timing, NegativeSleepReturnsAtOnce) {
  const auto before = std::chrono::steady_clock::now();
  SleepMs(-1);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
}

// What each started entry saw; the entry is a plain function, so it reaches the test through these.
struct EntryRun {
  DWORD threadId;
  int priority;
};
std::mutex runsMutex;
std::condition_variable runsChanged;
std::multimap<intptr_t, EntryRun> runs;

// The starter sets the priority after the thread has begun, so the entry waits a while for it.
void RecordPriority(intptr_t argument) {
  HANDLE self = GetCurrentThread();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (GetThreadPriority(self) != THREAD_PRIORITY_ABOVE_NORMAL &&
         std::chrono::steady_clock::now() < deadline) {
    Sleep(1);
  }
  const EntryRun run{GetCurrentThreadId(), GetThreadPriority(self)};
  std::lock_guard<std::mutex> hold(runsMutex);
  runs.emplace(argument, run);
  runsChanged.notify_all();
}

std::multimap<intptr_t, EntryRun> StartAndWait(const std::vector<intptr_t>& arguments) {
  for (intptr_t argument : arguments) EXPECT_TRUE(StartDetachedThread(RecordPriority, argument));
  std::unique_lock<std::mutex> hold(runsMutex);
  runsChanged.wait_for(hold, std::chrono::seconds(20),
                       [&] { return runs.size() >= arguments.size(); });
  return std::exchange(runs, {});
}

TEST(Win32StartDetachedThread, RunsEachEntryOnItsOwnThreadAboveNormalPriority) {
  const std::vector<intptr_t> arguments = {1, 2, 2, -7, 2147483647};
  const auto seen = StartAndWait(arguments);
  ASSERT_EQ(seen.size(), arguments.size());
  std::multiset<intptr_t> seenArguments;
  for (const auto& [argument, run] : seen) {
    seenArguments.insert(argument);
    EXPECT_NE(run.threadId, GetCurrentThreadId());
    EXPECT_EQ(run.priority, THREAD_PRIORITY_ABOVE_NORMAL) << "argument " << argument;
  }
  EXPECT_EQ(seenArguments, std::multiset<intptr_t>(arguments.begin(), arguments.end()));
}

// Windows starts every thread at normal priority: the workers are raised whether or not their
// starter is.
TEST(Win32WorkerPriorityScope, RaisesTheStarterToTheWorkersAndPutsItBack) {
  const HANDLE self = GetCurrentThread();
  const int before = GetThreadPriority(self);
  ASSERT_LT(before, THREAD_PRIORITY_ABOVE_NORMAL);
  {
    const WorkerPriorityScope raised;
    EXPECT_EQ(GetThreadPriority(self), THREAD_PRIORITY_ABOVE_NORMAL);
    const auto seen = StartAndWait({1});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.begin()->second.priority, THREAD_PRIORITY_ABOVE_NORMAL);
  }
  EXPECT_EQ(GetThreadPriority(self), before);
}

// One entry of the system's handle table, laid out as ntdll gives it.
struct SystemHandleEntry {
  ULONG processId;
  BYTE objectType;
  BYTE flags;
  USHORT handle;
  PVOID object;
  ACCESS_MASK access;
};
struct SystemHandles {
  ULONG count;
  SystemHandleEntry entries[1];
};
constexpr auto kSystemHandleInformation = static_cast<SYSTEM_INFORMATION_CLASS>(16);
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004);

// The handles this process holds, read from the system's handle table: GetProcessHandleCount
// does not count everywhere (Wine answers 0).
std::optional<size_t> OwnHandleCount() {
  std::vector<char> buffer(1 << 20);
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(kSystemHandleInformation, buffer.data(),
                                            static_cast<ULONG>(buffer.size()), nullptr)) ==
         kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return std::nullopt;
  const auto* table = reinterpret_cast<const SystemHandles*>(buffer.data());
  size_t own = 0;
  for (ULONG i = 0; i < table->count; ++i)
    own += table->entries[i].processId == GetCurrentProcessId();
  return own;
}

// Whether OwnHandleCount sees handles come and go.
bool HandlesAreCounted() {
  const std::optional<size_t> before = OwnHandleCount();
  std::vector<Handle> events;
  for (int i = 0; i < 5; ++i) events.emplace_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  const std::optional<size_t> during = OwnHandleCount();
  return before && during && *during == *before + events.size();
}

TEST(Win32StartDetachedThread, KeepsNoHandleOfTheThreads) {
  if (!HandlesAreCounted()) GTEST_SKIP() << "this system does not show a process's handles";
  const std::vector<intptr_t> arguments(20, 0);
  // A first round lets the runtime make the handles it keeps for good.
  ASSERT_EQ(StartAndWait(arguments).size(), arguments.size());
  const std::optional<size_t> before = OwnHandleCount();

  ASSERT_EQ(StartAndWait(arguments).size(), arguments.size());
  // The threads may still be ending; their handles, had any been kept, would stay.
  Sleep(200);
  const std::optional<size_t> after = OwnHandleCount();
  ASSERT_TRUE(before && after);
  EXPECT_LT(*after, *before + arguments.size() / 2);
}

// Nothing reads what the privilege call gives; the priority call raises the class to high, never
// to real time: an account that may run in real time is asked for high, and Windows grants any
// other high for real time.
TEST(Win32ProcessPrivilege, EnablesDebugPrivilegeAndRaisesThePriorityClassToHigh) {
  EnableDebugPrivilege();
  const HANDLE process = GetCurrentProcess();
  const DWORD before = GetPriorityClass(process);
  SetProcessPriority(0);
  const DWORD raised = GetPriorityClass(process);
  SetPriorityClass(process, before);
  EXPECT_EQ(raised, static_cast<DWORD>(HIGH_PRIORITY_CLASS));
}

// A run that sets up a code page through the locale names it here: a host without that locale
// would give 1252 instead, and the code page's own cases would quietly not run.
TEST(Win32ToSystemCodePage, AnsiCodePageIsTheOneTheRunSetUp) {
  const char* expected = std::getenv("VELQUIST_TEST_CODE_PAGE");
  if (expected == nullptr) GTEST_SKIP() << "the run names no code page";
  EXPECT_EQ(std::to_string(GetACP()), expected);
}

// Expected bytes of `utf8Text` in the ANSI code page `codePage`; nothing where it lacks them.
struct AnsiCase {
  UINT codePage;
  std::string utf8Text;
  std::optional<std::string> expected;
};

TEST(Win32ToSystemCodePage, GivesTheAnsiCodePagesBytes) {
  const std::string chinese = "\xE4\xB8\xAD\xE6\x96\x87";               // 中文
  const std::string accent = "\xC3\xA9";                                // é
  const std::string katakana = "\xEF\xBE\x83\xEF\xBD\xBD\xEF\xBE\x84";  // ﾃｽﾄ, halfwidth
  const std::string emoji = "\xF0\x9F\x98\x80";
  const AnsiCase cases[] = {
      {936, chinese, "\xD6\xD0\xCE\xC4"},
      {936, accent, "\xA8\xA6"},
      {936, kKoreanName, std::nullopt},
      {936, emoji, std::nullopt},
      {932, katakana, "\xC3\xBD\xC4"},
      {932, kKoreanName, std::nullopt},
      {1252, chinese, std::nullopt},
      {1252, accent, "\xE9"},
      {1252, "\xE2\x82\xAC", "\x80"},
      // Best fit would turn the infinity sign into '8'.
      {1252, "\xE2\x88\x9E", std::nullopt},
      {932, chinese, "\x92\x86\x95\xB6"},
      {932, accent, std::nullopt},
      {932, emoji, std::nullopt},
  };
  int checked = 0;
  for (const AnsiCase& c : cases) {
    if (c.codePage != GetACP()) continue;
    EXPECT_EQ(ToSystemCodePage(c.utf8Text), c.expected) << c.utf8Text;
    // And back, as a row's tip decodes the bytes of a file.
    if (c.expected) {
      EXPECT_EQ(FromSystemCodePage(*c.expected), c.utf8Text) << c.utf8Text;
    }
    ++checked;
  }
  if (checked == 0) GTEST_SKIP() << "no cases for code page " << GetACP();
}

}  // namespace
