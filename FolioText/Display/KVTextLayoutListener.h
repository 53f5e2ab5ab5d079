#pragma once
// KVTextLayoutListener: what is told of the parts of a text's pages its layout changed.

#include <cstdint>

// The receiver of a text's layout changes (a pane showing the text), which also tells the text the
// part of it that it shows: each band of the pages, in
// document units from top to bottom, where lines were laid out anew, placed elsewhere or went.
// Bottom is kToEnd when everything from the top down moved, and the band is kFromStart to kToEnd
// when the whole picture changed (zoom, view mode, colours). Registered with the text
// (KVFolioTextLayoutWatch::AddListener) and removed before it dies.
class KVTextLayoutListener {
public:
    static constexpr std::int64_t kFromStart = INT64_MIN;
    static constexpr std::int64_t kToEnd = INT64_MAX;
    // A band's left and right when it spans the whole width.
    static constexpr std::int64_t kFromLeft = INT64_MIN;
    static constexpr std::int64_t kToRight = INT64_MAX;

    virtual void LinesChanged(std::int64_t top, std::int64_t bottom) = 0;
    // The same for lines that lie between left and right (document units): the rectangles of the
    // lines laid out anew, where nothing else of the band changed. Base: the whole band.
    virtual void LinesChangedWithin(std::int64_t top, std::int64_t bottom, std::int64_t /*left*/,
                                    std::int64_t /*right*/) {
        LinesChanged(top, bottom);
    }
    // What is drawn over the characters [start, end) (UTF-16 offsets) changed where they show, their
    // lines staying as they were: a mark under a word. Base: the whole picture changed.
    virtual void RangeChanged(int /*start*/, int /*end*/) { LinesChanged(kFromStart, kToEnd); }
    // The band of the text's pages it shows now (document units, top to bottom); false when it
    // shows none.
    virtual bool GetShownBand(std::int64_t& top, std::int64_t& bottom) const = 0;

protected:
    KVTextLayoutListener() = default;
    ~KVTextLayoutListener() = default;
    KVTextLayoutListener(const KVTextLayoutListener&) = default;
    KVTextLayoutListener& operator=(const KVTextLayoutListener&) = default;
};
