#pragma once
// KVXMLRunFormats: a text's style runs and each style record's character format, read once for
// one write of the text.

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"

class KVFolioText;

// The paragraph writers ask the format of every run piece; asked of the text, each question
// finds the range's runs again. A range inside one style run has the format of the run's style
// record alone, so it is read once per record and answered from here after. The text must not
// change while the object lives (one write of the text). The runs themselves come from walks of
// the text a stretch at a time (kWalkedTogether units and more), not one walk per paragraph: a
// write that asks of a few paragraphs here and there walks near those alone.
class KVXMLRunFormats {
public:
    // A style run as KVStyleRunIterator hands it out: UTF-16 offsets, its style record (-1: none)
    // and whether its style carries an embedded object.
    struct Run {
        int start;
        int end;
        std::int64_t styleIndex;
        bool embedded;
    };

    // The text is not owned.
    explicit KVXMLRunFormats(KVFolioText& text) : mText(text) {}

    // GetFontDesc of the range, which lies inside the style run of record `styleIndex` (from
    // KVStyleRunIterator::GetStyleIndex; -1 when not known). An empty range, the insertion
    // point's format, and an unknown record are asked of the text.
    KVFontDesc Get(std::int64_t styleIndex, KVGenericRange<int> range);

    // The runs a KVStyleRunIterator over the range hands out, unclipped (its first holds the
    // range start), for a range that is not empty within the text (the caller walks the others).
    std::span<const Run> RunsOf(KVGenericRange<int> range);
    // Whether RunsOf answers for the range: its start before its end, both within the text.
    bool Answers(KVGenericRange<int> range) const;

    // The least the runs are walked over at once.
    static constexpr int kWalkedTogether = 1 << 14;

private:
    // The index of the first run whose end is past the position (the runs' count when none), as
    // halving the runs finds it; tried first where the last answer was, since the paragraphs ask
    // in text order.
    std::size_t FirstRunEndingAfter(int position);

    KVFolioText& mText;
    // Only the records asked: a tagged script has a record per tag, thousands, of which a save
    // that writes a few paragraphs afresh asks a handful.
    std::unordered_map<std::int64_t, KVFontDesc> mByRecord;
    // The runs of the stretch walked last, [mWalkedFrom, mWalkedTo); none before the first.
    std::vector<Run> mRuns;
    int mWalkedFrom = 0;
    int mWalkedTo = -1;
    std::size_t mLastFirst = 0;
};
