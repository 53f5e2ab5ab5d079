/*
 * Moves text between a text object and a document through one cursor. A read holds the text's
 * layout, gets a reader for the cursor's element and lets the readers it leads to fill the text. A
 * write walks the text paragraph by paragraph and makes a writer for each at the cursor. mDocument
 * is shared state: it is swapped for a while when paragraphs go to another document, so the
 * writers made meanwhile follow it. The codec also keeps what a read learns, such as the bytes of
 * the current paragraph.
 */
#include "xml/Text/KVXMLText.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Common/Core/KVException.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Images/KVXMLPictureReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLNodeWriter.h"
#include "xml/Text/KVXMLTabStopsNodeReader.h"
#include "xml/Text/KVXMLTextDispatch.h"

namespace {

// A text being read: its drawing suspended and its layout held, so that the paragraphs and runs
// read one by one lay the text out once when the read ends rather than once per format set.
class StReadingText {
public:
    explicit StReadingText(KVFolioText* text) {
        if (!text) return;
        mUpdate.emplace(*text, false);
        mLayout.emplace(*text);
    }
    StReadingText(const StReadingText&) = delete;
    StReadingText& operator=(const StReadingText&) = delete;

    // Lays out what the read left, before drawing resumes; a failed read leaves it marked.
    void End() {
        if (mLayout) mLayout->End();
    }

private:
    // Declared before the layout batch so that it is destroyed after it: even when a read throws
    // and End is passed over, drawing stays suspended until the batch is gone.
    std::optional<KVTextUpdateScope> mUpdate;
    std::optional<KVLayoutBatch> mLayout;
};

// The readers of the elements inside a rich text, by node name.
const KVXMLTextDispatch::ReaderRow kRichTextReaders[] = {
    {"DynamicLabel", &KVXMLTextDispatch::MakeDynamicLabelReader},
    {"Paragraph", &KVXMLTextDispatch::MakeParagraphReader},
    {"Text", &KVXMLTextDispatch::MakeTextRunReader},
    {"Tabstops", &KVXMLTabStopsNodeReader::Make},
    {"Picture", &KVXMLPictureReader::Create},
};

// Whether every element child of the cursor's element passes `visit` (which finds the cursor on
// it); the cursor ends where it was.
template <class Visit>
bool EveryChildElement(KVXML& document, const Visit& visit) {
    if (!document.MoveToFirstChild()) return true;
    bool passed = true;
    do {
        if (document.GetNodeType() == KVXML::kElementNode) passed = visit();
    } while (passed && document.MoveToNextSibling());
    // Runs after a failed visit too, since the loop stops on the failing child and not on the
    // parent.
    document.MoveToParent();
    return passed;
}

// Shared by all codecs in the process: a change reaches one already at work at its next query.
bool gSkipsNeedlessFormats = true;
bool gReadsInBulk = true;
bool gDefersPlainTexts = true;

}  // namespace

KVXMLText::KVXMLText(KVXML& document, KVFolioText* text) : mDocument(&document), mText(text) {}

// Defined here because mMissingString needs the complete KVAttributedString to be destroyed, and
// the header only declares that class.
KVXMLText::~KVXMLText() = default;

bool KVXMLText::SkipsNeedlessFormats() {
    return gSkipsNeedlessFormats;
}

void KVXMLText::SetSkipsNeedlessFormats(bool skips) {
    gSkipsNeedlessFormats = skips;
}

void KVXMLText::CountParagraphText(std::size_t bytes) {
    // Checked before it is added, so a refused run leaves the count as it was; a total of exactly
    // 4194304 bytes still passes.
    CheckParagraphText(mParagraphBytes + bytes);
    mParagraphBytes += bytes;
}

void KVXMLText::CheckParagraphText(std::size_t bytes) {
    if (bytes > kMaxParagraphBytes)
        throw KVException("A paragraph of the document is too long to be read", 0);
}

bool KVXMLText::ReadsInBulk() {
    return gReadsInBulk;
}

void KVXMLText::SetReadsInBulk(bool bulk) {
    gReadsInBulk = bulk;
}

bool KVXMLText::DefersPlainTexts() {
    return gDefersPlainTexts;
}

void KVXMLText::SetDefersPlainTexts(bool defers) {
    gDefersPlainTexts = defers;
}

// Counts while it checks: two paragraphs with one and two runs give 2 + 3 = 5, and an element
// without children gives 0, which differs from nullopt, the answer for one that is not plain.
std::optional<int> KVXMLText::PlainParagraphNodes(KVXML& document) {
    int nodes = 0;
    // Names and texts where the document holds them: a copy of each only from one that cannot.
    const auto textBytes = [&document] {
        if (const std::optional<std::string_view> held = document.GetTextInPlace()) return held->size();
        return document.GetText().size();
    };
    const bool plain = EveryChildElement(document, [&document, &nodes, &textBytes] {
        if (!document.IsNodeNamed("Paragraph")) return false;
        ++nodes;
        std::size_t bytes = 0;
        return EveryChildElement(document, [&document, &nodes, &bytes, &textBytes] {
            if (!document.IsNodeNamed("Text")) return false;
            ++nodes;
            bytes += textBytes();
            // The size is tested first, so a paragraph already too long ends the walk; the inner
            // visit refuses whatever it is given, so a run with an element inside it is not plain.
            return bytes <= kMaxParagraphBytes && EveryChildElement(document, [] { return false; });
        });
    });
    if (!plain) return std::nullopt;
    return nodes;
}

std::optional<bool> KVXMLText::KeepsFontName(std::int64_t font) const {
    const auto found = mKeptFontNames.find(font);
    if (found == mKeptFontNames.end()) return std::nullopt;
    return found->second;
}

bool KVXMLText::IsFormatWithoutEffect(const KVRunFormat& run, const KVFontDesc& format) const {
    const auto found = mFormatsWithoutEffect.find(run);
    if (found == mFormatsWithoutEffect.end()) return false;
    return std::find(found->second.begin(), found->second.end(), format) != found->second.end();
}

void KVXMLText::NoteFormatWithoutEffect(const KVRunFormat& run, const KVFontDesc& format) {
    if (!IsFormatWithoutEffect(run, format)) mFormatsWithoutEffect[run].push_back(format);
}

std::unique_ptr<KVXMLNodeReader> KVXMLText::CreateNodeReader() {
    return KVXMLTextDispatch::MakeReader(kRichTextReaders, *this);
}

std::unique_ptr<KVXMLNodeWriter> KVXMLText::CreateParagraphWriter(KVGenericRange<int> paragraph) {
    // Asked before a writer is made, because making one creates the "Paragraph" and the cursor
    // would no longer stand on the "Header" or "Footer".
    if (IsInDynamicContent()) return KVXMLTextDispatch::MakeDynamicContentWriter(*this, paragraph);
    return KVXMLTextDispatch::MakeParagraphWriter(*this, paragraph);
}

bool KVXMLText::IsInDynamicContent() const {
    if (mDocument->GetNodeType() != KVXML::kElementNode) return false;
    const std::string name = mDocument->GetNodeName();
    return name == "Header" || name == "Footer" || name == "DynamicContent";
}

void KVXMLText::ReadCurrentElement() {
    // An element such as "Content" has no row in kRichTextReaders, so it gets the null reader,
    // which passes on to its children; being virtual, the call lets a derived codec choose
    // otherwise.
    std::unique_ptr<KVXMLNodeReader> reader = CreateNodeReader();
    reader->Read();
}

void KVXMLText::ReadElement(const std::string& name) {
    StReadingText reading(mText);
    KVXMLReadNode node(*mDocument, name);
    if (node.Exists()) ReadCurrentElement();
    reading.End();
}

void KVXMLText::ReadCursorElement() {
    StReadingText reading(mText);
    ReadCurrentElement();
    reading.End();
}

void KVXMLText::ReadElementWithAttributes(const std::string& name, KVXMLIntAttributes& attributes) {
    StReadingText reading(mText);
    KVXMLReadNode node(*mDocument, name);
    for (KVXMLIntAttribute& attribute : attributes) {
        attribute.value = mDocument->GetIntAttribute(attribute.name);
    }
    ReadCurrentElement();
    reading.End();
}

void KVXMLText::WriteElement(const std::string& name, const KVXMLIntAttributes& attributes) {
    KVXMLNewNode node(*mDocument, name);
    for (const KVXMLIntAttribute& attribute : attributes) {
        node.SetIntAttribute(attribute.name, attribute.value);
    }
    WriteParagraphs();
}

namespace {

// The document a codec's writers reach, put back when the scope ends.
struct RestoreDocument {
    // A reference to the codec's own pointer, so that the destructor changes the codec and does so
    // on a throw as well.
    KVXML*& slot;
    KVXML& to;
    ~RestoreDocument() { slot = &to; }
};

}  // namespace

void KVXMLText::WriteStreamedElement(const std::string& name) {
    KVXML& document = *mDocument;
    document.WriteStreamedChild(name, [this, &document](KVXML& stream) {
        // The paragraph writers reach the document through the codec: the stream's while it lasts.
        const RestoreDocument restore{mDocument, document};
        mDocument = &stream;
        WriteParagraphs();
    });
}

void KVXMLText::WriteParagraphInto(KVXML& into, KVGenericRange<int> paragraph,
                                   const std::function<void(const KVXMLNodeWriter&)>& written) {
    const RestoreDocument restore{mDocument, *mDocument};
    mDocument = &into;
    // Made after `restore` and so destroyed before it: the writer is gone when the codec returns
    // to its former document.
    const std::unique_ptr<KVXMLNodeWriter> writer = CreateParagraphWriter(paragraph);
    writer->Write();
    written(*writer);
}

void KVXMLText::WriteString(KVXML& document, const KVAttributedString& string, const char* element) {
    KVFolioText scratch;
    scratch.ReplaceWithAttributedString(string, KVRangeSpec(0, 0));
    KVXMLText codec(document, &scratch);
    if (element) {
        codec.WriteElement(element, {});
    } else {
        codec.WriteParagraphs();
    }
}

KVAttributedString KVXMLText::ReadString(KVXML& document, const char* element) {
    KVFolioText scratch;
    KVXMLText codec(document, &scratch);
    if (element) {
        codec.ReadElement(element);
    } else {
        codec.ReadCursorElement();
    }
    KVAttributedString string;
    scratch.GetAttributedText(string);
    return string;
}

KVAttributedString KVXMLText::ReadChildString(const char* element) {
    const bool exists = mDocument->MoveToChild(element);
    // The probe must step back out, as ReadString enters the child by its name from the parent.
    if (exists) mDocument->MoveToParent();
    if (exists) return ReadString(*mDocument, element);
    // One string serves whichever name is missing, as a read that finds no child leaves its
    // scratch text untouched.
    if (!mMissingString)
        mMissingString = std::make_unique<KVAttributedString>(ReadString(*mDocument, element));
    return *mMissingString;
}

KVGenericRange<int> KVXMLText::GetParagraphAt(int position) {
    return mText->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
}

void KVXMLText::WriteParagraphs() {
    const int length = mText ? mText->GetTextLength() : 0;
    int position = 0;
    KVGenericRange<int> paragraph{0, 0};
    // Runs at least once, which gives an empty or null text its one paragraph. For "ab", a break
    // and "cd" the length is 5: {0, 2} moves the position to 3, past the break, and {3, 5} ends
    // the loop. With nothing after the break the length is 3, and {3, 3} is still written.
    do {
        if (mText) paragraph = GetParagraphAt(position);
        CreateParagraphWriter(paragraph)->Write();
        position = paragraph.end + 1;
    } while (paragraph.end < length);
}
