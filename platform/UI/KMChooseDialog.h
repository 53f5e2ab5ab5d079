#pragma once
// KMChooseDialog: the Linux open panel for one existing file.

#include <QFileDialog>
#include <QPointer>

#include <string>
#include <vector>

#include "Common/UI/KVChooseDialog.h"

class QWidget;

// A QFileDialog (Qt's own widgets), made with the dialog, titled with the title, whose accept
// button reads the prompt, that opens exactly one existing file with one of the allowed
// extensions ("kvx" and "kvxt" when none are given). A file of another extension, which the
// user may still type, is not taken. Main thread only.
class KMChooseDialog : public KVChooseDialog {
public:
    KMChooseDialog(std::string title, std::string prompt, std::vector<std::string> allowedTypes,
                   QWidget* parent = nullptr);
    ~KMChooseDialog() override;

    // Offers the types, runs the panel modally and takes its answer.
    bool DoModal() override;
    // The file chosen by the last run that answered true; an empty KVFileSpec otherwise.
    KVFileSpec GetChosenFile() override;

    // The extensions the panel offers: the allowed ones in order, else the default document types.
    std::vector<std::string> GetOfferedTypes() const;

    // The panel (owned by the dialog; gone only when a parent widget deleted it).
    QFileDialog* GetPanel() const { return mPanel.data(); }
    // Makes the panel offer the types; DoModal does it before running it.
    void PreparePanel();
    // Takes the panel's result code: true exactly when the panel was accepted with one existing
    // file whose extension is offered (compared ignoring case), which becomes the chosen file;
    // otherwise no file is chosen.
    bool TakeAnswer(int result);

private:
    bool IsOffered(const std::string& path) const;

    std::vector<std::string> mAllowedTypes;
    std::string mChosenPath;
    QPointer<QFileDialog> mPanel;
};
