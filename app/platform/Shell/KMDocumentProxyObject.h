#pragma once
// KMDocumentProxyObject: one open document as the application's bindings see it.

#include <QObject>
#include <QString>
#include <QVariantList>

class KMDocument;

// Each platform document owns one (KMDocument::GetProxy); the application delegate publishes the
// front document's as its "activeDocument". It answers the document's title, whether the text
// panel of its window is the active panel, and, for a screenplay whose script text panel is
// active, one entry per element of the script's element list in list order: a map with
// "description" (the element's name) and "find" (whether find and replace consult that element).
// The document is not owned; once it is gone (clearDocument) every answer is that of no document.
// Main thread only.
class KMDocumentProxyObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ IsAvailable)
    Q_PROPERTY(QString title READ GetTitle NOTIFY titleChanged)
    Q_PROPERTY(QVariantList elements READ GetElements NOTIFY elementsChanged)
    Q_PROPERTY(bool textPanelActive READ IsTextPanelActive NOTIFY textPanelActiveChanged)

public:
    static constexpr const char* kDescriptionKey = "description";
    static constexpr const char* kFindKey = "find";

    explicit KMDocumentProxyObject(KMDocument* document);
    // Stops being the delegate's active document when it is.
    ~KMDocumentProxyObject() override;
    KMDocumentProxyObject(const KMDocumentProxyObject&) = delete;
    KMDocumentProxyObject& operator=(const KMDocumentProxyObject&) = delete;

    // The proxy of the document (made on first use); null when the document makes none.
    static KMDocumentProxyObject* Of(KMDocument& document);

    KMDocument* GetDocument() const { return mDocument; }
    void ClearDocument() { mDocument = nullptr; }
    bool IsAvailable() const { return mDocument != nullptr; }
    // The display name of the document's application document; "" without one.
    QString GetTitle() const;
    const QVariantList& GetElements() const { return mElements; }
    // Whether the window's text panel is the active one: for a screenplay the active panel of its
    // script window shows the script text, a text document's window has only its text panel;
    // false without a document, a window or for any other kind.
    bool IsTextPanelActive() const;

    // Reads the element entries again (empty unless a screenplay's text panel is active) and
    // announces the change.
    void UpdateElements();
    // Announces a change of the title.
    void UpdateTitle();
    // Announces a change of whether the text panel is active.
    void UpdateTextPanelActive();
    // Told when the proxy becomes or stops being the active document; nothing to do.
    void Activate() {}
    void Deactivate() {}

signals:
    void titleChanged();
    void elementsChanged();
    void textPanelActiveChanged();

private:
    QVariantList ReadElements() const;

    KMDocument* mDocument;
    QVariantList mElements;
};
