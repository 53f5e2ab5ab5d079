#pragma once
// KVSPParagraph: a handle on one paragraph of a screenplay text.

#include <cstdint>
#include <memory>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementTypeID.h"

class KVFolioText;
class KVSPParagraphRun;
class KVSPText;

// Names a paragraph by an offset inside it and the screenplay text, and answers what commands,
// reports and the scene panes ask about it. A handle is a cheap value: it holds no lock and no copy
// of the text, and every answer is read from the text when asked, so a handle stays usable across
// edits. A default handle, and the one a walk makes after the last paragraph of a scene, is the end
// handle; a handle without a text answers as an empty paragraph.
class KVSPParagraph {
public:
    // What GetKind answers.
    static constexpr int kPlainKind = 1;
    static constexpr int kDualDialogueKind = 2;

    // The end handle: offset 0, no text.
    KVSPParagraph() = default;
    // A handle on the paragraph holding the offset; the text is not owned.
    KVSPParagraph(int offset, KVSPText* text) : mOffset(offset), mText(text), mEnd(false) {}
    KVSPParagraph(const KVSPParagraph&) = default;
    KVSPParagraph& operator=(const KVSPParagraph&) = default;
    virtual ~KVSPParagraph() = default;

    // The paragraph's element; the script's default element when it has none.
    virtual KVElement GetElement();
    virtual KVElementTypeID GetElementType();
    // The paragraph with its terminating carriage return.
    virtual KVGenericRange<int> GetRange();
    // The paragraph's characters without the carriage return and without embedded objects.
    virtual KVString GetText();
    virtual KVFolioText* GetTextObject();
    // The run of the text's paragraph data manager at the offset; null when there is none.
    virtual KVSPParagraphRun* GetParagraphRun();
    // A new handle on the following paragraph of the same scene, or the end handle (keeping this
    // handle's offset and text) after the scene's last paragraph. An end handle answers an end
    // handle again.
    virtual std::unique_ptr<KVSPParagraph> Next();
    virtual int GetKind() const { return kPlainKind; }
    // Whether the selection starts within the paragraph's characters (both ends included).
    virtual bool ContainsCaret();

    int GetOffset() const { return mOffset; }
    bool IsEnd() const { return mEnd; }
    KVSPText* GetSPText() const { return mText; }

    // Same text and same offset (the inner position of a dual-dialogue handle is not compared).
    friend bool operator==(const KVSPParagraph& a, const KVSPParagraph& b) {
        return a.mText == b.mText && a.mOffset == b.mOffset;
    }

    // What GetText answers for the whole paragraph (with its break) of a text, read from the
    // range without finding the paragraph again.
    static KVString TextOf(KVFolioText& text, const KVGenericRange<int>& paragraph);

protected:
    // The paragraph range at the offset of a text, with or without its carriage return.
    enum class ParagraphEnd { kWithReturn, kWithoutReturn };
    static KVGenericRange<int> ParagraphRange(KVFolioText& text, int offset, ParagraphEnd end);
    // The paragraph's characters at the offset, as GetText reads them.
    static KVString ParagraphText(KVFolioText& text, int offset);
    // The screenplay's default element; the null element without a script.
    KVElement DefaultElement() const;
    // The handle after the screenplay paragraph that GetRange answers.
    std::unique_ptr<KVSPParagraph> NextInScript();

private:
    // Whether the paragraph is the last of its scene: the text ends after it or a scene heading follows.
    bool EndsScene(const KVGenericRange<int>& paragraph) const;
    std::unique_ptr<KVSPParagraph> MakeEndHandle() const;

    std::int32_t mOffset = 0;
    KVSPText* mText = nullptr;
    bool mEnd = true;
};
