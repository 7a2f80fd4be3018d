// Result and Status: a value or an error, returned rather than thrown.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velmora {

// An error reported by the operating system, kept as its code until it is shown: an errno value on Linux,
// a Windows error code on Windows.
struct OsError {
  int code = 0;
};

// Wraps an error so that a Result can be built from it even when the value type could be built from it too.
template <class E>
struct Failure {
  E error;
};

template <class E>
Failure<std::decay_t<E>> fail(E&& error) {
  return {std::forward<E>(error)};
}

// Either a value or an error: how every fallible function of the host answers.
template <class T, class E = OsError>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  template <class F>
  Result(Failure<F> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  const E& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, E> state_;
};

// The value of a Result that only says "done".
struct Done {};

template <class E = OsError>
using Status = Result<Done, E>;

inline constexpr Done done{};

}  // namespace velmora
