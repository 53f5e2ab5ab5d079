/*
 * Holds back a page's marks on a stack of live scopes, linked through mOuter with Innermost as its
 * top. Keep files each mark by font and the destructor draws the batches; scopes must end in
 * reverse order of creation.
 */
#include "script/Revisions/KVPrintedMarksScope.h"

#include <exception>

#include "Common/Graphics/KVGraphics.h"

namespace {

KVPrintedMarksScope*& Innermost() {
    static KVPrintedMarksScope* scope = nullptr;
    return scope;
}

}  // namespace

KVPrintedMarksScope::KVPrintedMarksScope(KVGraphics& graphics)
    : mGraphics(graphics), mOuter(Innermost()), mExceptions(std::uncaught_exceptions()) {
    Innermost() = this;
}

KVPrintedMarksScope::~KVPrintedMarksScope() {
    Innermost() = mOuter;
    // Compared with the count at construction, so a scope made while an exception is already
    // unwinding (1 then, 1 now) still draws.
    if (std::uncaught_exceptions() > mExceptions) return;
    for (const Kept& kept : mKept) mGraphics.DrawTexts(kept.texts, kept.font);
}

bool KVPrintedMarksScope::Keep(KVGraphics& graphics, const KVString& text, const KVGenericPoint<int>& point,
                               const KVFontSpec& font) {
    KVPrintedMarksScope* scope = Innermost();
    while (scope && &scope->mGraphics != &graphics) scope = scope->mOuter;
    if (!scope) return false;
    Kept* kept = nullptr;
    for (Kept& candidate : scope->mKept)
        if (candidate.font == font) kept = &candidate;
    if (!kept) kept = &scope->mKept.emplace_back(Kept{font, {}});
    kept->texts.push_back({text, point});
    return true;
}
