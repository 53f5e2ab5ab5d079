#pragma once
// KVFolioTextLayoutWatch: who watches a text object's layout, and the layout left for idle time.

#include <cstdint>
#include <memory>
#include <vector>

class KVFolioText;
class KVIdleLayout;
class KVTextLayoutListener;

// Keeps the listeners a text tells of every band of its pages the layout changes, and lays the
// text out down to what they show, leaving the blocks below to the idle layout (KVIdleLayout).
// Made with the text, which it must not outlive; main thread only.
class KVFolioTextLayoutWatch {
public:
    explicit KVFolioTextLayoutWatch(KVFolioText& text);
    KVFolioTextLayoutWatch(const KVFolioTextLayoutWatch&) = delete;
    KVFolioTextLayoutWatch& operator=(const KVFolioTextLayoutWatch&) = delete;
    ~KVFolioTextLayoutWatch();

    // The listener (not owned; removed before it dies) is told of every band of the pages the
    // layout changes, and of what the text's page decorations there changed with them. Adding
    // one twice keeps it once.
    void AddListener(KVTextLayoutListener& listener);
    void RemoveListener(KVTextLayoutListener& listener);
    // Tells every listener of the band (document units; bottom KVTextLayoutListener::kToEnd:
    // everything below), from left to right (KVTextLayoutListener::kFromLeft and kToRight: the
    // whole width).
    void TellLinesChanged(std::int64_t top, std::int64_t bottom, std::int64_t left = INT64_MIN,
                          std::int64_t right = INT64_MAX);
    // Tells every listener where the range (UTF-16 offsets) shows; false when none listens.
    bool TellRangeChanged(std::int64_t start, std::int64_t end);

    // The bands of the pages (document units) that the listeners show now.
    struct Band {
        std::int64_t top = 0;
        std::int64_t bottom = 0;
    };
    std::vector<Band> GetShownBands() const;
    // After a change a view has shown: lays the text out down to the lowest band its views show
    // and one page below it, and leaves the blocks below that to the idle layout.
    void LayOutShownPages();
    // Whether blocks below the views wait for the idle layout.
    bool IsLayoutPending() const;
    // Leaves the blocks still marked (a text just read) to the idle layout, started now if it is
    // not running; answers whether it runs with blocks left to lay out (not without a periodic
    // action factory).
    bool LeaveLayoutToIdle();

private:
    KVIdleLayout& GetIdleLayout();

    KVFolioText& mText;
    std::vector<KVTextLayoutListener*> mListeners;
    std::unique_ptr<KVIdleLayout> mIdleLayout;
};
