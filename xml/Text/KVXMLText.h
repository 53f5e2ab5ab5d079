#pragma once
// KVXMLText: the codec of one text object in the document format.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVRunFormat.h"

class KVAttributedString;
class KVFolioText;
class KVXML;
class KVXMLNodeReader;
class KVXMLNodeWriter;

// One integer attribute of a text element, read or written by the element operations.
struct KVXMLIntAttribute {
    std::string name;
    int value = -1;
};
using KVXMLIntAttributes = std::vector<KVXMLIntAttribute>;

// Couples a text object with a document: picks the reader of every node met inside a text and the
// writer of every paragraph, and reads or writes a whole text under a named element ("Content",
// "Header", "Alt", ...). A text element holds one "Paragraph" per paragraph, in text order; the
// readers dispatch by name, so the order of other children does not matter. Made for one job.
class KVXMLText {
public:
    // Neither is owned; `text` may be null for a reader that never touches text.
    KVXMLText(KVXML& document, KVFolioText* text);
    KVXMLText(const KVXMLText&) = delete;
    KVXMLText& operator=(const KVXMLText&) = delete;
    virtual ~KVXMLText();

    // The reader of the node under the cursor; an unknown name (text nodes included) gets the
    // null reader, which reads only the children.
    virtual std::unique_ptr<KVXMLNodeReader> CreateNodeReader();
    // The writer of the paragraph {start, end} (end before its break); making it has already
    // created its "Paragraph" element under the cursor.
    virtual std::unique_ptr<KVXMLNodeWriter> CreateParagraphWriter(KVGenericRange<int> paragraph);

    // Reads the text held by the named child of the cursor's element, as one batched update of the
    // text; nothing when there is no such child.
    void ReadElement(const std::string& name);
    // Enters the named child when there is one (otherwise reads the cursor's element itself),
    // fills each entry with its integer attribute (-1 when missing or not a number), and reads the
    // element's children as the text.
    void ReadElementWithAttributes(const std::string& name, KVXMLIntAttributes& attributes);
    // Reads the children of the cursor's own element as the text, as one batched update.
    void ReadCursorElement();
    // Creates the named child, sets the attributes in list order and writes every paragraph into it.
    void WriteElement(const std::string& name, const KVXMLIntAttributes& attributes);
    // WriteElement without attributes, its paragraphs written straight into the document's text
    // where the document can (KVXML::WriteStreamedChild): the same bytes without a tree of the text.
    void WriteStreamedElement(const std::string& name);
    // Writes every paragraph of the text as a child of the cursor's element: an empty text writes
    // one "Paragraph", and a text ending with a break a last, empty one.
    virtual void WriteParagraphs();

    // The document written or read; while a streamed element is written, the one it is written
    // through.
    KVXML& GetDocument() const { return *mDocument; }
    KVFolioText* GetText() const { return mText; }

    // A styled string through a text object made for it: written as the paragraphs of the named
    // new child (at the cursor when the name is null); read from the named child's paragraphs
    // (the cursor's own element when null; an empty string when the child is missing).
    static void WriteString(KVXML& document, const KVAttributedString& string, const char* element);
    static KVAttributedString ReadString(KVXML& document, const char* element);
    // ReadString of the named child of the cursor's element; a missing child answers the string
    // of a text made for nothing, made once for the job (a scene without a summary has one).
    KVAttributedString ReadChildString(const char* element);

    // The formats of the paragraph break to come (applied in order; none: the break keeps the
    // format it is appended with), kept while a text is read: a paragraph whose break was
    // formatted apart from its last run ends with an empty "Text" carrying that format, and the
    // next paragraph's break takes it.
    void SetBreakFormat(std::vector<KVFontDesc> layers) { mBreakFormat = std::move(layers); }
    std::vector<KVFontDesc> TakeBreakFormat() { return std::exchange(mBreakFormat, {}); }

    // The most text one paragraph may hold (the UTF-8 bytes of its runs): the text engine takes
    // many times a paragraph's length to lay it out, and no paragraph a writer types comes near
    // it. A document holding a longer one is refused, whole.
    static constexpr std::size_t kMaxParagraphBytes = std::size_t{4} << 20;
    // A paragraph begins: its runs are counted from none.
    void BeginParagraphText() { mParagraphBytes = 0; }
    // Counts a run of the paragraph being read; throws KVException when the paragraph would hold
    // more than kMaxParagraphBytes.
    void CountParagraphText(std::size_t bytes);
    // Throws KVException when a paragraph of so many bytes is longer than kMaxParagraphBytes.
    static void CheckParagraphText(std::size_t bytes);

    // Whether the font mapping keeps the name of the text's font record (none: not known yet),
    // learnt while a text is read: a format that names its own font then changes nothing.
    std::optional<bool> KeepsFontName(std::int64_t font) const;
    void SetKeepsFontName(std::int64_t font, bool kept) { mKeptFontNames[font] = kept; }

    // Whether applying the format over a run of the given format is known to change nothing,
    // learnt while a text is read (runs of one element mostly take the format they have).
    bool IsFormatWithoutEffect(const KVRunFormat& run, const KVFontDesc& format) const;
    void NoteFormatWithoutEffect(const KVRunFormat& run, const KVFontDesc& format);

    // Whether the readers pass over format work that is known to change nothing (on by default).
    // Off, every format read is read and applied as the file gives it: the two must read alike.
    static bool SkipsNeedlessFormats();
    static void SetSkipsNeedlessFormats(bool skips);
    // Whether a screenplay's "Content" puts its plain paragraphs in in bulk (on by default).
    // Off, every paragraph is read and put in on its own: the two must read alike.
    static bool ReadsInBulk();
    static void SetReadsInBulk(bool bulk);
    // Whether a plain note is read without a text of its own and a list item's plain body waits
    // to be read until it is first asked for (on by default). Off, every note and body is read
    // into a text as the file is read: the two must read alike.
    static bool DefersPlainTexts();
    static void SetDefersPlainTexts(bool defers);
    // The paragraphs and runs of the element under the cursor, when it holds only paragraphs of
    // runs of text, none past the longest paragraph (such an element reads the same whenever it
    // is read: a text that waits may be read from it later); the cursor ends where it was.
    static std::optional<int> PlainParagraphNodes(KVXML& document);

protected:
    // The paragraph holding the UTF-16 position, without its break (the text's query); the text
    // is not null.
    virtual KVGenericRange<int> GetParagraphAt(int position);
    // Whether the cursor's element receives paragraphs that may hold header fields.
    bool IsInDynamicContent() const;
    // Writes the paragraph {start, end} as a child of the current element of `into`, which the
    // paragraph writers reach through the codec meanwhile; `written` is told the writer once it
    // has written (before the cursor leaves the paragraph).
    void WriteParagraphInto(KVXML& into, KVGenericRange<int> paragraph,
                            const std::function<void(const KVXMLNodeWriter&)>& written);

private:
    void ReadCurrentElement();

    KVXML* mDocument;  // not owned, never null
    KVFolioText* mText;
    std::vector<KVFontDesc> mBreakFormat;
    std::size_t mParagraphBytes = 0;
    std::map<std::int64_t, bool> mKeptFontNames;
    std::map<KVRunFormat, std::vector<KVFontDesc>> mFormatsWithoutEffect;
    std::unique_ptr<KVAttributedString> mMissingString;
};
