#pragma once
// KVXMLSPParagraphNodeReader: the reader of a screenplay "Paragraph".

#include <string>

#include "xml/Text/KVXMLParagraphNodeReader.h"

class KVElement;
class KVSPTextParts;

// Gives the paragraph the element named by "Type" (Action when the script has no element of that
// name), the scene number, bookmark and label of "Number", "Bookmark" and "Label" (an empty one
// makes no run), and then the paragraph-format attributes on top of the element's format.
class KVXMLSPParagraphNodeReader : public KVXMLParagraphNodeReader {
public:
    KVXMLSPParagraphNodeReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text);

protected:
    void ReadAttributes() override;
    void ApplyParagraphFormat() override;
    KVFolioText& GetText() const override;
    void CreateParagraphRun() override;
    KVUserDataCollection* GetOrCreateUserData() override;

private:
    void ApplyElement();
    bool OldStyleSheetGoesUnseen() const;
    void ApplyRunTexts();

    KVSPTextParts& mText;
    const KVElement* mElement = nullptr;
    std::string mNumber;
    std::string mBookmark;
    std::string mLabel;
};
