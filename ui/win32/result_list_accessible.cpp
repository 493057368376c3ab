#include "ui/win32/result_list_accessible.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/win32/utf16.h"
#include "ui/win32/main_window.h"
#include "ui/win32/standard_accessible.h"

namespace {

class ResultListAccessible final : public StandardAccessible {
 public:
  ResultListAccessible(HWND list, ComPtr<IAccessible> standard)
      : StandardAccessible(std::move(standard)), list_(list) {}

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const std::string own = DescriptionOf(child);
    if (own.empty()) return Standard().get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    return Text(ToUtf16(own), description);
  }

 private:
  // The tip read for the row `child` names, or the list's own description; empty for a row not
  // read yet, or a list whose window is gone.
  std::string DescriptionOf(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 0 || mainWindow == nullptr ||
        mainWindow->超级列表框_结果列表 != list_)
      return std::string();
    if (child.lVal == CHILDID_SELF) return mainWindow->results.Description();
    return mainWindow->results.Tip(static_cast<int32_t>(child.lVal - 1));
  }

  HWND list_;
};

std::unique_ptr<StandardAccessible> MakeResultListAccessible(HWND list,
                                                             ComPtr<IAccessible> standard) {
  return std::make_unique<ResultListAccessible>(list, std::move(standard));
}

}  // namespace

std::optional<LRESULT> AnswerResultListObjectRequest(HWND list, WPARAM flags, LPARAM objectId) {
  return AnswerClientObjectRequest(list, flags, objectId, MakeResultListAccessible);
}
