#pragma once
// The kinds of range specification: the selection, the document, the visible text, a page, an
// end of the selection, the text under a rectangle, and the nested kinds that take a paragraph,
// word, sentence, line, character or a cleanly-spaced extension around another specification.
// Each kind is a small value; they live together because each is only a resolution rule.

#include <cstdint>
#include <memory>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVNestedRangeSpec.h"
#include "Common/Text/KVRangeSpec.h"

// The current selection of the text.
class KVSelectionRangeSpec : public KVRangeSpec {
public:
    constexpr KVSelectionRangeSpec() = default;
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// The whole text: {0, number of characters}.
class KVDocumentRangeSpec : public KVRangeSpec {
public:
    constexpr KVDocumentRangeSpec() = default;
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// The text visible in the text's view.
class KVVisibleRangeSpec : public KVRangeSpec {
public:
    constexpr KVVisibleRangeSpec() = default;
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// The text laid out on one page (numbered as the text numbers its pages).
class KVPageRangeSpec : public KVRangeSpec {
public:
    // A negative page is stored as 0.
    explicit KVPageRangeSpec(int page = 0) : mPage(page < 0 ? 0 : page) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    int GetPage() const { return mPage; }

private:
    std::int32_t mPage;
};

// A caret at one end of the selection: the end that moves while the selection is extended, or
// the end that stays put.
class KVAnchoredRangeSpec : public KVRangeSpec {
public:
    static constexpr int kAnchoredEnd = 0;
    static constexpr int kMovingEnd = 1;

    // which: kMovingEnd (any non-zero value) or kAnchoredEnd.
    explicit KVAnchoredRangeSpec(int which = kMovingEnd) : mWhich(which) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    int GetWhich() const { return mWhich; }

private:
    std::int32_t mWhich;
};

// The text between the offsets at two corners of a rectangle in the text's layout coordinates
// (points); a rectangle of width and height 0 gives the caret at its origin.
class KVRectangleRangeSpec : public KVRangeSpec {
public:
    KVRectangleRangeSpec() = default;
    explicit KVRectangleRangeSpec(const KVGenericRect<int>& rect) : mRect(rect) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    const KVGenericRect<int>& GetRect() const { return mRect; }

private:
    KVGenericRect<int> mRect;
};

// A caret at the start or the end of another specification.
class KVRangeSpecStartOrEnd : public KVNestedRangeSpec {
public:
    static constexpr int kStart = 0;
    static constexpr int kEnd = 1;

    // The start of the selection.
    KVRangeSpecStartOrEnd();
    // which: kStart, or kEnd (any non-zero value).
    KVRangeSpecStartOrEnd(int which, const KVRangeSpec& inner) : KVNestedRangeSpec(inner), mWhich(which) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    int GetWhich() const { return mWhich; }

private:
    std::int32_t mWhich = kStart;
};

// The paragraph containing the start of another specification, with or without its carriage return.
class KVParagraphRangeSpec : public KVNestedRangeSpec {
public:
    static constexpr int kWholeParagraph = 0;  // with its terminating carriage return
    static constexpr int kParagraphText = 1;   // without it

    KVParagraphRangeSpec() = default;
    KVParagraphRangeSpec(int mode, const KVRangeSpec& inner) : KVNestedRangeSpec(inner), mMode(mode) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    int GetMode() const { return mMode; }
    // The paragraph text of a whole paragraph found by the accessor: without its carriage return.
    static KVGenericRange<int> TextOfParagraph(KVRangeSpecAccessor& accessor, KVGenericRange<int> paragraph);

private:
    std::int32_t mMode = kWholeParagraph;
};

// The word at the start of another specification. With keep set, a caret that is not strictly
// inside the word (at its first character, or after its end) stays a caret.
class KVWordRangeSpec : public KVNestedRangeSpec {
public:
    KVWordRangeSpec() = default;
    KVWordRangeSpec(const KVRangeSpec& inner, bool keepCaretAtWordEdge)
        : KVNestedRangeSpec(inner), mKeep(keepCaretAtWordEdge) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    bool GetKeepCaretAtWordEdge() const { return mKeep; }

private:
    bool mKeep = false;
};

// The sentence around the start of another specification: from the first character of the
// sentence to the first character of the next one (its trailing spaces included).
class KVSentenceRangeSpec : public KVNestedRangeSpec {
public:
    KVSentenceRangeSpec() = default;
    explicit KVSentenceRangeSpec(const KVRangeSpec& inner) : KVNestedRangeSpec(inner) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// The laid-out line containing the start of another specification, without its last character
// (the carriage return or the space at which the line wraps).
class KVLineRangeSpec : public KVNestedRangeSpec {
public:
    KVLineRangeSpec() = default;
    explicit KVLineRangeSpec(const KVRangeSpec& inner) : KVNestedRangeSpec(inner) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// The one character at the start of another specification.
class KVCharacterRangeSpec : public KVNestedRangeSpec {
public:
    // The character at the start of the selection.
    KVCharacterRangeSpec();
    explicit KVCharacterRangeSpec(const KVRangeSpec& inner) : KVNestedRangeSpec(inner) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
};

// Another specification widened by one space or tab so that cutting or deleting it leaves clean
// spacing; with include set, whole paragraphs take their carriage return.
class KVSmartExtendRangeSpec : public KVNestedRangeSpec {
public:
    KVSmartExtendRangeSpec() = default;
    KVSmartExtendRangeSpec(const KVRangeSpec& inner, bool includeParagraphEnd)
        : KVNestedRangeSpec(inner), mInclude(includeParagraphEnd) {}
    KVGenericRange<int> GetRange(KVRangeSpecAccessor& accessor) const override;
    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    void CopyTo(KVRangeSpec* target) const override;
    bool GetIncludeParagraphEnd() const { return mInclude; }

private:
    bool mInclude = false;
};
