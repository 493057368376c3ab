/*
 * Puts descriptions from a caller's function in front of those the list view's standard accessible
 * object gives. AnswerResultListObjectRequest passes on a factory that wraps the standard object,
 * taking over its pointer, in a ResultListAccessible. That object calls the describer anew for
 * each description request, so a tip read later is found without rebuilding it.
 */
#include "ui/win32/result_list_accessible.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/win32/utf16.h"
#include "ui/win32/standard_accessible.h"

namespace {

class ResultListAccessible final : public StandardAccessible {
 public:
  ResultListAccessible(HWND list, ResultListDescriber describe, ComPtr<IAccessible> standard)
      : StandardAccessible(std::move(standard)), list_(list), describe_(describe) {}

  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    const std::string own = DescriptionOf(child);
    // An empty text, which a child that is negative or not VT_I4 also gets, leaves both the
    // description and the result code to the standard object.
    if (own.empty()) return Standard().get_accDescription(child, description);
    if (description == nullptr) return E_POINTER;
    return Text(ToUtf16(own), description);
  }

 private:
  std::string DescriptionOf(const VARIANT& child) const {
    if (child.vt != VT_I4 || child.lVal < 0) return std::string();
    return describe_(list_, child.lVal);
  }

  HWND list_;
  ResultListDescriber describe_;
};

}  // namespace

std::optional<LRESULT> AnswerResultListObjectRequest(HWND list, ResultListDescriber describe,
                                                     WPARAM flags, LPARAM objectId) {
  return AnswerClientObjectRequest(
      list, flags, objectId,
      [describe](HWND window, ComPtr<IAccessible> standard) -> std::unique_ptr<StandardAccessible> {
        return std::make_unique<ResultListAccessible>(window, describe, std::move(standard));
      });
}
