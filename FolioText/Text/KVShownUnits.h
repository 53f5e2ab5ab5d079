#pragma once
// KVShownUnits: a text's units as it shows them, copied a window at a time for walks in text order.

#include <cstdint>
#include <string_view>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "FolioText/Utils/KVFolioStrings.h"

class KVFolioText;

// For writers that go through a whole text range by range (an export cutting out every line or
// run), which would otherwise copy the whole text at once before the first range: the units are
// copied out of the engine's text blocks a window at a time around the ranges asked for, and the
// case styles applied to the window, from the runs that change case, read in place from the
// run list at the first question. Each range's units are those GetUnicodeText gives as shown with the marks
// of embedded objects kept. The text must not change while the object is used.
class KVShownUnits {
public:
    // The units a window holds at least (a range longer than that gets a window of its own).
    static constexpr int kWindow = 8192;
    // The units a new window holds before the range it is made for.
    static constexpr int kBefore = 1024;

    // The text (not owned) must outlive the object.
    explicit KVShownUnits(KVFolioText& text);
    KVShownUnits(const KVShownUnits&) = delete;
    KVShownUnits& operator=(const KVShownUnits&) = delete;

    int GetLength() const { return mLength; }
    // The units of the range, which must lie within the text; valid until the next call. A range
    // outside the window held (going forward, most are in it) makes a new window from a little
    // before it.
    std::u16string_view Units(KVGenericRange<int> range);

private:
    struct CaseSpan {
        int start = 0;
        int end = 0;
        std::uint32_t bits = 0;
    };
    void ReadCaseSpans();
    void Load(KVGenericRange<int> range);

    KVFolioText& mText;
    int mLength = 0;
    bool mSpansRead = false;
    std::vector<CaseSpan> mSpans;  // in text order, not overlapping
    KVFolioString mUnits;          // the window
    int mFrom = 0;                 // the offset of its first unit
};
