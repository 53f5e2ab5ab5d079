#pragma once
// KVXMLParagraphNodeWriter: base of the writers of "Paragraph" elements.

#include <memory>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "xml/Text/KVXMLNodeWriter.h"

class KVFolioText;
class KVFontDesc;
class KVUserDataCollection;
class KVXMLRunFormats;

// Writes the paragraph {start, end} (end before its break): its format as attributes, one child
// per style run (the break itself never; a run holding only the break gives an empty "Text" with
// its format), then the paragraph's user data. Writing leaves the text and its paragraph data as
// they are.
class KVXMLParagraphNodeWriter : public KVXMLNodeWriter {
public:
    KVXMLParagraphNodeWriter(KVXML& document, KVGenericRange<int> paragraph)
        : KVXMLNodeWriter(document, "Paragraph"), mParagraph(paragraph) {}

    void Write() override;

protected:
    // The writer of a run without an embedded object: its characters are the run clipped to the
    // paragraph, `format` that of the run within the paragraph with its break (so a run of the
    // break alone has the break's format), taken once from the text.
    virtual std::unique_ptr<KVXMLNodeWriter> CreateTextRunWriter(KVGenericRange<int> run,
                                                                 const KVFontDesc& format);
    // The writer of a run holding an embedded object: "Picture" for an image; null (nothing
    // written) for other objects.
    virtual std::unique_ptr<KVXMLNodeWriter> CreateEmbeddedObjectWriter(KVGenericRange<int> run);
    virtual KVParagraphDesc GetParagraphDesc() const;
    virtual void WriteAttributes();
    virtual KVFolioText& GetText() const = 0;
    virtual void WriteContent();
    // The user data of the paragraph's run; null when it has no run.
    virtual const KVUserDataCollection* GetParagraphUserData() const = 0;
    // The run formats read for the whole write; null (the default): each is asked of the text.
    virtual KVXMLRunFormats* GetRunFormats() const { return nullptr; }

    KVGenericRange<int> GetParagraph() const { return mParagraph; }

private:
    struct StyleRunPiece;
    std::vector<StyleRunPiece> CollectRuns() const;
    // The same from the runs of the whole write.
    std::vector<StyleRunPiece> CollectRuns(KVXMLRunFormats& formats) const;
    void MergeEqualRuns(std::vector<StyleRunPiece>& pieces) const;
    void WriteUserParagraphData();

    KVGenericRange<int> mParagraph;
};
