// RAII owners for GLib and GObject references, errors and signal connections.
#pragma once

#include <glib-object.h>

#include <memory>
#include <utility>

namespace velmora {

// Owns one reference to a GObject; copying takes another reference.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (the result of a *_new function).
  static GObjectPtr adopt(T* object) { return GObjectPtr(object); }
  // Takes a new reference to an object someone else owns.
  static GObjectPtr share(T* object) { return GObjectPtr(object ? static_cast<T*>(g_object_ref(object)) : nullptr); }

  GObjectPtr(const GObjectPtr& other) : object_(other.object_) {
    if (object_) g_object_ref(object_);
  }
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~GObjectPtr() {
    if (object_) g_object_unref(object_);
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  T* object_ = nullptr;
};

template <auto Free>
struct GFreeWith {
  template <typename T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};

using GErrorPtr = std::unique_ptr<GError, GFreeWith<g_error_free>>;
using GCharPtr = std::unique_ptr<char, GFreeWith<g_free>>;
using GVariantPtr = std::unique_ptr<GVariant, GFreeWith<g_variant_unref>>;

// Collects a GError from a C call: `call(..., error.out())`.
class ErrorSlot {
 public:
  GError** out() { return &error_; }
  explicit operator bool() const { return error_ != nullptr; }
  const char* message() const { return error_ ? error_->message : ""; }
  GError* get() const { return error_; }
  ~ErrorSlot() {
    if (error_) g_error_free(error_);
  }

 private:
  GError* error_ = nullptr;
};

// A signal connection that is cut when its owner goes away first.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id) : instance_(instance), id_(id) { watch(); }
  SignalConnection(SignalConnection&& other) noexcept { take(other); }
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      cut();
      take(other);
    }
    return *this;
  }
  ~SignalConnection() { cut(); }

 private:
  void watch() {
    if (instance_) g_object_add_weak_pointer(G_OBJECT(instance_), &instance_);
  }
  void unwatch() {
    if (instance_) g_object_remove_weak_pointer(G_OBJECT(instance_), &instance_);
  }
  void take(SignalConnection& other) {
    other.unwatch();
    instance_ = std::exchange(other.instance_, nullptr);
    id_ = std::exchange(other.id_, 0);
    watch();
  }
  void cut() {
    if (!instance_) return;
    g_signal_handler_disconnect(instance_, id_);
    unwatch();
    instance_ = nullptr;
  }

  gpointer instance_ = nullptr;
  gulong id_ = 0;
};

}  // namespace velmora
