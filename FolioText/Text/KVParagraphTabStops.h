#pragma once
// KVParagraphTabStops: whether the paragraph formats around an offset of a text object may hold
// tab stops, asked without collecting them.

class KVFolioText;

// A query on the engine's paragraph records, so that clearing stops that cannot be there is
// passed over.
struct KVParagraphTabStops {
    // Whether a paragraph format that the text has around the offset (the paragraph runs holding the
    // unit before it and the offset itself) may hold tab stops: false only when none of them does, so
    // that asking the text for the stops there would answer none.
    static bool MayBeAround(KVFolioText& text, int offset);
};
