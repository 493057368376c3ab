#include "ui/win32/format_data_object.h"

// After windows.h, which it needs.
#include <shlobj.h>

#include <utility>

#include "ui/win32/com_object.h"

namespace {

class FormatDataObject final : public ComObject<IDataObject> {
 public:
  explicit FormatDataObject(std::vector<RowFormat> formats) : formats_(std::move(formats)) {}

  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* wanted, STGMEDIUM* medium) override {
    if (medium == nullptr) return E_POINTER;
    const RowFormat* format = Find(wanted);
    if (format == nullptr) return DV_E_FORMATETC;
    // The receiver frees what it gets.
    const HGLOBAL memory = format->memory.get();
    const void* bytes = GlobalLock(memory);
    if (bytes == nullptr) return E_OUTOFMEMORY;
    GlobalMemory copy = GlobalMemoryWith(bytes, GlobalSize(memory));
    GlobalUnlock(memory);
    if (copy == nullptr) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy.release();
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* wanted) override {
    return Find(wanted) != nullptr ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override {
    if (in == nullptr || out == nullptr) return E_POINTER;
    *out = *in;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** list) override {
    if (list == nullptr) return E_POINTER;
    *list = nullptr;
    if (direction != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> offered;
    for (const RowFormat& format : formats_)
      offered.push_back({format.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), list);
  }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }

 private:
  const RowFormat* Find(const FORMATETC* wanted) const {
    if (wanted == nullptr || wanted->dwAspect != DVASPECT_CONTENT ||
        (wanted->tymed & TYMED_HGLOBAL) == 0)
      return nullptr;
    for (const RowFormat& format : formats_)
      if (format.format == wanted->cfFormat) return &format;
    return nullptr;
  }

  const std::vector<RowFormat> formats_;
};

}  // namespace

ComPtr<IDataObject> MakeFormatDataObject(std::vector<RowFormat> formats) {
  return ComPtr<IDataObject>(new FormatDataObject(std::move(formats)));
}
