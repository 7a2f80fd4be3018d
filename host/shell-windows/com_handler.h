// WebView2's completion and event handlers as lambdas.
#pragma once

#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>

namespace velmora::windows {

// One COM handler interface (`Invoke` with `Args`) around a function. Each handler implements that interface
// alone, and WebView2 asks for nothing else of it, so any interface asked for is answered with this object.
template <class Interface, class... Args>
class ComHandler final : public Interface {
 public:
  explicit ComHandler(std::function<HRESULT(Args...)> invoke) : invoke_(std::move(invoke)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    if (!out) return E_POINTER;
    *out = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return invoke_(args...); }

 private:
  std::function<HRESULT(Args...)> invoke_;
  std::atomic<ULONG> references_{1};
};

// A new handler, held by the pointer answered; WebView2 takes its own reference to what it keeps.
template <class Interface, class... Args, class Function>
Microsoft::WRL::ComPtr<Interface> handler(Function&& invoke) {
  Microsoft::WRL::ComPtr<Interface> held;
  held.Attach(new ComHandler<Interface, Args...>(std::forward<Function>(invoke)));
  return held;
}

}  // namespace velmora::windows
