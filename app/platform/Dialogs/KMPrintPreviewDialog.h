#pragma once
// KMPrintPreviewDialog: the Linux window of the print preview.

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <cstddef>
#include <list>
#include <memory>

#include "platform/UI/KMDialogControls.h"

class KVFolioDocument;
class KVPrintPreview;

// The pictures of the pages the preview has shown, each drawn once through the print path at the
// size and pixel scale it is shown at and kept until that size changes (the document cannot
// change while the modal preview is open). The least recently shown go past kCapacity pictures,
// so that scrubbing back over the pages just seen draws nothing anew.
class KMPreviewPictures {
public:
    static constexpr std::size_t kCapacity = 8;

    explicit KMPreviewPictures(KVPrintPreview& preview) : mPreview(preview) {}
    // The page's picture at `pixelWidth` by `pixelHeight` device pixels (pixel ratio `ratio`),
    // with the paper's holes; drawn now when it is not kept.
    const QImage& Get(int page, int pixelWidth, int pixelHeight, double ratio);
    // A page drawn as the preview shows it, without keeping it.
    static QImage Draw(KVPrintPreview& preview, int page, int pixelWidth, int pixelHeight, double ratio);

    std::size_t GetCount() const { return mPictures.size(); }
    std::size_t GetByteCount() const;
    // How many pictures were drawn since the preview opened.
    std::size_t GetDrawnCount() const { return mDrawn; }

private:
    struct Picture {
        int page;
        int width;
        int height;
        QImage image;
    };
    KVPrintPreview& mPreview;
    std::list<Picture> mPictures;  // the most recently shown first
    std::size_t mDrawn = 0;
};

// The sheets on their grey ground.
class KMPrintPreviewView : public QWidget {
public:
    KMPrintPreviewView(KVPrintPreview& preview, QWidget* parent);
    KMPreviewPictures& GetPictures() { return mPictures; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KVPrintPreview& mPreview;
    KMPreviewPictures mPictures;
};

// The sheets at the left; at the right a strip of the page slider (the first page at the top),
// the page-number field, the "Two Pages" check box and Print and Close. The field takes the
// arrow and page keys and Ctrl+Home and Ctrl+End. Application-modal. Main thread only.
class KMPrintPreviewDialog : public QDialog {
public:
    KMPrintPreviewDialog(KVFolioDocument& document, QWidget* parent = nullptr);
    ~KMPrintPreviewDialog() override;

    // File > Print Preview...: the window over the document, sized to the screen's free area;
    // returns when it closed.
    static void DoPrintPreview(KVFolioDocument& document, QWidget* parent);

    KVPrintPreview& GetPreview() const { return *mPreview; }
    KMPrintPreviewView& GetView() const { return *mView; }
    QSlider& GetSlider() const { return *mSlider; }
    QLineEdit& GetPageField() const { return *mPageField; }
    QCheckBox& GetTwoPagesBox() const { return *mTwoPages; }
    QPushButton& GetPrintButton() const { return *mPrint; }
    QPushButton& GetCloseButton() const { return *mClose; }
    // Whether Print was chosen (the document prints once the window is gone).
    bool WantsPrint() const { return mWantsPrint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void ShowPage();
    void PageFieldEntered();

    std::unique_ptr<KVPrintPreview> mPreview;
    KMPrintPreviewView* mView = nullptr;
    QSlider* mSlider = nullptr;
    QLineEdit* mPageField = nullptr;
    QCheckBox* mTwoPages = nullptr;
    QPushButton* mPrint = nullptr;
    QPushButton* mClose = nullptr;
    bool mWantsPrint = false;
};
