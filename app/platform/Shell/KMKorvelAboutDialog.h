#pragma once
// KMKorvelAboutDialog: the About window, made once and kept until the application goes.

#include <QDialog>

class QLabel;

// Shows the product's name and its version number ("11.0.3 Build 64"), centred on the screen.
// Main thread only.
class KMKorvelAboutDialog : public QDialog {
public:
    static constexpr const char* kVersionNumber = "11.0.3 Build 64";

    // The shared window, made on first use as a child of the Qt application's lifetime.
    static KMKorvelAboutDialog& GetShared();
    // Shows the shared window and brings it to the front.
    static void ShowShared();

    // The text of the version number field.
    QString GetVersionText() const;

private:
    KMKorvelAboutDialog();

    QLabel* mVersion = nullptr;
};
