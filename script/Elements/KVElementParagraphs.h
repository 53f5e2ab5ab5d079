#pragma once
// KVElementParagraphs: every paragraph of a screenplay text with its element, read in one walk.

#include <cstdint>
#include <memory>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "script/Elements/KVElementTypeID.h"

class KVElement;
class KVSPText;

namespace TextEngine {
struct ParagraphExtent;
}

// For passes over the whole script (the cues' continued marks, the scene list), which would
// otherwise find each paragraph's range and element from scratch. The ranges are those
// GetParagraphRange gives, the elements those GetElementAt gives at each paragraph's start. The
// text and its script's elements must not change while the object is used.
class KVElementParagraphs {
public:
    struct Paragraph {
        // The whole paragraph with its break.
        KVGenericRange<int> range;
        // Null where the text has no script or no element has the paragraph's style.
        const KVElement* element = nullptr;
        // The element's type; kInvalid without an element.
        KVElementTypeID type = KVElementTypes::kInvalid;
        // The paragraph style id of the paragraph record in force at its start, as the engine's
        // paragraph ranges give it (0 without records).
        std::int64_t paragraphStyleId = 0;
    };

    explicit KVElementParagraphs(KVSPText& text);
    // Only the paragraphs from the one holding `from` to the one holding `to`, each as the walk
    // over the whole text gives it.
    KVElementParagraphs(KVSPText& text, int from, int to);
    // The walk of the text in its present state, shared by every pass that asks before the text
    // or its elements change (KVElementParagraphsMemo); holding it keeps it alive after a change.
    static std::shared_ptr<const KVElementParagraphs> Of(KVSPText& text);
    // The shared walk when one was made in the text's present state; null otherwise.
    static std::shared_ptr<const KVElementParagraphs> IfKept(KVSPText& text);
    // The starts of the paragraphs of one element type, as GetParagraphs lists them: the shared
    // walk's when one is kept, else read from the paragraph runs of the type's styles alone (the
    // text elsewhere is not walked, and no walk is kept).
    static std::vector<int> StartsOfType(KVSPText& text, KVElementTypeID type);
    // The same read from the paragraph runs whether or not a walk is kept.
    static std::vector<int> StartsOfTypeFromRuns(KVSPText& text, KVElementTypeID type);
    KVElementParagraphs(const KVElementParagraphs&) = delete;
    KVElementParagraphs& operator=(const KVElementParagraphs&) = delete;

    // In text order; the empty paragraph after a final break is the last.
    const std::vector<Paragraph>& GetParagraphs() const { return mParagraphs; }
    // The index of the paragraph holding the offset (the last starting at or before it); -1
    // before the first.
    int IndexAt(int offset) const;
    // The start of the Scene Heading at or before the paragraph at the index, walking back no
    // further than the paragraph `floor` (an index, -1 for none), whose heading `floorHeading`
    // is the answer there; -1 when no heading comes before.
    int HeadingAtOrBefore(int index, int floor, int floorHeading) const;

private:
    KVElementParagraphs(KVSPText& text, const std::vector<TextEngine::ParagraphExtent>& extents);

    std::vector<Paragraph> mParagraphs;
};
