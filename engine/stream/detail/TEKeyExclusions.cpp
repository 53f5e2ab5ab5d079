#include "engine/stream/detail/TEKeyExclusions.h"

#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEReadDocument.h"

#include <algorithm>
#include <iterator>

namespace TextEngine::detail {
namespace {

// Document::state holds what a document shares with the document whose formats it uses (bit 0
// the formats, then the port, the visible, page and exclusion areas); kAnyState is a state rule
// that any such sharing meets.
constexpr std::int64_t kAnyState = ~std::int64_t{0};

// What leaves a key out in one direction, on top of the exclusion bits both directions share.
struct KeyRule {
    std::int64_t exclusions = 0;               // further streamExclusions bits
    std::int64_t state = 0;                    // Document::state bits
    MemoryRef Document::*emptyList = nullptr;  // the key's list: none or empty leaves it out
};

struct KeyExclusion {
    std::int16_t key;
    std::int64_t exclusions;  // streamExclusions bits that leave the key out both ways
    KeyRule read;
    KeyRule write;
};

constexpr KeyExclusion kKeyExclusions[] = {
    // Differs on purpose: a read takes the settings from any stream; a document that shares
    // another's formats writes none, they are the other document's.
    {0, 0, {}, {0, kAnyState}},
    {1, kExcludeText, {}, {}},
    {2, kExcludeText, {}, {}},
    {3, kExcludeText, {}, {}},
    {4, kExcludeStyles, {}, {}},
    {5, kExcludeParagraphs, {}, {}},
    // Differs on purpose (keys 6 to 8): a read leaves the document's formats alone only while
    // they are shared (state bit 0); a save leaves them out whatever the document shares.
    {6, kExcludeStyles, {0, kStateKeepFormats}, {0, kAnyState}},
    {7, kExcludeParagraphs, {0, kStateKeepFormats}, {0, kAnyState}},
    {8, kExcludeStyles, {0, kStateKeepFormats}, {0, kAnyState}},
    // Differs on purpose: the visible area belongs to the view and is never read back (its key
    // reads nothing); a save leaves out a shared one.
    {9, 0, {}, {0, kStateSkipVisibleArea}},
    // Differs on purpose: a read leaves the page area out with the document information too, as
    // the page settings it goes with; a save writes it without them.
    {10, kExcludeValues, {kExcludeDocInfo, kStateSkipPageArea}, {0, kStateSkipPageArea}},
    {11, 0, {0, kStateSkipExclusionArea}, {0, kStateSkipExclusionArea}},
    // Differs on purpose (keys 14, 16, 17): a save writes no empty list, and a read of the key
    // takes what the record holds.
    {14, 0, {}, {0, 0, &Document::anchoredExclusions}},
    // Differs on purpose: a document that shares another's formats writes no document
    // information; a read takes it from any stream.
    {15, kExcludeDocInfo, {}, {0, kAnyState}},
    {16, kExcludeValues, {}, {0, 0, &Document::values64}},
    {17, 0, {}, {0, 0, &Document::values64b}},
    // Differs on purpose: as key 0, the engine settings are written only by a document that
    // shares nothing.
    {19, 0, {}, {0, kAnyState}},
    // Differs on purpose: as keys 6 to 8, and a save writes no empty style sheet table.
    {23, kExcludeStyleSheets, {0, kStateKeepFormats}, {0, kAnyState, &Document::styleSheets}},
};

bool EmptyList(MemoryRef list) {
    return list == nullptr || GetRecordCount(list) == 0;
}

bool Meets(const Document* doc, std::int64_t exclusions, const KeyRule& rule) {
    if ((doc->streamExclusions & (exclusions | rule.exclusions)) != 0) return true;
    if ((doc->state & rule.state) != 0) return true;
    return rule.emptyList != nullptr && EmptyList(doc->*rule.emptyList);
}

}  // namespace

bool KeyLeftOut(const Document* doc, std::int16_t key, StreamDirection direction) {
    const auto row = std::find_if(std::begin(kKeyExclusions), std::end(kKeyExclusions),
                                  [key](const KeyExclusion& r) { return r.key == key; });
    if (row == std::end(kKeyExclusions)) return false;
    return Meets(doc, row->exclusions, direction == StreamDirection::kRead ? row->read : row->write);
}

}  // namespace TextEngine::detail
