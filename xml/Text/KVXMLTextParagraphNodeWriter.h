#pragma once
// KVXMLTextParagraphNodeWriter: the writer of a rich-text "Paragraph".

#include "xml/Text/KVXMLParagraphNodeWriter.h"

// Writes the paragraph of a rich text (not owned) with all its format attributes, and after its
// runs and user data its tab stops ("Tabstops", only when it has any).
class KVXMLTextParagraphNodeWriter : public KVXMLParagraphNodeWriter {
public:
    KVXMLTextParagraphNodeWriter(KVFolioText& text, KVGenericRange<int> paragraph, KVXML& document)
        : KVXMLParagraphNodeWriter(document, paragraph), mText(text) {}

protected:
    KVFolioText& GetText() const override { return mText; }
    const KVUserDataCollection* GetParagraphUserData() const override;
    void WriteContent() override;

private:
    KVFolioText& mText;
};
