/*
 * Keeps one paragraph walk together with a key describing the state it was made from, and answers
 * it again while a freshly built key compares equal. Both getters build that key on each call
 * where a walk is kept, which goes through the script's elements but not the paragraphs.
 */
#include "script/Elements/KVElementParagraphsMemo.h"

#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KVElementParagraphsMemo::KVElementParagraphsMemo() = default;

KVElementParagraphsMemo::~KVElementParagraphsMemo() = default;

KVElementParagraphsMemo::Key KVElementParagraphsMemo::KeyOf(KVSPText& text) {
    Key key{KVSPTextStamp::Of(text), text.GetScript(), {}};
    // Without a script the element part stays empty, and the stamp and the null script alone
    // decide equality.
    if (!key.script) return key;
    const std::vector<KVElement>& elements = key.script->GetElements().GetElements();
    key.elements.reserve(elements.size());
    for (const KVElement& element : elements)
        key.elements.emplace_back(&element, element.GetTypeID(),
                                  element.GetParagraphSpec().GetStyleSheetID());
    return key;
}

std::shared_ptr<const KVElementParagraphs> KVElementParagraphsMemo::GetIfKept(KVSPText& text) const {
    return mKept && KeyOf(text) == mKey ? mKept : nullptr;
}

std::shared_ptr<const KVElementParagraphs> KVElementParagraphsMemo::Get(KVSPText& text) {
    Key key = KeyOf(text);
    if (mKept && key == mKey) return mKept;
    mKept = std::make_shared<const KVElementParagraphs>(text);
    // Stored after the walk has been built, so if building throws, the old walk and its key still
    // belong together.
    mKey = std::move(key);
    ++mWalks;
    return mKept;
}
