#pragma once
// KMSaveAsDialogBase: the Linux save panel of a document's Save As and Export flows.

#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Files/KVFileSpec.h"

class KMSavePanel;
class QWidget;

// Runs a KMSavePanel titled with the dialog's title, with the default name (the document's window
// title when none is given) and the extensions as the allowed types; the derived dialog adds its
// own controls. When the user confirms, it shows the chosen format's one-time notice and has the
// document's save-as format of the chosen format name save the document to the chosen file. Made
// per save; main thread only.
class KMSaveAsDialogBase : public KVDocumentSaveAsDialog {
public:
    // `parent` (not owned; may be null) is the window the panel belongs to.
    KMSaveAsDialogBase(const Request& request, QWidget* parent = nullptr);

    // True when the document was saved; false when the user cancelled, when the document has no
    // format of the chosen name or when saving threw (the exception goes no further; a failed
    // assertion is a bug and does go on).
    bool RunModal(bool flag) override;

    // The chosen format's name and file after a confirmed run; empty before.
    const std::string& GetSelectedFormat() const { return mSelectedFormat; }
    const KVFileSpec& GetChosenFile() const { return mChosenFile; }
    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetDefaultName() const { return mDefaultName; }
    const std::vector<std::string>& GetDescriptions() const { return mDescriptions; }
    const std::vector<std::string>& GetExtensions() const { return mExtensions; }

protected:
    // Adds the dialog's own controls to the panel before it runs.
    virtual void PrepareAccessoryView(KMSavePanel& panel) = 0;
    // The chosen format's name, asked once the user confirmed (the panel still exists).
    virtual std::string GetSelectedFormatName() = 0;
    // Has the document's save-as format of the name save the document to the file, the flag
    // passed on. False, with nothing saved, when the document has no format of that name.
    virtual bool SaveWithFormat(const KVFileSpec& file, const std::string& formatName, bool flag);

    KVDocument* GetDocument() const { return mDocument; }

private:
    void ConfigureSavePanel(KMSavePanel& panel);

    KVDocument* mDocument;
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
    std::string mTitle;
    std::string mDefaultName;
    std::string mSelectedFormat;
    KVFileSpec mChosenFile;
    QWidget* mParent;
};
