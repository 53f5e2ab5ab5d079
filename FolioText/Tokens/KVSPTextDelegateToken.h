#pragma once
// KVSPTextDelegateToken: a delegate token with a fixed argument list.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "FolioText/Tokens/KVSPTextDelegateTokenBase.h"
#include "FolioText/Tokens/KVTokenParam.h"

// True when `Given` may be handed for an argument declared as A: an argument held by reference
// needs an lvalue of its own type (or a derived one), so that the token never refers to a
// temporary or to a converted copy; an argument held by value takes anything it converts from.
template <class A, class Given>
constexpr bool KVBindsToCallerObject() {
    using Declared = std::remove_cvref_t<A>;
    using Handed = std::remove_cvref_t<Given>;
    return std::is_lvalue_reference_v<Given> && std::is_convertible_v<Given, A> &&
           (std::is_same_v<Declared, Handed> || std::is_base_of_v<Declared, Handed>);
}

template <class A, class Given>
constexpr bool KVIsTokenArgument() {
    if constexpr (std::is_lvalue_reference_v<A>)
        return KVBindsToCallerObject<A, Given>();
    else
        return std::is_constructible_v<std::remove_cvref_t<A>, Given>;
}

template <class A, class Given>
concept KVTokenArgumentFor = KVIsTokenArgument<A, Given>();

// One instantiation per argument list. Each argument becomes one holder, appended in the order
// of Args: that order is the command's wire form and must never change. Arguments declared as
// references are held by reference (the token lives only for the call that built it); values
// and rvalue references are held as copies.
template <class... Args>
class KVSPTextDelegateToken final : public KVSPTextDelegateTokenBase {
public:
    template <class... Given>
    requires(sizeof...(Given) == sizeof...(Args) && (KVTokenArgumentFor<Args, Given> && ...))
        KVSPTextDelegateToken(KVCommandTarget* text, const std::string& name, Grouping grouping,
                              Given&&... given)
        : KVSPTextDelegateTokenBase(text, name, grouping) {
        (AddArgument(std::make_unique<KVTokenParamFor<Args>>(Pass<Args>(std::forward<Given>(given)))), ...);
    }

private:
    // A reference argument is passed on as the caller's object; a value is made here.
    template <class A, class Given>
    static decltype(auto) Pass(Given&& given) {
        if constexpr (std::is_lvalue_reference_v<A>)
            return static_cast<A>(given);
        else
            return std::remove_cvref_t<A>(std::forward<Given>(given));
    }
};
