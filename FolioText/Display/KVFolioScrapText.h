#pragma once
// KVFolioScrapText: the styled-text scrap, a copied text with its styles on its way through
// the clipboard or a drag.

#include <cstdint>
#include <memory>

#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Display/KVSmartCopyPasteState.h"

class KVFolioText;

// Stream form: int32 version, the text and the smart copy/paste state as nested object records,
// int32 kind flag.
class KVFolioScrapText : public KVStreamObject {
public:
    static constexpr std::int32_t kPlainVersion = 1;
    static constexpr std::int32_t kDefaultFlag = 1;

    KVFolioScrapText();
    ~KVFolioScrapText() override;

    // The copied text; a scrap always has one (empty when nothing was copied).
    KVFolioText& GetText() { return *mText; }
    void SetText(std::shared_ptr<KVFolioText> text);
    KVSmartCopyPasteState& GetState() { return mState; }
    const KVSmartCopyPasteState& GetState() const { return mState; }
    std::int32_t GetVersion() const { return mVersion; }
    std::int32_t GetFlag() const { return mFlag; }

    bool StartsAtParagraphStart() const { return mState.StartsAtParagraphStart(); }
    bool EndsAtParagraphEnd() const { return mState.EndsAtParagraphEnd(); }
    bool StartsWithReturn() const { return mState.StartsWithReturn(); }
    bool EndsWithReturn() const { return mState.EndsWithReturn(); }
    void ClearEndsWithReturn() { mState.ClearEndsWithReturn(); }
    // Takes the last unit (the copy's closing return) off the text and forgets that the copy ended
    // with a return. The scrap's text is never shown: the removal draws nothing, and so lays out
    // nothing of a text that may run to many pages.
    void DropEndingReturn();

    // Breaks the paste of a copy of whole paragraphs: a return at the offset unless the copy
    // ended with one, another when the offset is inside its paragraph. Answers where to paste.
    virtual int PreparePasteLocation(KVFolioText& target, int offset);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

protected:
    explicit KVFolioScrapText(std::int32_t version);

private:
    std::int32_t mVersion;
    std::shared_ptr<KVFolioText> mText;
    KVSmartCopyPasteState mState;
    std::int32_t mFlag = kDefaultFlag;
};
