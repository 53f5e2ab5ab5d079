#pragma once
// KMCustomerSupportDlgController: the small window that tells the user how to get support.

#include <QDialog>
#include <QString>

#include "Common/Core/KVProductInfo.h"

class QFont;
class QLabel;
class QPushButton;

// Shows the version, a paragraph in which five captions link to the support pages, the project's
// web address as a link and a button for the system's information tool. Links open in the user's
// browser through the application launcher. Every address is a setting, so it is HTML-escaped
// where it goes into the paragraph's markup. Main thread only.
class KMCustomerSupportDlgController : public QDialog {
public:
    // The text of the missing-tool alert, a key of the string tables.
    static constexpr const char* kCouldNotLaunchSystemProfiler = "kCouldNotLaunchSystemProfiler";
    // The program that shows the system's information (a name on the search path or a full path);
    // none is configured by default.
    static constexpr const char* kSystemInformationToolKey = "System Information Tool";
    static constexpr const char* kParagraph =
        "If you need help with Korvel, search the knowledge base or work through the interactive "
        "troubleshooter. You can also reach the support team by email, by chat or with a phone ticket.";

    // Makes the window, runs it modally and deletes it; answers 0.
    static int DoCustomerSupportDlg(QWidget* parent = nullptr);

    explicit KMCustomerSupportDlgController(QWidget* parent = nullptr);

    static QString GetVersion() { return QString::fromLatin1(KVProductInfo::kVersion); }

    // The paragraph's markup: the plain text HTML-escaped, the first occurrence of each caption
    // (in the captions' byte order) made a link to its address, all in a span of the font's family
    // and pixel size. A caption that is missing, or that overlaps one linked before, stays text.
    static QString MakeParagraphHTML(const QString& text, const QFont& font);
    // The span that gives a text the font: style "font-family:'<family>'; font-size:<size>px;".
    static QString AttributedStringFromString(const QString& html, const QFont& font);

    // Starts the configured information tool; when there is none or it cannot start, shows the
    // alert of "kCouldNotLaunchSystemProfiler" with a single "OK", the window staying open.
    void LaunchSystemProfiler();
    void CloseDlg();

    QLabel& GetVersionField() const { return *mVersionField; }
    QLabel& GetParagraphField() const { return *mParagraphField; }
    QLabel& GetSupportHomeField() const { return *mSupportHomeField; }
    QPushButton& GetSystemInfoButton() const { return *mSystemInfoButton; }
    QPushButton& GetCloseButton() const { return *mCloseButton; }

private:
    void SetupCustomerSupportInfo();
    void SetHyperlinkWithTextField(QLabel& field);

    QLabel* mVersionField = nullptr;
    QLabel* mParagraphField = nullptr;
    QLabel* mSupportHomeLabel = nullptr;
    QLabel* mSupportHomeField = nullptr;
    QPushButton* mSystemInfoButton = nullptr;
    QPushButton* mCloseButton = nullptr;
};
