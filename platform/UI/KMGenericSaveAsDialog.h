#pragma once
// KMGenericSaveAsDialog: the Linux "Save As" panel with only a default name.

#include <string>

#include "Common/UI/KVGenericSaveAsDialog.h"

class QWidget;

// Runs a KMSavePanel titled "Save As" with the default name, starting in Qt's current folder, and
// keeps the file the user confirmed.
class KMGenericSaveAsDialog : public KVGenericSaveAsDialog {
public:
    explicit KMGenericSaveAsDialog(std::string defaultName, QWidget* parent = nullptr);

    bool DoModal() override;
    KVFileSpec GetFileSpec() override;
    KVFileSpec GetFileSpecWithExtension(const std::string& extension) override;

    const std::string& GetDefaultName() const { return mDefaultName; }
    // The confirmed file's path; empty before a confirmed run.
    const std::string& GetChosenPath() const { return mChosenPath; }

    static constexpr const char* kTitle = "Save As";

private:
    std::string mDefaultName;
    std::string mChosenPath;
    QWidget* mParent;
};
