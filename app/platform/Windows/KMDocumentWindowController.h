#pragma once
// KMDocumentWindowController: the controller of one document window.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

class KMDocument;
class KMDocumentWindow;
class KMKorvelDocumentWindow;

// Owns the document's Qt window and tells the rest of the program when it becomes the active
// window: "document window activated" with the window object's subject as sender (no sender
// while the document has no window object). A close request of the window is put to the close
// handler the application document sets. The Mac document is not owned; a revert or refresh
// hands the controller to the new one. Main thread only.
class KMDocumentWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kActivatedNotification = "document window activated";
    // Answers whether the window may close now.
    using CloseHandler = std::function<bool()>;

    KMDocumentWindowController(KMDocument* macDocument, std::unique_ptr<KMKorvelDocumentWindow> window);
    ~KMDocumentWindowController() override;

    KMKorvelDocumentWindow* GetWindow() const { return mWindow.get(); }
    KMDocument* GetMacDocument() const { return mMacDocument; }
    // The Mac document's window object; null without one.
    KMDocumentWindow* GetMacDocumentWindow() const;
    // Takes the new Mac document of a revert or refresh (not owned).
    virtual void ResetMacDocument(KMDocument* macDocument);

    void SetCloseHandler(CloseHandler handler) { mCloseHandler = std::move(handler); }
    // The window title is the document's display name, marked while the document is modified.
    void SynchronizeWindowTitle(const std::string& displayName);
    void ShowWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KMDocument* mMacDocument;
    CloseHandler mCloseHandler;
    std::unique_ptr<KMKorvelDocumentWindow> mWindow;
};
