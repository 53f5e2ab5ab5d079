// Finding links: by offset, by point and by name, their names, and the line start a redraw of a
// link begins at.

#include "engine/format/TELinks.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEScroll.h"
#include "engine/format/detail/TELinkLists.h"
#include "engine/layout/detail/TECharGeometry.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <string>

namespace TextEngine {
namespace {

using detail::LinkHolding;
using detail::LinkListOf;

// Reads the link of the list holding offset into out; false when none does.
bool LinkHoldingOffset(MemoryRef document, LinkList list, std::int64_t offset, LinkRecord* out) {
    // The record is copied into out, so the caller can go on using it after the document lock ends
    // with this function.
    MemoryLock lock(document);
    MemoryRef links = LinkListOf(lock.As<Document>(), list);
    const std::int64_t index = LinkHolding(links, offset);
    if (index < 0) return false;
    GetRecord(links, index, out);
    return true;
}

// The offset is clamped to the text first, unlike in GetLink and GetLinkName, which search with
// the offset as given. A null document answers false before anything is locked.
bool IsInLink(MemoryRef document, LinkList list, std::int64_t offset) {
    if (!document) return false;
    LinkRecord link;
    return LinkHoldingOffset(document, list, ClampOffset(document, offset), &link);
}

// Folds to upper case by subtracting 32, so u'a' (97) becomes u'A' (65). Units outside a to z come
// back unchanged, which means accented and non-Latin letters compare exactly even when case is
// ignored.
char16_t FoldAscii(char16_t unit, LinkNameCase nameCase) {
    return nameCase == LinkNameCase::kIgnoreAsciiCase && unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A')
                                                                                      : unit;
}

// For a prefix match, sought is the beginning and name the longer string: sought "http" matches
// the name "https", not the other way round. An empty sought string matches any name as a prefix,
// but only an empty name otherwise.
bool NameMatches(const std::u16string& sought, const std::u16string& name, LinkNameMatch match,
                 LinkNameCase nameCase) {
    // This length test also keeps the loop below from indexing past the end of name.
    if (match == LinkNameMatch::kPrefix ? name.size() < sought.size() : name.size() != sought.size())
        return false;
    for (std::size_t i = 0; i < sought.size(); ++i)
        if (FoldAscii(sought[i], nameCase) != FoldAscii(name[i], nameCase)) return false;
    return true;
}

// How far inside the visible area a shown link's first character is put, and how many scroll
// steps each axis gets to reach it (a step may land short where the scroll is rounded).
constexpr std::int64_t kShowInsetH = 8;
constexpr std::int64_t kShowInsetV = 16;
constexpr int kShowAttempts = 3;
constexpr std::int64_t kShowDrawMode = 9;

// The rectangle of the character at offset in view coordinates.
Rect CharInView(MemoryRef document, std::int64_t offset) {
    Rect rect{};
    CharRect(document, offset, true, true, &rect);
    return rect;
}

// The amount (positive towards the start) that puts low at viewLow; 0 when [low, high) already
// lies inside [viewLow, viewHigh].
std::int64_t ShowAmount(std::int64_t low, std::int64_t high, std::int64_t viewLow, std::int64_t viewHigh) {
    // With a view of 16 to 184, a character at 300 to 312 gives 16 - 300 = -284, a scroll towards
    // the end. A character larger than the view never fits, but once its low edge is at viewLow
    // the difference is 0 as well, so the callers' loops still stop.
    return low >= viewLow && high <= viewHigh ? 0 : viewLow - low;
}

// Scrolls the character at offset into the inset visible area, vertically first.
void ShowLinkStart(MemoryRef document, std::int64_t offset) {
    // The visible area is read once, under a lock held just for that; the scrolling below runs
    // after this lock is released.
    Rect area{};
    {
        MemoryLock lock(document);
        GetShapeBounds(lock.As<Document>()->visibleArea, &area);
    }
    InsetRect(&area, kShowInsetH, kShowInsetV);
    // The character is measured again on each pass because the previous scroll moved it. The fixed
    // number of attempts ends the loop even if rounding keeps the character from fitting.
    for (int i = 0; i < kShowAttempts; ++i) {
        const Rect ch = CharInView(document, offset);
        const std::int64_t v = ShowAmount(ch.top, ch.bottom, area.top, area.bottom);
        if (v == 0) break;
        ScrollByAmount(document, 0, v, kShowDrawMode);
    }
    // The horizontal pass takes fresh positions, so it starts from wherever the vertical scrolling
    // left the character.
    for (int i = 0; i < kShowAttempts; ++i) {
        const Rect ch = CharInView(document, offset);
        const std::int64_t h = ShowAmount(ch.left, ch.right, area.left, area.right);
        if (h == 0) break;
        ScrollByAmount(document, h, 0, kShowDrawMode);
    }
}

// The start and end of the first link from offset on whose name matches; -1 when none.
std::int64_t MatchingLink(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t* outEnd,
                          const std::u16string& sought, LinkNameMatch match, LinkNameCase nameCase) {
    // Both the document and the list stay locked for the whole walk, since doc and records16 point
    // straight into their memory. The result leaves as plain offsets, which stay usable after the
    // locks end.
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    MemoryRef links = LinkListOf(doc, list);
    if (!links) return -1;
    MemoryLock records(links);
    const LinkRecord* records16 = records.As<LinkRecord>();
    const std::int64_t count = GetRecordCount(links);
    // The walk ends at the first record starting at or past the text length, so the end marker is
    // not compared with the sought name.
    for (std::int64_t i = 0; i < count && records16[i].start < doc->textLength; ++i) {
        const LinkRecord& link = records16[i];
        // A link that starts before offset is passed over even if it reaches across it. To look
        // for the next match, a caller can pass an offset just past the start of the last one.
        if (link.start < offset || !NameMatches(sought, detail::LinkName(link), match, nameCase)) continue;
        *outEnd = link.end;
        return link.start;
    }
    return -1;
}

}  // namespace

// Unlike LinkHoldingOffset, this can also answer a link that lies wholly after offset, depending
// on search. The out pointer may be null when only the yes or no matters, and it is left untouched
// when the answer is false.
bool GetLink(MemoryRef document, LinkList list, std::int64_t offset, LinkSearch search, LinkRecord* out) {
    if (!document) return false;
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    MemoryRef links = LinkListOf(doc, list);
    const std::int64_t index = detail::FirstLinkEndingAfter(links, offset);
    if (index < 0) return false;
    LinkRecord link;
    GetRecord(links, index, &link);
    // A record starting at or past the text length counts as no link, the same limit MatchingLink
    // uses.
    if (link.start >= doc->textLength) return false;
    // With offset 12 and a found link covering 20 to 30, kHolding answers false, while the other
    // search mode accepts that link.
    if (search == LinkSearch::kHolding && link.start > offset) return false;
    if (out) *out = link;
    return true;
}

bool GetLinkSource(MemoryRef document, std::int64_t offset, LinkSearch search, LinkRecord* out) {
    return GetLink(document, LinkList::kSources, offset, search, out);
}

bool GetLinkTarget(MemoryRef document, std::int64_t offset, LinkSearch search, LinkRecord* out) {
    return GetLink(document, LinkList::kTargets, offset, search, out);
}

bool IsInLinkSource(MemoryRef document, std::int64_t offset) {
    return IsInLink(document, LinkList::kSources, offset);
}

bool IsInLinkTarget(MemoryRef document, std::int64_t offset) {
    return IsInLink(document, LinkList::kTargets, offset);
}

// Answers the start of the link rather than the offset under the point. A start of 0 is a valid
// result, so callers must test for a negative value.
std::int64_t LinkAtPoint(MemoryRef document, LinkList list, const Point& point) {
    if (!document) return -1;
    const std::int64_t offset = OffsetAtPoint(document, &point, nullptr);
    LinkRecord link;
    return LinkHoldingOffset(document, list, offset, &link) ? link.start : -1;
}

std::int64_t LinkSourceAtPoint(MemoryRef document, const Point& point) {
    return LinkAtPoint(document, LinkList::kSources, point);
}

std::int64_t LinkTargetAtPoint(MemoryRef document, const Point& point) {
    return LinkAtPoint(document, LinkList::kTargets, point);
}

// The result says whether a link holds offset, not whether its whole name fitted into the buffer.
bool GetLinkName(MemoryRef document, LinkList list, std::int64_t offset, char16_t* buffer,
                 std::int64_t capacity) {
    if (!document) return false;
    LinkRecord link;
    if (!LinkHoldingOffset(document, list, offset, &link)) return false;
    // Without room for even the terminator nothing is written, but the link was found, so the
    // answer is still true.
    if (!buffer || capacity < 1) return true;
    const std::u16string name = detail::LinkName(link);
    // One unit is kept for the terminator: capacity 5 and the name "mailto" copy 4 units and give
    // "mail".
    const std::size_t copied = std::min(name.size(), static_cast<std::size_t>(capacity - 1));
    std::copy_n(name.begin(), copied, buffer);
    buffer[copied] = u'\0';
    return true;
}

bool GetLinkSourceName(MemoryRef document, std::int64_t offset, char16_t* buffer, std::int64_t capacity) {
    return GetLinkName(document, LinkList::kSources, offset, buffer, capacity);
}

bool GetLinkTargetName(MemoryRef document, std::int64_t offset, char16_t* buffer, std::int64_t capacity) {
    return GetLinkName(document, LinkList::kTargets, offset, buffer, capacity);
}

std::int64_t FindLinkByName(MemoryRef document, LinkList list, std::int64_t offset, std::int64_t* outEnd,
                            const char16_t* name, LinkNameMatch match, LinkNameCase nameCase, LinkShow show) {
    // The null test on name has to come before the MatchingLink call, which builds a string from
    // it.
    if (!document || !name) return -1;
    std::int64_t end = -1;
    // The end goes into a local first, so the caller's outEnd may be null and keeps its value when
    // nothing matches.
    const std::int64_t start = MatchingLink(document, list, offset, &end, name, match, nameCase);
    if (start < 0) return -1;
    if (outEnd) *outEnd = end;
    // Scrolling waits until MatchingLink has returned and given up its locks on the document and
    // the list.
    if (show == LinkShow::kYes) ShowLinkStart(document, start);
    return start;
}

std::int64_t FindLinkSourceByName(MemoryRef document, std::int64_t offset, std::int64_t* outEnd,
                                  const char16_t* name, LinkNameMatch match, LinkNameCase nameCase,
                                  LinkShow show) {
    return FindLinkByName(document, LinkList::kSources, offset, outEnd, name, match, nameCase, show);
}

std::int64_t FindLinkTargetByName(MemoryRef document, std::int64_t offset, std::int64_t* outEnd,
                                  const char16_t* name, LinkNameMatch match, LinkNameCase nameCase,
                                  LinkShow show) {
    return FindLinkByName(document, LinkList::kTargets, offset, outEnd, name, match, nameCase, show);
}

// Without a document the offset itself is the answer, because start is preset to it.
std::int64_t LineStartOffset(MemoryRef document, std::int64_t offset) {
    std::int64_t start = offset;
    std::int64_t end = offset;
    if (document) GetLineRangeAt(document, offset, &start, &end);
    return start;
}

}  // namespace TextEngine
