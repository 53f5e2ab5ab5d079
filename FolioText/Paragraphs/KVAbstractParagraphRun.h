#pragma once
// KVAbstractParagraphRun: the base of the data a text keeps for one paragraph.

#include "Common/Text/KVGenericRange.h"

class KVUserDataCollection;

// One paragraph's data record, kept by a paragraph data manager in step with the text. This base
// holds what the managers of the text objects rely on, the paragraph's range in UTF-16 offsets
// (unresolved, {INT_MAX, 0}, until set); the screenplay and rich-text runs add their own data.
class KVAbstractParagraphRun {
public:
    KVAbstractParagraphRun() = default;
    KVAbstractParagraphRun(const KVAbstractParagraphRun&) = default;
    KVAbstractParagraphRun& operator=(const KVAbstractParagraphRun&) = default;
    virtual ~KVAbstractParagraphRun() = default;

    const KVGenericRange<int>& GetRange() const { return mRange; }
    void SetRange(const KVGenericRange<int>& range) { mRange = range; }

    // Told after the manager moved the run over an edit of delta units (negative: deleted) at
    // offset; runs whose data depends on the text follow it here. Nothing in this base.
    virtual void OnEdit(int delta, int offset);
    // Whether the run ends after the offset, or is empty and starts at it.
    bool EndsAfterOrIsEmptyAt(int offset) const;
    // Moves both ends by delta units.
    void Shift(int delta);

protected:
    // For OnEdit of a run with user data: when the edit at `offset` lies in the run's (already
    // moved) range, the data's anchors follow it, relative to the run's start.
    void MoveUserDataAnchors(KVUserDataCollection& data, int delta, int offset) const;

private:
    KVGenericRange<int> mRange;
};
