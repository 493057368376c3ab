// The image buttons as a screen reader finds them through MSAA: push buttons named by their
// captions, whose default action clicks them while they are enabled, and which report being
// unavailable while disabled.

#include <windows.h>
// After windows.h, which they need.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <atomic>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/search_state.h"
#include "platform/shell_services.h"
#include "platform/win32/com_ptr.h"
#include "platform/win32/utf16.h"
#include "tests/support/temp_tree.h"
#include "tests/ui/win32/window_test_fixture.h"
#include "ui/window_ops.h"

namespace {

ComPtr<IAccessible> ObjectOf(HWND window) {
  void* object = nullptr;
  // The interface's identifier from its declaration: MinGW's libuuid holds a wrong one.
  const HRESULT result =
      AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible), &object);
  EXPECT_EQ(result, S_OK);
  return ComPtr<IAccessible>(SUCCEEDED(result) ? static_cast<IAccessible*>(object) : nullptr);
}

VARIANT Self() {
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

struct BstrFreer {
  void operator()(wchar_t* text) const { SysFreeString(text); }
};

// A text property as UTF-8; "(none)" when the object gives none.
template <class Getter>
std::string TextOf(IAccessible& object, Getter getter) {
  BSTR text = nullptr;
  const HRESULT result = (object.*getter)(Self(), &text);
  const std::unique_ptr<wchar_t, BstrFreer> owned(text);
  if (result != S_OK || text == nullptr) return "(none)";
  return FromUtf16(std::wstring_view(text, SysStringLen(text)));
}

LONG RoleOf(IAccessible& object) {
  VARIANT role;
  role.vt = VT_EMPTY;
  EXPECT_EQ(object.get_accRole(Self(), &role), S_OK);
  return role.vt == VT_I4 ? role.lVal : -1;
}

LONG StateOf(IAccessible& object) {
  VARIANT state;
  state.vt = VT_EMPTY;
  EXPECT_EQ(object.get_accState(Self(), &state), S_OK);
  return state.vt == VT_I4 ? state.lVal : 0;
}

// What a click on each image button does while idle, each seen on its own.
struct Effects {
  int folderDialogs = 0;
  int32_t rowsListed = 0;
  bool stopRequested = false;
  bool operator==(const Effects&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Effects& effects) {
  return out << "{folder dialogs " << effects.folderDialogs << ", rows " << effects.rowsListed
             << ", stop requested " << effects.stopRequested << "}";
}

// An open window whose folder holds one matching file, with "needle" in the search box: Start
// lists one row, Stop requests a stop, and the folder dialog is counted and cancelled.
class ClickableWindow {
 public:
  ClickableWindow() {
    tree_.AddFile("a.txt", "a needle");
    ChooseFolder(WithoutSeparator(tree_));
    SetEditText(ControlId::文本查找框, "needle");
    ReplaceFolderDialog([this](const std::string&) {
      ++dialogs_;
      return std::string();
    });
  }

  Effects Seen() const { return Effects{dialogs_, CountResults(), searchState.stopRequested != 0}; }

 private:
  TempTree tree_;
  OpenWindow window_;
  int dialogs_ = 0;
};

struct ButtonCase {
  const char* name;
  ControlId id;
  const char* caption;
  Effects clicked;
};

void PrintTo(const ButtonCase& button, std::ostream* out) { *out << button.name; }

const ButtonCase kButtons[] = {
    {"ChooseFolder", ControlId::图形按钮选择, "选择文件夹", {1, 0, false}},
    {"Start", ControlId::图形按钮开始, "开始", {0, 1, false}},
    {"Stop", ControlId::图形按钮停止, "停止", {0, 0, true}},
};

class ImageButtonAccessibilityTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(ImageButtonAccessibilityTest, IsAPushButtonNamedByItsCaption) {
  const ClientApartment apartment;
  const OpenWindow window;
  const HWND button = Control(GetParam().id);
  const ComPtr<IAccessible> object = ObjectOf(button);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(RoleOf(*object), ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(TextOf(*object, &IAccessible::get_accName), GetParam().caption);
  EXPECT_EQ(TextOf(*object, &IAccessible::get_accDefaultAction), "Press");

  // Enabled: it can take the focus, and says when it has it.
  EXPECT_EQ(StateOf(*object) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE |
                                STATE_SYSTEM_FOCUSED | STATE_SYSTEM_INVISIBLE),
            STATE_SYSTEM_FOCUSABLE);
  SetFocus(button);
  EXPECT_EQ(StateOf(*object) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED),
            STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);

  // Where it stands comes from the system's own object for the window.
  RECT onScreen;
  GetWindowRect(button, &onScreen);
  LONG left = 0, top = 0, width = 0, height = 0;
  EXPECT_EQ(object->accLocation(&left, &top, &width, &height, Self()), S_OK);
  EXPECT_EQ(left, onScreen.left);
  EXPECT_EQ(top, onScreen.top);
  EXPECT_EQ(width, onScreen.right - onScreen.left);
  EXPECT_EQ(height, onScreen.bottom - onScreen.top);
}

TEST_P(ImageButtonAccessibilityTest, DefaultActionClicksIt) {
  const ClientApartment apartment;
  const ClickableWindow window;
  const ComPtr<IAccessible> object = ObjectOf(Control(GetParam().id));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK);
  // The click arrives with the window's next messages, not inside the client's call.
  EXPECT_EQ(window.Seen(), Effects());
  HandleQueuedMessages();
  EXPECT_EQ(window.Seen(), GetParam().clicked);
}

TEST_P(ImageButtonAccessibilityTest, DisabledIsUnavailableAndDoesNotClick) {
  const ClientApartment apartment;
  const ClickableWindow window;
  const HWND button = Control(GetParam().id);
  const ComPtr<IAccessible> object = ObjectOf(button);
  ASSERT_NE(object, nullptr);
  EnableWindow(button, FALSE);
  EXPECT_EQ(StateOf(*object) & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_FOCUSABLE),
            STATE_SYSTEM_UNAVAILABLE);
  EXPECT_TRUE(FAILED(object->accDoDefaultAction(Self())));
  HandleQueuedMessages();
  EXPECT_EQ(window.Seen(), Effects());

  // Nor does an action asked for while it was enabled, once it is disabled before the click.
  EnableWindow(button, TRUE);
  EXPECT_EQ(object->accDoDefaultAction(Self()), S_OK);
  EnableWindow(button, FALSE);
  HandleQueuedMessages();
  EXPECT_EQ(window.Seen(), Effects());
}

TEST_P(ImageButtonAccessibilityTest, TheClientHoldsTheOnlyReference) {
  const ClientApartment apartment;
  const OpenWindow window;
  ComPtr<IAccessible> object = ObjectOf(Control(GetParam().id));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object.release()->Release(), 0u);
}

// A screen reader asks from another process, so from another thread than the window's, which
// runs no COM apartment of its own.
TEST(ImageButtonAccessibility, AnswersAClientOnAnotherThread) {
  const OpenWindow window;
  const HWND button = Control(ControlId::图形按钮开始);
  std::atomic<bool> done = false;
  LONG role = -1;
  std::string name;
  std::thread client([&] {
    const ClientApartment apartment(COINIT_MULTITHREADED);
    if (const ComPtr<IAccessible> object = ObjectOf(button)) {
      role = RoleOf(*object);
      name = TextOf(*object, &IAccessible::get_accName);
    }
    done = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return done.load(); }));
  client.join();
  EXPECT_EQ(role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(name, "开始");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImageButtonAccessibilityTest, testing::ValuesIn(kButtons),
                         [](const testing::TestParamInfo<ButtonCase>& info) {
                           return info.param.name;
                         });

}  // namespace
