#pragma once

#include <unknwn.h>

#include <memory>

// A COM interface pointer that releases its one reference when it goes.
struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using ComPtr = std::unique_ptr<Interface, ComReleaser>;
