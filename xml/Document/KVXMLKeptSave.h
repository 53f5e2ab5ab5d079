#pragma once
// KVXMLKeptSave: what a screenplay's save kept of the bytes it wrote, for its next save.

#include <memory>

#include "Common/Core/KVKeptForm.h"
#include "xml/Document/KVXMLKeptSettings.h"
#include "xml/Nodes/KVXMLHeaderAndFooterNode.h"
#include "xml/Notes/KVXMLKeptNotes.h"
#include "xml/Text/KVXMLKeptText.h"

class KVSPDocument;
class KVSPText;
class KVXMLKeptContent;

// The screenplay's paragraphs (KVXMLKeptContent), its notes, its header's and footer's paragraphs,
// its title page's (with the title page's own header and footer), its element definitions and
// macros, each kept with what it was written from. A save that finds none (the document holds another form,
// or none) keeps everything anew; taking the form away makes the next save write everything.
class KVXMLKeptSave final : public KVKeptForm {
public:
    KVXMLKeptSave();
    ~KVXMLKeptSave() override;

    // The screenplay's kept save, made and given to it when it holds none.
    static KVXMLKeptSave& Of(KVSPDocument& screenplay);
    // The kept save the document holds; null when none.
    static const KVXMLKeptSave* Find(const KVSPDocument& screenplay);

    // The kept paragraphs of the text: those following it, made anew for another text.
    KVXMLKeptContent& ContentOf(const std::shared_ptr<KVSPText>& text);
    // The kept paragraphs; null before the first save of a text.
    const KVXMLKeptContent* GetContent() const { return mContent.get(); }
    KVXMLKeptNotes& GetNotes() { return mNotes; }
    const KVXMLKeptNotes& GetNotes() const { return mNotes; }
    KVXMLKeptText& GetTitlePage() { return mTitlePage; }
    const KVXMLKeptText& GetTitlePage() const { return mTitlePage; }
    KVXMLKeptHeaderAndFooter& GetHeaderAndFooter() { return mHeaderAndFooter; }
    const KVXMLKeptHeaderAndFooter& GetHeaderAndFooter() const { return mHeaderAndFooter; }
    KVXMLKeptHeaderAndFooter& GetTitlePageHeaderAndFooter() { return mTitlePageHeaderAndFooter; }
    const KVXMLKeptHeaderAndFooter& GetTitlePageHeaderAndFooter() const { return mTitlePageHeaderAndFooter; }
    KVXMLKeptSettings& GetSettings() { return mSettings; }
    const KVXMLKeptSettings& GetSettings() const { return mSettings; }

private:
    std::unique_ptr<KVXMLKeptContent> mContent;
    KVXMLKeptNotes mNotes;
    KVXMLKeptText mTitlePage;
    KVXMLKeptHeaderAndFooter mHeaderAndFooter;
    KVXMLKeptHeaderAndFooter mTitlePageHeaderAndFooter;
    KVXMLKeptSettings mSettings;
};
