#pragma once
// KVXMLTextParagraphNodeReader: the reader of a rich-text "Paragraph".

#include "xml/Text/KVXMLParagraphNodeReader.h"

// Fills a rich text (not owned); its paragraph runs are KVTextParagraphRun.
class KVXMLTextParagraphNodeReader : public KVXMLParagraphNodeReader {
public:
    KVXMLTextParagraphNodeReader(KVXMLText* owner, KVXML& document, KVFolioText& text)
        : KVXMLParagraphNodeReader(owner, document), mText(text) {}

protected:
    KVFolioText& GetText() const override { return mText; }
    void CreateParagraphRun() override;
    KVUserDataCollection* GetOrCreateUserData() override;

private:
    KVFolioText& mText;
};
