#pragma once
// A COM interface pointer owned by the object holding it: released once, on destruction
// or when replaced.

#include <unknwn.h>

namespace heliopos::measure::win32 {

template <typename T>
class TComPointer {
public:
  TComPointer() = default;
  ~TComPointer() { Reset(); }
  TComPointer(const TComPointer& other) : pointer_(other.pointer_) {
    if (pointer_) pointer_->AddRef();
  }
  TComPointer& operator=(const TComPointer& other) {
    if (other.pointer_) other.pointer_->AddRef();
    Reset(other.pointer_);
    return *this;
  }
  T* Get() const { return pointer_; }
  T* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For a function that hands out a new reference: the old one is released first.
  T** Receive() {
    Reset();
    return &pointer_;
  }
  // Takes over a reference the caller owns.
  void Reset(T* pointer = nullptr) {
    if (pointer_) pointer_->Release();
    pointer_ = pointer;
  }

private:
  T* pointer_ = nullptr;
};

}  // namespace heliopos::measure::win32
