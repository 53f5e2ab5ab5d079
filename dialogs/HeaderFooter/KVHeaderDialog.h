#pragma once
// KVHeaderDialog: the header and footer dialog's logic, over copies of a paged text's header and
// footer with an undo history of their own.

#include <memory>
#include <string>

#include "Common/Undo/KVUndoMgr.h"

class KVDocument;
class KVFolioText;
class KVMultiPageText;

// The header and footer are edited as copies, in two texts of the dialog's own whose edits go to
// the dialog's undo stacks (it is their undo manager), never to the document's; the switches
// (each shown or not, on the first page or not) and the first page's number are kept here too.
// Nothing reaches the document before Apply. Showing the other text's tab clears the undo history,
// so that an undo never crosses from one text to the other. Main thread only.
class KVHeaderDialog : public KVUndoMgr {
public:
    enum class Tab { kHeader, kFooter, kOptions };
    // The field types and the names stored in their field objects.
    static constexpr int kFirstField = 1;
    static constexpr int kLastField = 7;
    // The undo group of an inserted field.
    static constexpr int kInsertFieldAction = 16;

    // Over the document's paged text (not owned; it outlives the dialog) and its document (may
    // be null: nothing is marked changed).
    KVHeaderDialog(KVMultiPageText& text, KVDocument* document);
    ~KVHeaderDialog() override;

    // The name a field of the type stores ("Page #", "Date", "Scene #", "Label", "Active
    // Revision", "Collated Revisions", "File Name"), and its button's title; empty for another type.
    static std::string GetFieldName(int type);
    static std::string GetFieldButtonTitle(int type);
    // Whether the start page field may hold the text: empty, or a whole number with an optional
    // sign ("12a" and "1.5" are refused).
    static bool IsIntegerText(const std::string& text);

    const std::shared_ptr<KVFolioText>& GetHeaderText() const { return mHeader; }
    const std::shared_ptr<KVFolioText>& GetFooterText() const { return mFooter; }
    // The text of the tab shown; null on the options tab.
    std::shared_ptr<KVFolioText> GetCurrentText() const;
    Tab GetTab() const { return mTab; }
    void SelectTab(Tab tab);

    // Inserts a field of the type at the current text's selection, as one undo step; nothing on
    // the options tab or for an unknown type.
    void InsertField(int type);

    bool showHeader = true;
    bool headerOnFirstPage = false;
    bool showFooter = false;
    bool footerOnFirstPage = true;
    // The number of the first page (the document stores it less one).
    int firstPage = 1;

    // OK: the copies and the switches into the document's text, which is laid out again; the
    // document is marked changed.
    void Apply();

private:
    KVMultiPageText& mText;
    KVDocument* mDocument;
    std::shared_ptr<KVFolioText> mHeader;
    std::shared_ptr<KVFolioText> mFooter;
    Tab mTab = Tab::kHeader;
};
