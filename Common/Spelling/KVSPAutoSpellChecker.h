#pragma once
// KVSPAutoSpellChecker: the background spell checker of the screenplay text.

#include <functional>
#include <memory>

#include "Common/Spelling/KVAutoSpellChecker.h"

// Behaves as KVAutoSpellChecker; the screenplay text is reached through GetText. While the
// script's permission answers false (a collaboration session shares the script) it checks
// nothing and its marks stay as they are.
class KVSPAutoSpellChecker : public KVAutoSpellChecker {
public:
    using Permission = std::function<bool()>;

    KVSPAutoSpellChecker(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine);

    // Asked at every pass; none: always allowed.
    void SetPermission(Permission permission) { mPermission = std::move(permission); }
    bool IsEnabled() const override;

    // The screenplay text being checked.
    KVTextInterface& GetText() const;

private:
    Permission mPermission;
};
