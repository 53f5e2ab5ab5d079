#pragma once
// KMNewDocDialog: the Linux window of the new document dialog.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class KVFileSpec;
class KVNewDocDialog;
class QLabel;
class QListWidget;
class QPushButton;

// The categories as icons above, the selected category's templates below (the default template
// chosen when the category has it, else the first), the link to more templates, OK and Cancel. OK
// (or Return or a double click on a template) makes the chosen template the default one and opens
// it; without a template chosen an alert asks for one and the window stays.
// Application-modal. Main thread only.
class KMNewDocDialog : public QDialog {
public:
    // Opens a template file as a new document; answers whether one was opened.
    using Opener = std::function<bool(const KVFileSpec& file)>;

    KMNewDocDialog(std::unique_ptr<KVNewDocDialog> dialog, Opener opener, QWidget* parent = nullptr);
    ~KMNewDocDialog() override;

    // File > New from Template...: the window over the program's and the user's templates,
    // opening the chosen one through the application; answers whether a document was opened.
    static bool DoNewDocDialog();

    KVNewDocDialog& GetDialog() const { return *mDialog; }
    QListWidget& GetCategories() const { return *mCategories; }
    QListWidget& GetTemplates() const { return *mTemplates; }
    QPushButton& GetOkButton() const { return *mOk; }
    QPushButton& GetCancelButton() const { return *mCancel; }
    bool WasOpened() const { return mOpened; }

private:
    void ShowTemplates();
    void OpenSelected();

    std::unique_ptr<KVNewDocDialog> mDialog;
    Opener mOpener;
    QListWidget* mCategories = nullptr;
    QListWidget* mTemplates = nullptr;
    QLabel* mLink = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
    bool mOpened = false;
};
