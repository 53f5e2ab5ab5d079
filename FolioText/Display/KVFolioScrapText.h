#pragma once
// KVFolioScrapText: the styled-text scrap, the one form in which copied text travels (the
// clipboard, drags, scene copies, collaboration), with how the copy sat in its source text.

#include <cstdint>
#include <memory>
#include <utility>

#include "FolioText/Display/KVFolioScrapBase.h"
#include "FolioText/Display/KVSmartCopyPasteState.h"

class KVAbstractParagraphDataMgr;
class KVFolioText;

// Stream form (integers big-endian): the int32 type code; the copied text's own stream form as
// a nested record (int32 length N, N bytes); the smart copy/paste state as a nested record
// (int32 14, seven int16); the int32 paste mode. A screenplay scrap appends its own record.
// On the clipboard the whole scrap is one more record around these fields.
//
// The paste mode is 1 in every scrap the program makes; only a scrap read from a stream can
// carry another value (a screenplay text pastes mode 2 as paragraphs after a typed break).
class KVFolioScrapText : public KVFolioScrapBase {
public:
    static constexpr std::int32_t kDefaultPasteMode = 1;
    static constexpr std::int32_t kParagraphsPasteMode = 2;

    // Type code 1, an all-false state, no text, paste mode 1.
    KVFolioScrapText();
    ~KVFolioScrapText() override;

    // The copied text; null until set or read.
    const std::shared_ptr<KVFolioText>& GetText() const { return mText; }
    // Shares the text, releasing the one held before.
    void SetText(const std::shared_ptr<KVFolioText>& text);

    KVSmartCopyPasteState GetSmartCopyPasteState() const { return mState; }
    void SetSmartCopyPasteState(const KVSmartCopyPasteState& state) { mState = state; }
    bool StartsAtParagraphStart() const { return mState.StartsAtParagraphStart(); }
    bool EndsAtParagraphEnd() const { return mState.EndsAtParagraphEnd(); }
    bool BeginsWithParagraphBreak() const { return mState.BeginsWithParagraphBreak(); }
    bool EndsWithParagraphBreak() const { return mState.EndsWithParagraphBreak(); }
    bool CoversWholeSentences() const { return mState.CoversWholeSentences(); }

    std::int32_t GetPasteMode() const { return mPasteMode; }
    void SetPasteMode(std::int32_t mode) { mPasteMode = mode; }

    // Takes the last unit (the copy's closing break) off the text and records that the copy no
    // longer ends with a break. The scrap's text is never shown: the removal draws nothing, and so
    // lays out nothing of a text that may run to many pages.
    void DropEndingReturn();

    // Makes the pasted paragraphs stand as paragraphs of their own at offset b of the target:
    // a break at b unless the copy ends with one, and another at b when b is inside its
    // paragraph (neither at the start nor at the end of its text). The breaks go in as edits of
    // the target, so that undoing the paste takes them out again. Answers where the scrap's
    // text goes: b + 1 when b was not at its paragraph's start, else b.
    virtual int PreparePasteLocation(KVFolioText& target, int offset);
    // After the scrap's text went in at the offset: what a scrap carries for the paragraphs of
    // the target beside the text. Nothing here.
    virtual void ApplyParagraphRuns(int offset, KVAbstractParagraphDataMgr& manager);
    virtual void ApplyUserData(int offset, KVAbstractParagraphDataMgr& manager);

    // The text the next Read fills in place of a new one (its content is replaced): a reader that
    // only wants the text where it goes spares making a second. Used by that one read.
    void SetReadTarget(std::shared_ptr<KVFolioText> text) { mReadTarget = std::move(text); }
    // Reads into a new empty text (or the read target), shared in place of the text held before. A nested
    // record of length -1 leaves its part empty (no characters, an all-false state). Damaged data throws the
    // stream layer's KVException "Corrupted file" or the text's own failure.
    void Read(KVIStream& stream) override;
    // A scrap without a text is refused with KVAssert before anything is written.
    void Write(KVOStream& stream) override;

protected:
    explicit KVFolioScrapText(std::int32_t typeCode);

private:
    KVSmartCopyPasteState mState;
    std::shared_ptr<KVFolioText> mText;
    std::shared_ptr<KVFolioText> mReadTarget;
    std::int32_t mPasteMode = kDefaultPasteMode;
};
