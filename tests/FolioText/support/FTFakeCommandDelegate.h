#pragma once
// A command delegate and a text for the token tests, header only so that every test program
// can use them: the delegate answers from a script of decisions and records what it was told.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FolioText/Tokens/KVBaseToken.h"
#include "FolioText/Tokens/KVCommandTarget.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"

namespace FolioTesting {

class FTFakeCommandDelegate : public KVSPTextCommandDelegate {
public:
    enum class Decision { kAllow, kRefuse };

    // Decides every request with `decision` until told otherwise.
    void DecideAll(Decision decision) { mDecision = decision; }
    // Runs while deciding (after the decision is recorded), on the current token.
    void OnDecide(std::function<void(KVBaseToken&)> action) { mOnDecide = std::move(action); }

    bool AllowTokenRequest(KVCommandTarget&) override {
        const bool allow = mDecision == Decision::kAllow;
        events.push_back((allow ? "allow " : "refuse ") + GetCurrentToken()->GetName());
        if (mOnDecide) mOnDecide(*GetCurrentToken());
        return allow;
    }
    void TokenCompleted(KVCommandTarget& text, KVBaseToken* token) override {
        events.push_back("completed " + (token ? token->GetName() : std::string("(none)")));
        KVSPTextCommandDelegate::TokenCompleted(text, token);
    }

    // "allow <name>", "refuse <name>" (the current token's name) and "completed <name>".
    std::vector<std::string> events;

private:
    Decision mDecision = Decision::kAllow;
    std::function<void(KVBaseToken&)> mOnDecide;
};

// A text that hands out the delegate it is given.
class FTFakeCommandTarget : public KVCommandTarget {
public:
    explicit FTFakeCommandTarget(KVSPTextCommandDelegate* delegate = nullptr) : mDelegate(delegate) {}
    KVSPTextCommandDelegate* GetCommandDelegate() const override { return mDelegate; }
    void SetCommandDelegate(KVSPTextCommandDelegate* delegate) { mDelegate = delegate; }

private:
    KVSPTextCommandDelegate* mDelegate;
};

}  // namespace FolioTesting
