/*
 * Splits a cue into name, extension and marker as byte offsets into the quote-straightened text.
 * The constructor runs Parse once, and the queries afterwards only read the four offsets it
 * leaves. Parse tries the lists first, then falls back to looking for a bracket. ParseName and
 * ParseExtension use neither lists nor offsets and cut raw text at its brackets.
 */
#include "aids/smarttype/KVCharacterElement.h"

#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSmartTypeLists.h"

KVCharacterElement::KVCharacterElement(const std::string& text, KVSmartTypeLists& lists)
    : KVTextElement(KVElementTextUtils::StraightenQuotes(text)) {
    Parse(lists);
}

void KVCharacterElement::Parse(KVSmartTypeLists& lists) {
    const int n = GetLength();
    const std::string upper = KVElementTextUtils::ToUpper(mText);
    const std::string& marker = lists.GetDialogueTopMarker();
    using Case = KVSmartTypeLists::Case;
    // The first match wins, so text lying inside a known name stays a name even if an extension
    // contains it too.
    if (lists.AnyEntryContains(KVSmartTypeListNumber::kCharacters, upper, Case::kIgnored)) {
        mExtensionStart = mExtensionEnd = mMarkerStart = mMarkerEnd = n;
    } else if (lists.AnyEntryContains(KVSmartTypeListNumber::kExtensions, mText, Case::kExact)) {
        // mExtensionStart stays 0, which leaves the name empty: the whole text is extension.
        mExtensionEnd = mMarkerStart = mMarkerEnd = n;
    } else if (mText == marker) {
        mExtensionStart = mExtensionEnd = mMarkerEnd = n;
    } else {
        mMarkerStart = mMarkerEnd = n;
        if (!marker.empty()) {
            const std::size_t at = mText.find(marker);
            if (at != std::string::npos) mMarkerStart = static_cast<int>(at);
        }
        // Without a known extension this empty range at the marker stands, so the name runs up to
        // the marker.
        mExtensionStart = mExtensionEnd = mMarkerStart;
        for (const std::string& extension : lists.GetIndexedNames(KVSmartTypeListNumber::kExtensions)) {
            if (extension.empty() || extension == marker) continue;
            const std::size_t at = mText.find(extension);
            if (at == std::string::npos) continue;
            mExtensionStart = static_cast<int>(at);
            mExtensionEnd = static_cast<int>(at + extension.size());
            break;
        }
    }

    if (mExtensionEnd > mExtensionStart) return;
    // An extension not in the list: from the first "(" outside the marker up to the marker.
    for (int i = 0; i < n; ++i) {
        // mMarkerEnd is the text's length in every branch, so this passes over each bracket from
        // the marker on. With the marker (CONT'D), "ANNA (O.S.) (CONT'D)" has its marker at 12 and
        // an unlisted extension starting at 5.
        if (mText[static_cast<std::size_t>(i)] != '(' || (i >= mMarkerStart && i <= mMarkerEnd)) continue;
        mExtensionStart = i;
        mExtensionEnd = BackOverSpaces(mMarkerStart, i);
        break;
    }
}

bool KVCharacterElement::CanComplete(int offset) const {
    // The range test comes first: it guarantees mExtensionEnd is at least 1 before the byte in
    // front of it is read. A closed extension has nothing left to complete.
    if (mExtensionStart < mExtensionEnd && mText[static_cast<std::size_t>(mExtensionEnd - 1)] == ')')
        return false;
    return offset == mExtensionEnd;
}

KVSmartTypePart KVCharacterElement::GetPartAt(int offset) const {
    // A caret right before the extension still belongs to the name.
    return offset > mExtensionStart ? KVSmartTypePart::kCharacterExtension : KVSmartTypePart::kCharacterName;
}

int KVCharacterElement::GetPartEnd(int offset, bool keepTrailingSpaces) const {
    int end = GetLength();
    if (offset <= mExtensionStart)
        end = mExtensionStart;
    else if (offset <= mMarkerStart)
        end = mMarkerStart;
    return keepTrailingSpaces ? end : BackOverSpaces(end);
}

KVSmartTypePart KVCharacterElement::GetNextListPart(int) const {
    return KVSmartTypePart::kCharacterExtension;
}

std::string KVCharacterElement::GetName() const {
    return KVElementTextUtils::ToUpper(KVElementTextUtils::Trim(Span(0, mExtensionStart)));
}

std::string KVCharacterElement::GetExtension() const {
    return KVElementTextUtils::ToUpper(KVElementTextUtils::TrimRight(Span(mExtensionStart, mExtensionEnd)));
}

std::string KVCharacterElement::ParseName(const std::string& text, bool trim) {
    // Without a bracket, find gives npos and substr keeps the whole text.
    const std::string before = text.substr(0, text.find('('));
    return trim ? KVElementTextUtils::Trim(before) : KVElementTextUtils::TrimLeft(before);
}

std::string KVCharacterElement::ParseExtension(const std::string& text, bool trim) {
    // ParseName cuts at the first bracket but this at the last: "ANNA (O.S.) (CONT'D)" gives
    // "(CONT'D)".
    const std::size_t open = text.rfind('(');
    if (open == std::string::npos) return {};
    const std::string from = text.substr(open);
    return trim ? KVElementTextUtils::Trim(from) : KVElementTextUtils::TrimLeft(from);
}
