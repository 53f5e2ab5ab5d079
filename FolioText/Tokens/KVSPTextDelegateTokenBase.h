#pragma once
// KVSPTextDelegateTokenBase: a token that asks its text's command delegate whether it may run.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "FolioText/Tokens/KVBaseToken.h"
#include "FolioText/Tokens/KVTokenParamBase.h"

class KVCommandTarget;

// The part of every delegate token that does not depend on its argument list: the owning text,
// whether the delegate accepted the token, and the arguments in the command's order. An issuer
// builds the token, asks ShouldPerform, performs the plain operation when it answers true, and
// lets the token go when the operation is over. Destruction runs the completion handler while
// the arguments are still alive, frees them first to last, and then tells a delegate that
// accepted the token that it completed; nothing escapes the destructor.
class KVSPTextDelegateTokenBase : public KVBaseToken {
public:
    // The text (not owned, may be null: then every command runs) must outlive the token.
    KVSPTextDelegateTokenBase(KVCommandTarget* text, const std::string& name, Grouping grouping);
    ~KVSPTextDelegateTokenBase() override;

    // True without asking when the text has no command delegate or the delegate has accepted
    // the token already; otherwise the token is offered and the delegate's answer decides.
    virtual bool ShouldPerform();
    // Offers the token to the text's delegate unless it was accepted before; a refused token
    // may be offered again.
    virtual void OfferToDelegate();
    // Tells the text's delegate that an accepted token completed.
    virtual void Complete();

    bool IsDelegated() const { return mDelegated; }
    KVCommandTarget* GetText() const { return mText; }

    // The name, then each argument in order; no count and no type tags.
    void Write(KVOStream& stream) override;

    std::size_t GetArgumentCount() const { return mArguments.size(); }
    // The argument at `index` (in the command's order); null past the last.
    const KVTokenParamBase* GetArgument(std::size_t index) const;

protected:
    // Appends the next argument; the constructors of the instantiations call it in order.
    void AddArgument(std::unique_ptr<KVTokenParamBase> argument);

private:
    void ReleaseArguments() noexcept;
    void CompleteQuietly() noexcept;

    bool mDelegated = false;
    KVCommandTarget* mText = nullptr;
    std::vector<std::unique_ptr<KVTokenParamBase>> mArguments;
};
