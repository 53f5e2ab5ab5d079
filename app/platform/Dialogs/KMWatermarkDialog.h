#pragma once
// KMWatermarkDialog: the Linux watermark dialog of a document (Format > Watermark...).

#include <QDialog>

#include <memory>

#include "FolioText/Display/KVWatermarkDialog.h"

class QLineEdit;

// The window: one field holding at most 57 UTF-16 units (longer typing or pasting is cut at once,
// never inside a character), OK and Cancel. Modal over the document window.
class KMWatermarkWindow : public QDialog {
public:
    KMWatermarkWindow(KVWatermarkDialog& dialog, QWidget* parent = nullptr);

    QLineEdit& GetEditField() const { return *mField; }
    // OK's work: the field's text stored through the dialog, the window closed.
    void Confirm();

private:
    void LimitField();

    KVWatermarkDialog& mDialog;
    QLineEdit* mField = nullptr;
};

// The platform's dialog: DoModal runs the window over the document's window.
class KMWatermarkDialog : public KVWatermarkDialog {
public:
    KMWatermarkDialog(KVFolioDocument* document, QWidget* parent)
        : KVWatermarkDialog(document), mParent(parent) {}
    void DoModal() override;

private:
    QWidget* mParent;
};

// Makes KMWatermarkDialog over the document's first window; installed by the program's start-up.
class KMWatermarkDialogFactory : public KVWatermarkDialogFactory {
public:
    std::unique_ptr<KVWatermarkDialog> NewDialog(KVFolioDocument* document) override;
    static void Install();
};
