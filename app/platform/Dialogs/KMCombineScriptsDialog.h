#pragma once
// KMCombineScriptsDialog: the combine-scripts window and the File menu's command around it.

#include <QDialog>

#include <string>
#include <vector>

class KVFolioDocument;
class QLabel;
class QListWidget;
class QPushButton;

// The files to append to a copy of the base file, in an order the writer sets by dragging the
// rows; OK or Cancel. Application-modal. Main thread only.
class KMCombineScriptsDialog : public QDialog {
public:
    static constexpr const char* kNotSavedMessage = "Current file must be saved before combining";
    static constexpr const char* kOthersNotSavedMessage = "Files must be saved before combining:\n";
    static constexpr const char* kUnreadableMessage =
        "These files cannot be combined: they are not Korvel scripts:\n";
    static constexpr const char* kCombinedName = "Combined Copy";

    KMCombineScriptsDialog(const std::string& base, const std::vector<std::string>& files,
                           QWidget* parent = nullptr);

    // The files to append in the order shown.
    std::vector<std::string> GetFiles() const;
    QListWidget& GetList() const { return *mList; }
    QLabel& GetBaseLabel() const { return *mBase; }
    QPushButton& GetOkButton() const { return *mOk; }

    // File > Combine Scripts...: the front script saved, more files chosen, the order set, then a
    // new untitled script "Combined Copy" of them all; nothing when any step is refused or cancelled.
    static void DoCombineScripts(KVFolioDocument& document, QWidget* parent);
    // The same after the open panel: `chosen` are the files picked (the front file may be among
    // them); `runWindow` shows the order window and answers whether OK was chosen. Answers the
    // new document's core, or null.
    static KVFolioDocument* Combine(KVFolioDocument& document, const std::vector<std::string>& chosen,
                                    QWidget* parent, bool (*runWindow)(KMCombineScriptsDialog&));

private:
    std::vector<std::string> mPaths;
    QListWidget* mList = nullptr;
    QLabel* mBase = nullptr;
    QPushButton* mOk = nullptr;
};
