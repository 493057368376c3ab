#pragma once

#include <unknwn.h>

#include <atomic>
#include <memory>

// The reference counting of a COM object that answers one interface besides IUnknown; it deletes
// itself with its last reference. Made with `new` and handed out with its first reference.
template <class Interface>
class ComObject : public Interface {
 public:
  virtual ~ComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id != __uuidof(IUnknown) && id != __uuidof(Interface)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      const std::unique_ptr<ComObject> last(this);
    }
    return left;
  }

 private:
  std::atomic<ULONG> references_ = 1;
};
