/*
 * Reads a document back as text with a point size and left indent for every unit, and applies
 * sizes and indents through the engine's own range calls. The fixture owns the range lists and
 * kept documents that a test makes, and releases them while the engine still runs.
 */
#include "tests/engine/support/TEFormattedTextFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine::Testing {

void PrintTo(const TextLook& look, std::ostream* out) {
    *out << std::string(look.text.begin(), look.text.end()) << " sizes:";
    for (std::int64_t size : look.sizes) *out << ' ' << size;
    *out << " indents:";
    for (std::int64_t indent : look.indents) *out << ' ' << indent;
}

std::u16string TextOf(MemoryRef document) {
    std::u16string text;
    std::int64_t length = 0;
    {
        MemoryLock lock(document);
        length = lock.As<Document>()->textLength;
    }
    // Each pass asks for the text at the length read so far and appends the remaining units that
    // come with the pointer, so text spread over several blocks is joined in order. A null pointer
    // ends the loop early and leaves the result short.
    while (static_cast<std::int64_t>(text.size()) < length) {
        MemoryRef chars = nullptr;
        std::int64_t remaining = 0;
        const char16_t* units =
            TextPointerAt(document, static_cast<std::int64_t>(text.size()), &chars, &remaining);
        if (!units) break;
        text.append(units, static_cast<std::size_t>(remaining));
        UnlockMemory(chars);
    }
    return text;
}

TextLook LookOf(MemoryRef document) {
    TextLook look;
    look.text = TextOf(document);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    for (std::int64_t k = 0; k < doc->textLength; ++k) {
        look.sizes.push_back((StyleAt(document, k)->pointSize & 0xFFFFFFFF) >> 16);
        // StyleAt leaves the style table locked for the returned pointer, so it is unlocked once
        // per unit; the paragraph table below works alike.
        UnlockMemory(doc->styles);
        look.indents.push_back(ParagraphAt(document, k)->leftIndent);
        UnlockMemory(doc->paragraphs);
    }
    return look;
}

void FormattedTextFixture::TearDown() {
    for (MemoryRef doc : mMade) DisposeDocument(doc);
    mMade.clear();
    for (MemoryRef list : mLists) DisposeMemory(list);
    mLists.clear();
    // The base teardown comes last because the documents and lists live in its memory manager.
    EditFixture::TearDown();
}

MemoryRef FormattedTextFixture::Keep(MemoryRef doc) {
    if (doc) mMade.push_back(doc);
    return doc;
}

void FormattedTextFixture::Drop(MemoryRef doc) {
    // Forgetting the document first keeps TearDown from disposing of it a second time.
    std::erase(mMade, doc);
    DisposeDocument(doc);
}

MemoryRef FormattedTextFixture::List(const std::vector<OffsetRange>& ranges) {
    MemoryRef list = NewMemoryFromBytes(Memory(), ranges.data(), sizeof(OffsetRange),
                                        static_cast<std::int64_t>(ranges.size()));
    mLists.push_back(list);
    return list;
}

void FormattedTextFixture::Size(std::int64_t start, std::int64_t end, std::int16_t points) {
    const OffsetRange range{start, end};
    SetPointSize(DocRef(), points, &range, false);
}

void FormattedTextFixture::Indent(std::int64_t start, std::int64_t end, std::int64_t indent) {
    ParagraphRecord record;
    ParagraphRecord mask;
    // The mask starts at zero and only leftIndent is set, so the other fields of record are not
    // applied.
    FillParagraph(&mask, 0);
    mask.leftIndent = -1;
    record.leftIndent = indent;
    ApplyParagraphFormats(DocRef(), List({{start, end}}), &record, &mask, 0);
}

// The paragraphs start at 0, 11 and 23. The indent ranges cover just the first unit of the second
// and third, which is enough to format the whole paragraph. Sizes cover 3 to 8 and 14 to 20, end
// excluded, so both runs begin and end inside words.
void FormattedTextFixture::PutMixedText() {
    Put(u"alpha beta\rgamma delta\repsilon");
    Size(3, 8, 18);
    Size(14, 20, 24);
    Indent(11, 12, 20);
    Indent(23, 24, 40);
}

}  // namespace TextEngine::Testing
