#pragma once
// KVElementParagraphsMemo: the whole-text paragraph walk as last made, shared by the passes that
// read it in one state of the text.

#include <memory>
#include <tuple>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPTextStamp.h"

class KVElement;
class KVElementParagraphs;
class KVScript;
class KVSPText;

// The scene list and the cues' continued marks each walk every paragraph of the text with its
// element, one after the other when a script opens. The walk is kept with what it was made from:
// the text's stamp (change count, edit generation, length), the script and its elements (each
// element's address, type and paragraph style), so that an edit or a changed element list makes a
// new walk and a stale one is never answered. Owned by the text's side data; main thread only.
class KVElementParagraphsMemo {
public:
    KVElementParagraphsMemo();
    ~KVElementParagraphsMemo();
    KVElementParagraphsMemo(const KVElementParagraphsMemo&) = delete;
    KVElementParagraphsMemo& operator=(const KVElementParagraphsMemo&) = delete;

    // The paragraphs of the text in its present state: the kept walk when it was made from the
    // same state, else a new one, kept. Holding the answer keeps it alive across later edits.
    std::shared_ptr<const KVElementParagraphs> Get(KVSPText& text);
    // The kept walk when it was made from the text's present state; null otherwise (none is made).
    std::shared_ptr<const KVElementParagraphs> GetIfKept(KVSPText& text) const;
    // How many walks were made (for tests that a kept one was answered).
    int GetWalkCount() const { return mWalks; }

private:
    using ElementKey = std::tuple<const KVElement*, KVElementTypeID, KVStyleSheetID>;
    struct Key {
        KVSPTextStamp stamp;
        const KVScript* script = nullptr;
        std::vector<ElementKey> elements;
        bool operator==(const Key&) const = default;
    };

    static Key KeyOf(KVSPText& text);

    Key mKey;
    std::shared_ptr<const KVElementParagraphs> mKept;
    int mWalks = 0;
};
