#pragma once
// KMChooseDialog: the Linux open panel for one existing file.

#include <string>
#include <vector>

#include "Common/UI/KVChooseDialog.h"

class QWidget;

// Runs a QFileDialog (Qt's own widgets) titled with the title, whose accept button reads the
// prompt, that opens exactly one existing file with one of the allowed extensions ("kvx" and
// "kvxt" when none are given).
class KMChooseDialog : public KVChooseDialog {
public:
    KMChooseDialog(std::string title, std::string prompt, std::vector<std::string> allowedTypes,
                   QWidget* parent = nullptr);

    bool DoModal() override;
    KVFileSpec GetChosenFile() override;

    // The extensions the panel offers: the allowed ones, else the default document types.
    std::vector<std::string> GetOfferedTypes() const;

private:
    std::string mTitle;
    std::string mPrompt;
    std::vector<std::string> mAllowedTypes;
    std::string mChosenPath;
    QWidget* mParent;
};
