#pragma once
// The procedure that does nothing and answers zero, for any procedure pointer type: the default
// of every procedure slot whose owner gives no behaviour of its own.

#include <type_traits>

namespace TextEngine::detail {

template <class Proc>
struct NoOp;

template <class Result, class... Args>
struct NoOp<Result (*)(Args...)> {
    static Result Call(Args...) {
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
};

// Stands for the no-op of whatever slot it is assigned to, so that a table of defaults can name
// it without spelling the slot's type.
struct NoOpProc {
    template <class Proc>
    constexpr operator Proc() const {
        return &NoOp<Proc>::Call;
    }
};

inline constexpr NoOpProc kNoOp{};

}  // namespace TextEngine::detail
