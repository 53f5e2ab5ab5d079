#pragma once
// KVSPPageDecorations: what a screenplay's page decorations last showed on the pages in view.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Common/Strings/KVString.h"
#include "script/Pages/KVSPPageMarks.h"
#include "script/Text/KVSPTextStamp.h"

class KVGraphics;
class KVSPText;

// The page-break marks, the page labels and which page is the last depend on the pagination and on
// the script around the page breaks, not only on the lines a change laid out. After a change the
// text compares them, for the pages its displays show, with what they showed when last compared;
// a page whose decorations differ is reported changed whole (OnLinesChanged with its band), so
// that its displays repaint it, and a page that did not change costs nothing. A page is compared
// once it was seen: when compared before, or when drawn on screen since (a page scrolled into
// view is drawn with what it shows then). Made with the text and deleted with it; main thread
// only.
class KVSPPageDecorations {
public:
    // The text and its marks (not owned) outlive the decorations.
    KVSPPageDecorations(KVSPText& text, KVSPPageMarks& marks) : mText(text), mMarks(marks) {}
    KVSPPageDecorations(const KVSPPageDecorations&) = delete;
    KVSPPageDecorations& operator=(const KVSPPageDecorations&) = delete;

    // Compares the pages shown now and reports those that changed; pages no longer shown are
    // forgotten.
    void Follow();
    // The page was drawn: on screen, what it shows now is what the next comparison starts from,
    // unless it was seen already; printing and export leave it alone.
    void NoteDrawn(const KVGraphics& graphics, int page);

private:
    struct Shown {
        KVSPPageMarks::Shown marks;
        KVString label;
        bool last = false;
        bool operator==(const Shown&) const = default;
    };
    // What a page showed, with where its text began and ended in the text of that length.
    struct Seen {
        Shown shown;
        int start = -1;
        int nextStart = -1;
        int length = 0;
    };
    Shown ShownOn(int page, int pageCount);
    Seen SeenOn(int page, int pageCount);
    // What of a page seen as `before` and as `now` is to be drawn again: nothing, the part below
    // its text, or all of it.
    enum class Change { kNone, kTextBottom, kWhole };
    static Change ChangeBetween(const Seen& before, const Seen& now);
    // The page's band from the bottom of the text area above it to the top of the one below it
    // (document units): the page with its margins, header and footer; with fromTextBottom (the
    // distance from the page's top), from there down only.
    void ReportPage(int page, std::optional<int> fromTextBottom = std::nullopt);

    // What the last comparison was made over: the text and its layout, the bands shown, the
    // page count, what the page labels are made from and the scene numbers the marks show. A
    // comparison over an equal key finds what the last one found (a caret blink, a focus that
    // changed nothing) and is not made.
    struct FollowKey {
        KVSPTextStamp text;
        std::uint64_t layout = 0;
        std::vector<std::pair<std::int64_t, std::int64_t>> bands;
        int pageCount = 0;
        std::uint64_t labelProcs = 0;
        int startingPage = 0;
        std::size_t lockedRuns = 0;
        // The scene numbers the shown pages' continued marks show: numbers live beside the text
        // and change with no edit of it (numbering the scenes, editing a number).
        std::vector<KVString> sceneNumbers;
        bool operator==(const FollowKey&) const = default;
    };
    FollowKey FollowKeyNow();

    KVSPText& mText;
    KVSPPageMarks& mMarks;
    std::map<int, Seen> mShown;
    std::optional<FollowKey> mFollowed;
};
