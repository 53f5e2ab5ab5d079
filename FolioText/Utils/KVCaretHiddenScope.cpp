/*
 * Records whether the caret was shown and whether this scope set the suppression bit itself, so
 * that scopes on one document can nest.
 */
#include "FolioText/Utils/KVCaretHiddenScope.h"

#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"

namespace KVFolioUtils {
namespace {

constexpr std::int64_t kCaretShowVerb = 3;
constexpr std::int64_t kCaretHideVerb = 4;

}  // namespace

CaretHiddenScope::CaretHiddenScope(TextEngine::MemoryRef document)
    : mDocument(document),
      mRestoreVerb(TextEngine::IsCaretShown(document) ? kCaretShowVerb : kCaretHideVerb) {
    TextEngine::DrawCaret(mDocument, kCaretHideVerb);
    const std::int64_t attributes2 = TextEngine::GetAttributes2(mDocument);
    // The bit may belong to an outer scope; mSetSuppression stays false so that this one does not
    // clear it early.
    if (attributes2 & kCaretSuppressed) return;
    TextEngine::SetAttributes2(mDocument, attributes2 | kCaretSuppressed);
    mSetSuppression = true;
}

CaretHiddenScope::~CaretHiddenScope() {
    // Read again so that other attribute bits changed during the scope survive.
    if (mSetSuppression)
        TextEngine::SetAttributes2(mDocument, TextEngine::GetAttributes2(mDocument) & ~kCaretSuppressed);
    TextEngine::DrawCaret(mDocument, mRestoreVerb);
}

}  // namespace KVFolioUtils
