// The desktop shell services on POSIX: the commands made for each action, the desktop's text
// editor found through the XDG folders, Exec lines and file URLs, and one real start in the
// background.
#include "platform/shell_services.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/shell_commands.h"
#include "tests/support/temp_tree.h"

namespace fs = std::filesystem;

// Stands outside the unnamed namespace, beside ShellLaunch, because GoogleTest finds it by
// argument-dependent lookup. PrintToString quotes and escapes the strings, so blanks and raw bytes
// in an argument show up in a failure.
void PrintTo(const ShellLaunch& launch, std::ostream* out) {
  *out << testing::PrintToString(launch.program) << ' ' << testing::PrintToString(launch.arguments);
}

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Sets environment variables for one test and puts the old values back when it ends.
class ScopedEnvironment {
 public:
  // The variables are set in the order given, so where a name comes twice the later value holds.
  explicit ScopedEnvironment(const Environment& values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      // The old value is copied before setenv runs, since setenv may make the pointer from getenv
      // invalid. An unset variable is kept as nullopt, apart from one that was set to an empty
      // string.
      saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnvironment() {
    // Goes backwards because a name may have been set twice. With XDG_CONFIG_HOME overridden, the
    // first entry holds the value from before the test and the second the tree's "config"; the
    // first has to be put back last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  // A copy would put the old values back a second time.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Runs one test in a folder of its own, so that relative paths resolve to a known place.
class ScopedCurrentFolder {
 public:
  // The folder left behind is read before the change. An object of this class belongs after the
  // tree it points into, so that the process has left that folder by the time the tree is removed.
  explicit ScopedCurrentFolder(const fs::path& folder) : saved_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~ScopedCurrentFolder() { fs::current_path(saved_); }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

 private:
  fs::path saved_;
};

// The desktop's XDG folders inside a temporary tree, so that only the files a test writes count:
// home/, config/ (XDG_CONFIG_HOME), config-a/ and config-b/ (XDG_CONFIG_DIRS), data/
// (XDG_DATA_HOME), data-a/ and data-b/ (XDG_DATA_DIRS), on the desktop "Test".
class DesktopFolders {
 public:
  // The variables stay set as long as this object lives, so it has to outlast the calls that look
  // for the editor.
  explicit DesktopFolders(const Environment& overrides = {})
      : environment_(WithOverrides(tree_.Folder(), overrides)) {}
  TempTree& Tree() { return tree_; }

 private:
  static Environment WithOverrides(const std::string& root, const Environment& overrides) {
    Environment values = {{"HOME", root + "home"},
                          {"XDG_CONFIG_HOME", root + "config"},
                          {"XDG_CONFIG_DIRS", root + "config-a:" + root + "config-b"},
                          {"XDG_DATA_HOME", root + "data"},
                          {"XDG_DATA_DIRS", root + "data-a:" + root + "data-b"},
                          {"XDG_CURRENT_DESKTOP", "Test"}};
    // The overrides come last and so win over the defaults for the same name. An override with an
    // empty value leaves the variable set but empty, which is not the same as unset.
    values.insert(values.end(), overrides.begin(), overrides.end());
    return values;
  }
  // Has to stay above environment_: members are initialised in the order of their declaration, and
  // the environment is built from this tree's folder.
  TempTree tree_;
  ScopedEnvironment environment_;
};

// The ids go in as they are, so a case may also give a list separated by semicolons.
std::string DefaultsList(const std::string& ids) {
  return "[Default Applications]\ntext/plain=" + ids + "\n";
}

// The Exec text is not escaped here, so a case writes what the file is to hold. In
// StringEscapesThenQuoting the four backslashes become two when the string escapes are undone and
// one when the quoting is, while "\s" becomes a blank in the first step.
std::string DesktopEntry(const std::string& exec) {
  return "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + exec + "\n";
}

// The address stays one argument, whatever it contains.
ShellLaunch XdgOpen(const std::string& address) { return {"xdg-open", {address}}; }

// "$CWD" in a case stands for the current folder of the test, a temporary folder whose name
// needs no percent-encoding.
std::string WithCurrentFolder(std::string text) {
  // Read at the time of the call, so this has to run while the test's ScopedCurrentFolder is in
  // force.
  const std::string current = fs::current_path().native();
  // The search resumes at the start of the text just put in, so the loop ends only because the
  // folder's own path does not contain the mark. Text without the mark comes back unchanged.
  for (size_t at = text.find("$CWD"); at != std::string::npos; at = text.find("$CWD", at))
    text.replace(at, 4, current);
  return text;
}

// Only the arguments are filled in; the program's name is left alone.
ShellLaunch WithCurrentFolder(ShellLaunch launch) {
  for (std::string& argument : launch.arguments) argument = WithCurrentFolder(argument);
  return launch;
}

// ---- What each action starts

struct ActionCase {
  const char* name;
  ShellAction action;
  // May be relative; it is resolved against the folder that is current when the command is made.
  std::string target;
  // May hold "$CWD", since the test's folder is not known yet when the table is built.
  ShellLaunch expected;
};

void PrintTo(const ActionCase& actionCase, std::ostream* out) { *out << actionCase.name; }

class ShellCommandTest : public testing::TestWithParam<ActionCase> {};

TEST_P(ShellCommandTest, HandsTheTargetOverAsOneAbsoluteArgument) {
  const ActionCase& actionCase = GetParam();
  // Has to come before the ScopedCurrentFolder below: destruction runs in reverse, so the process
  // leaves "current" before the tree is removed.
  DesktopFolders desktop;
  desktop.Tree().AddFiles({
      {"config/mimeapps.list", DefaultsList("editor.desktop")},
      {"data/applications/editor.desktop", DesktopEntry("test-edit --new-window %F")},
  });
  desktop.Tree().AddFolder("current");
  const ScopedCurrentFolder current(desktop.Tree().PathOf("current"));

  // Makes the command without starting it, so neither xdg-open nor the editor has to be installed.
  EXPECT_EQ(ShellCommandFor(actionCase.action, actionCase.target),
            WithCurrentFolder(actionCase.expected));
}

// Mirrors the Exec line of editor.desktop in the test above: "%F" gives way to the path, which
// stays one argument even with blanks in it.
ShellLaunch TestEdit(const std::string& path) { return {"test-edit", {"--new-window", path}}; }

// Opening and exploring hand xdg-open a file URL, where "b 100%.txt" turns into "b%20100%25.txt";
// editing hands over the plain path, down to bytes that are not UTF-8. A relative "-x" becomes
// absolute in both, so the program cannot take it for an option. Exploring keeps the closing
// slash.
INSTANTIATE_TEST_SUITE_P(
    EachAction, ShellCommandTest,
    testing::Values(
        ActionCase{"OpenFlat", ShellAction::Default, "/srv/a.txt", XdgOpen("file:///srv/a.txt")},
        ActionCase{"OpenNested", ShellAction::Default, "/srv/sub/deep/b.txt",
                   XdgOpen("file:///srv/sub/deep/b.txt")},
        ActionCase{"OpenSpacesAndPercent", ShellAction::Default, "/srv/data files/b 100%.txt",
                   XdgOpen("file:///srv/data%20files/b%20100%25.txt")},
        ActionCase{"OpenNonUtf8", ShellAction::Default, "/srv/\xFF\xFE.txt",
                   XdgOpen("file:///srv/%FF%FE.txt")},
        ActionCase{"OpenRelative", ShellAction::Default, "-x", XdgOpen("file://$CWD/-x")},
        ActionCase{"EditSpacesAndPercent", ShellAction::Edit, "/srv/data files/b 100%.txt",
                   TestEdit("/srv/data files/b 100%.txt")},
        ActionCase{"EditNonUtf8", ShellAction::Edit, "/srv/\xFF\xFE.txt",
                   TestEdit("/srv/\xFF\xFE.txt")},
        ActionCase{"EditOptionLikeName", ShellAction::Edit, "/srv/-x", TestEdit("/srv/-x")},
        ActionCase{"EditRelative", ShellAction::Edit, "-x", TestEdit("$CWD/-x")},
        ActionCase{"ExploreFolder", ShellAction::Explore, "/srv/data files/",
                   XdgOpen("file:///srv/data%20files/")},
        ActionCase{"ExploreRelative", ShellAction::Explore, "sub dir/",
                   XdgOpen("file://$CWD/sub%20dir/")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The desktop's text editor

struct EditorCase {
  const char* name;
  // Paths within the temporary tree, each with the file's contents. The list and the entry it
  // names may lie in different XDG folders, as the two are looked up separately.
  std::vector<std::pair<std::string, std::string>> files;
  ShellLaunch expected;
  // Added after the defaults of DesktopFolders; most cases leave it empty.
  Environment environment = {};
};

void PrintTo(const EditorCase& editorCase, std::ostream* out) { *out << editorCase.name; }

class TextEditorTest : public testing::TestWithParam<EditorCase> {};

// The cases fix the order of the search: the list named after the desktop ("Test" gives
// test-mimeapps.list) before the shared one, and the user's folders before the system's, for lists
// and entries alike. An entry's id may also stand for a subfolder: vendor-text-editor.desktop is
// found as vendor/text-editor.desktop, where only the first dash turns into a slash.
TEST_P(TextEditorTest, EditStartsTheDefaultApplicationForTextFiles) {
  const EditorCase& editorCase = GetParam();
  // The environment has to be in place before the command is asked for, since the folders are
  // found through it.
  DesktopFolders desktop(editorCase.environment);
  desktop.Tree().AddFiles(editorCase.files);
  // The blank in the name tells the two outcomes apart: an editor gets it as it is, the fallback
  // to xdg-open gets "%20".
  EXPECT_EQ(ShellCommandFor(ShellAction::Edit, "/tmp/a b.txt"), editorCase.expected);
}

// Has to equal the path that the test above asks to edit, as the expected arguments are made from
// it.
const std::string kFile = "/tmp/a b.txt";

// Ids are tried from left to right until one can be started. In MissingOrExeclessEntriesSkipped,
// missing.desktop has no file and no-exec.desktop has an Exec line only in an action's group, so
// editor.desktop is taken. other.desktop could be started but must not be, since it stands under
// added associations and under text/html.
INSTANTIATE_TEST_SUITE_P(
    ThroughMimeAppsLists, TextEditorTest,
    testing::Values(
        EditorCase{"NoneSetOpensWithXdgOpen", {}, XdgOpen("file:///tmp/a%20b.txt")},
        EditorCase{"MissingOrExeclessEntriesSkipped",
                   {{"config/mimeapps.list",
                     "[Added Associations]\ntext/plain=other.desktop;\n"
                     "[Default Applications]\ntext/html=other.desktop\n"
                     "text/plain = missing.desktop;no-exec.desktop;editor.desktop;\n"},
                    {"data/applications/other.desktop", DesktopEntry("other")},
                    {"data/applications/no-exec.desktop",
                     "[Desktop Entry]\nName=Viewer\n[Desktop Action new]\nExec=viewer\n"},
                    {"data/applications/editor.desktop", DesktopEntry("editor --new %f")}},
                   {"editor", {"--new", kFile}}},
        EditorCase{"SystemListAndEntry",
                   {{"config-b/mimeapps.list", DefaultsList("system.desktop")},
                    {"data-b/applications/system.desktop", DesktopEntry("system-edit")}},
                   {"system-edit", {kFile}}},
        EditorCase{"UserListBeforeSystemList",
                   {{"config/mimeapps.list", DefaultsList("user.desktop")},
                    {"config-a/mimeapps.list", DefaultsList("system.desktop")},
                    {"data/applications/user.desktop", DesktopEntry("user-edit")},
                    {"data-a/applications/system.desktop", DesktopEntry("system-edit")}},
                   {"user-edit", {kFile}}},
        EditorCase{"DesktopsOwnListFirst",
                   {{"config/mimeapps.list", DefaultsList("shared.desktop")},
                    {"config/test-mimeapps.list", DefaultsList("desktop.desktop")},
                    {"data/applications/shared.desktop", DesktopEntry("shared-edit")},
                    {"data/applications/desktop.desktop", DesktopEntry("desktop-edit")}},
                   {"desktop-edit", {kFile}}},
        EditorCase{"ListInApplicationsFolder",
                   {{"data/applications/mimeapps.list", DefaultsList("editor.desktop")},
                    {"data-a/applications/editor.desktop", DesktopEntry("editor")}},
                   {"editor", {kFile}}},
        EditorCase{"UserEntryHidesSystemEntry",
                   {{"config/mimeapps.list", DefaultsList("editor.desktop")},
                    {"data/applications/editor.desktop", DesktopEntry("user-edit")},
                    {"data-a/applications/editor.desktop", DesktopEntry("system-edit")}},
                   {"user-edit", {kFile}}},
        EditorCase{
            "DashedIdInSubfolder",
            {{"config/mimeapps.list", DefaultsList("vendor-text-editor.desktop")},
             {"data-a/applications/vendor/text-editor.desktop", DesktopEntry("vendor-edit")}},
            {"vendor-edit", {kFile}}},
        EditorCase{"StringEscapesThenQuoting",
                   {{"config/mimeapps.list", DefaultsList("editor.desktop")},
                    {"data/applications/editor.desktop",
                     DesktopEntry(R"("/opt/my\\\\dir/ed" "--title=a\sb" %f)")}},
                   {"/opt/my\\dir/ed", {"--title=a b", kFile}}},
        EditorCase{"EmptyUserVariablesMeanHomeFolders",
                   {{"home/.config/mimeapps.list", DefaultsList("editor.desktop")},
                    {"home/.local/share/applications/editor.desktop", DesktopEntry("home-edit")}},
                   {"home-edit", {kFile}},
                   {{"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Exec lines

struct SplitCase {
  const char* name;
  std::string line;
  // An unclosed quote gives nullopt, while an empty line is valid and gives no words.
  std::optional<std::vector<std::string>> expected;
};

void PrintTo(const SplitCase& splitCase, std::ostream* out) { *out << splitCase.name; }

class SplitExecLineTest : public testing::TestWithParam<SplitCase> {};

// Only blanks and quotes are dealt with at this step; a field code such as "%F" comes through as
// an ordinary word.
TEST_P(SplitExecLineTest, UndoesDesktopEntryQuoting) {
  EXPECT_EQ(SplitExecLine(GetParam().line), GetParam().expected);
}

using Words = std::vector<std::string>;

// Inside quotes a backslash is dropped only before a double quote, a backtick, a dollar sign or
// another backslash, so "\n" stays two characters. Outside quotes "$", ";" and "*" are plain text,
// because no shell reads the line. An empty pair of quotes still makes a word.
INSTANTIATE_TEST_SUITE_P(
    Table, SplitExecLineTest,
    testing::Values(SplitCase{"Plain", "gedit --new %F", Words{"gedit", "--new", "%F"}},
                    SplitCase{"RunsOfBlanks", "  a \t b  ", Words{"a", "b"}},
                    SplitCase{"QuotedSpaces", R"("/opt/my editor/ed" -x)",
                              Words{"/opt/my editor/ed", "-x"}},
                    SplitCase{"QuotedEscapes", R"(ed "say \"hi\" \`x\` \$HOME \\ \n")",
                              Words{"ed", R"(say "hi" `x` $HOME \ \n)"}},
                    SplitCase{"EmptyQuotedWord", R"(ed "" x)", Words{"ed", "", "x"}},
                    SplitCase{"NoShellMeaning", "ed $HOME;rm *", Words{"ed", "$HOME;rm", "*"}},
                    SplitCase{"Empty", "", Words{}},
                    SplitCase{"UnclosedQuote", R"(ed "open)", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExecCase {
  const char* name;
  std::string exec;
  std::string target;
  // Without a value where the line names no program or cannot be split.
  std::optional<ShellLaunch> expected;
};

void PrintTo(const ExecCase& execCase, std::ostream* out) { *out << execCase.name; }

class DesktopEntryCommandTest : public testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryCommandTest, FieldCodesPlaceTheFile) {
  const ExecCase& execCase = GetParam();
  TempTree tree;
  // Relative targets resolve against the tree's root; the old folder comes back before the tree
  // goes.
  const ScopedCurrentFolder current(tree.Root());
  // A copy, because the parameter is const and "$CWD" has to be filled in.
  std::optional<ShellLaunch> expected = execCase.expected;
  if (expected) expected = WithCurrentFolder(*expected);
  EXPECT_EQ(DesktopEntryCommand(execCase.exec, execCase.target), expected);
}

// A word that is nothing but a dropped code vanishes, while one with other text keeps the rest:
// "%i %c %k" leave no arguments and "-%d" leaves "-". "%%" gives a single percent sign, so "50%%"
// becomes "50%". With no file code in the line the file is added at the end, and a relative target
// becomes absolute there too.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopEntryCommandTest,
    testing::Values(
        ExecCase{"FileCodes", "ed %f", kFile, ShellLaunch{"ed", {kFile}}},
        ExecCase{"FileListCode", "ed --new %F", kFile, ShellLaunch{"ed", {"--new", kFile}}},
        ExecCase{"UrlCode", "kate %u", kFile, ShellLaunch{"kate", {"file:///tmp/a%20b.txt"}}},
        ExecCase{"UrlListCode", "kate -b %U", kFile,
                 ShellLaunch{"kate", {"-b", "file:///tmp/a%20b.txt"}}},
        ExecCase{"CodeInsideWord", "ed --file=%f", kFile, ShellLaunch{"ed", {"--file=" + kFile}}},
        ExecCase{"NoCodeAppendsTheFile", "mousepad", kFile, ShellLaunch{"mousepad", {kFile}}},
        ExecCase{"OtherCodesDropped", R"("/opt/my editor/ed" %i %c %k -%d %f)", kFile,
                 ShellLaunch{"/opt/my editor/ed", {"-", kFile}}},
        ExecCase{"EscapedPercent", "ed --ratio=50%% %f", kFile,
                 ShellLaunch{"ed", {"--ratio=50%", kFile}}},
        ExecCase{"RelativeTargetMadeAbsolute", "ed %f", "-rf.txt",
                 ShellLaunch{"ed", {"$CWD/-rf.txt"}}},
        ExecCase{"RelativeTargetAppendedAbsolute", "ed", "-rf.txt",
                 ShellLaunch{"ed", {"$CWD/-rf.txt"}}},
        ExecCase{"NoProgram", "  ", kFile, std::nullopt},
        ExecCase{"UnclosedQuote", R"("ed %f)", kFile, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- File URLs

struct UrlCase {
  const char* name;
  std::string path;
  // May hold "$CWD" where the path is relative.
  std::string url;
};

void PrintTo(const UrlCase& urlCase, std::ostream* out) { *out << urlCase.name; }

class FileUrlTest : public testing::TestWithParam<UrlCase> {};

// Letters, digits and "-._~" stay, as does the slash, which parts the folders. The rest becomes a
// percent sign and two uppercase hex digits.
TEST_P(FileUrlTest, EncodesEveryByteOutsideTheUnreservedSet) {
  TempTree tree;
  const ScopedCurrentFolder current(tree.Root());
  EXPECT_EQ(FileUrlOf(GetParam().path), WithCurrentFolder(GetParam().url));
}

// Encoding goes by bytes and not by characters: the two characters of the Utf8 case are six bytes
// and give six codes, and bytes that form no valid UTF-8, such as 0xFF, are encoded in the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Table, FileUrlTest,
    testing::Values(UrlCase{"Root", "/", "file:///"},
                    UrlCase{"Unreserved", "/AZaz09-._~/x", "file:///AZaz09-._~/x"},
                    UrlCase{"SpacesAndPercent", "/data files/100%.txt",
                            "file:///data%20files/100%25.txt"},
                    UrlCase{"UrlDelimiters", "/?#[]@!$&'()*+,;=:",
                            "file:///%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%3A"},
                    UrlCase{"Utf8", "/\xE7\x9B\xAE\xE5\xBD\x95", "file:///%E7%9B%AE%E5%BD%95"},
                    UrlCase{"ControlAndHighBytes", "/\x01\x7F\x80\xFF", "file:///%01%7F%80%FF"},
                    UrlCase{"Relative", "sub/x y", "file://$CWD/sub/x%20y"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The dialog and launcher seams

TEST(ShellSeams, InstalledDialogAndLauncherReceiveTheWork) {
  // With no dialog installed the answer is empty, the same as for no choice.
  EXPECT_EQ(BrowseForFolder("Please choose a catalogue"), "");

  std::vector<std::string> titles;
  // nullptr comes back because none was installed before, so a test that installs one has to
  // remove it again. The lambda refers to a local vector, which is another reason to take it out
  // before the test ends.
  EXPECT_EQ(ReplaceFolderDialog([&](const std::string& title) {
              titles.push_back(title);
              return std::string("/chosen");
            }),
            nullptr);
  EXPECT_EQ(BrowseForFolder("Please choose a catalogue"), "/chosen");
  EXPECT_EQ(titles, Words{"Please choose a catalogue"});

  std::vector<ShellLaunch> launches;
  // Takes the place of the real start, so the two calls below only record their launches.
  EXPECT_EQ(ReplaceShellLauncher([&](const ShellLaunch& launch) {
              launches.push_back(launch);
              return true;
            }),
            nullptr);
  ShellRun(ShellAction::Explore, "/srv/data files/");
  OpenWebPageFile("/usr/share/velquist/about page.html");
  // Both calls reach the same launcher with xdg-open and an encoded file URL, in the order they
  // were made.
  EXPECT_EQ(launches,
            (std::vector<ShellLaunch>{XdgOpen("file:///srv/data%20files/"),
                                      XdgOpen("file:///usr/share/velquist/about%20page.html")}));

  // Each hands back the one it replaced, so that it can be put back.
  EXPECT_NE(ReplaceFolderDialog(nullptr), nullptr);
  // Passing nullptr removes the installed function.
  EXPECT_NE(ReplaceShellLauncher(nullptr), nullptr);
  EXPECT_EQ(BrowseForFolder("Please choose a catalogue"), "");
}

// ---- A real start

// Each file the stand-in leaves appears in one step (the record is written aside, then renamed),
// so a partial one is never read.
std::optional<std::string> ContentsOnceWritten(const fs::path& path) {
  // The steady clock keeps the wait at 30 seconds even if the system's time is changed meanwhile.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream file(path, std::ios::binary);
    // An empty file counts as written and gives an empty string, which still differs from nullopt;
    // the ".ended" mark is such a file.
    if (file) return std::string(std::istreambuf_iterator<char>(file), {});
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// The stand-in for xdg-open records beside itself its arguments, what its input is, whether it
// leads a session of its own and whether it got the descriptor $LEAKY_DESCRIPTOR. Then it stays
// until released, so that a start that waited for it to end would show.
constexpr char kRecordingStub[] =
    "#!/bin/sh\n"
    "{\n"
    "  printf '%s\\n' \"$@\"\n"
    "  readlink /proc/self/fd/0\n"
    "  [ \"$(cut -d' ' -f6 /proc/$$/stat)\" = \"$$\" ] && echo own-session\n"
    "  [ -e \"/proc/$$/fd/$LEAKY_DESCRIPTOR\" ] && echo inherited-descriptor\n"
    "} > \"$0.part\"\n"
    "mv \"$0.part\" \"$0.record\"\n"
    "tries=0\n"
    "while [ ! -e \"$0.release\" ] && [ $tries -lt 600 ]; do\n"
    "  sleep 0.05\n"
    "  tries=$((tries + 1))\n"
    "done\n"
    "touch \"$0.ended\"\n";

TEST(ShellRunStart, StartsTheProgramDetachedInItsOwnSession) {
  TempTree tree;
  tree.AddFile("stubs/xdg-open", kRecordingStub);
  // A script without the execute permission could not be started from PATH.
  fs::permissions(tree.PathOf("stubs/xdg-open"), fs::perms::owner_exec, fs::perm_options::add);
  // Not runnable, so the search of PATH must go on past it.
  tree.AddFile("not-runnable/xdg-open", "#!/bin/sh\n");
  // A descriptor without close-on-exec, as a careless library might leave open, far above those
  // the stand-in's shell uses.
  const int plain = open("/dev/null", O_RDONLY);
  ASSERT_GE(plain, 0);
  // F_DUPFD gives the lowest free descriptor from 100 up and leaves its close-on-exec flag clear,
  // so it would pass into a started program unless ShellRun's code prevents that.
  const int leaky = fcntl(plain, F_DUPFD, 100);
  close(plain);
  ASSERT_GE(leaky, 100);
  const ScopedEnvironment environment(
      {{"PATH", tree.Folder() + "not-runnable:" + tree.Folder() + "stubs:" + std::getenv("PATH")},
       {"LEAKY_DESCRIPTOR", std::to_string(leaky)}});
  const std::string target = tree.Folder() + "data files/-x 100%.txt";

  // Our own input is a file for the moment, so that /dev/null shows the program got its own.
  tree.AddFile("input", "");
  // Gives -1 if the test runs without an input, a case the restoring below has to tell apart.
  const int savedInput = dup(STDIN_FILENO);
  const int input = open(tree.PathOf("input").c_str(), O_RDONLY);
  ASSERT_GE(input, 0);
  dup2(input, STDIN_FILENO);
  close(input);

  const bool taken = ShellRun(ShellAction::Default, target);
  // The input is put back before any check, so a failed one cannot leave the later tests with the
  // wrong input.
  if (savedInput >= 0) {
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
  } else {
    // There was no input before, so none is left.
    close(STDIN_FILENO);
  }
  // ShellRun did not wait for the program; the go-between was reaped before it returned, and the
  // program is no child of ours.
  EXPECT_TRUE(taken);
  EXPECT_FALSE(fs::exists(tree.PathOf("stubs/xdg-open.ended")));
  errno = 0;
  // With WNOHANG a running child would give 0 and an ended one its process id. Only -1 with ECHILD
  // shows that no child is left at all.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  const std::optional<std::string> recorded =
      ContentsOnceWritten(tree.PathOf("stubs/xdg-open.record"));
  close(leaky);
  tree.AddFile("stubs/xdg-open.release", "");
  EXPECT_TRUE(ContentsOnceWritten(tree.PathOf("stubs/xdg-open.ended")));
  ASSERT_TRUE(recorded.has_value()) << "the stand-in never ran";
  // The whole record is compared, so a second argument, a missing session or an
  // "inherited-descriptor" line would each make it differ.
  EXPECT_EQ(*recorded, FileUrlOf(target) + "\n/dev/null\nown-session\n");
}

// Only a program that cannot be run here stands in PATH's one folder.
TEST(ShellRunStart, AnswersFalseWhenNoProgramCanBeStarted) {
  TempTree tree;
  tree.AddFile("not-runnable/xdg-open", "#!/bin/sh\n");
  // Replaces PATH as a whole, so an xdg-open installed on the machine cannot be found.
  const ScopedEnvironment environment({{"PATH", tree.Folder() + "not-runnable"}});
  // The file is there but lacks the execute permission, so the failure to start it has to come
  // back to the caller as false.
  EXPECT_FALSE(ShellRun(ShellAction::Default, tree.Folder() + "a.txt"));
  EXPECT_FALSE(ShellRun(ShellAction::Explore, tree.Folder()));
}

}  // namespace
