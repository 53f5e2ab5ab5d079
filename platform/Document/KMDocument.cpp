/*
 * Connects a core document to its Qt window and its file. Window operations go through Widget or
 * GetWindow, which prefer the owned window object and give null when there is no window, so their
 * callers test the result. SaveCopy, Save and SaveToFileSpec all end in WriteCopy, which reports a
 * KVException as false, whereas WriteToFile lets errors through as exceptions. The modified state
 * is kept in the widget itself, and only the count of markings is kept here.
 */
#include "platform/Document/KMDocument.h"

#include <QString>
#include <QWidget>
#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFile.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

// Qt shows the modified mark where the title holds this placeholder.
const QString kModifiedPlaceholder = QStringLiteral("[*]");

}  // namespace

KMDocument::KMDocument(std::shared_ptr<KVDocument> document, QWidget* widget)
    : KVPlatformDocument(std::move(document)), mWidget(widget), mWindow(widget) {}

KMDocument::KMDocument(KMNSDocument* owner) : mOwner(owner), mWindow(nullptr) {}

KMDocument::~KMDocument() {
    // The proxy goes while the other members still exist, since it may call back into the
    // document.
    mProxy.reset();
}

namespace {

KMDocument::ProxyMaker& InstalledProxyMaker() {
    // Created on first use, so a maker can be installed even during static initialisation; it
    // starts empty, which means no proxies.
    static KMDocument::ProxyMaker maker;
    return maker;
}

}  // namespace

void KMDocument::SetProxyMaker(ProxyMaker maker) {
    InstalledProxyMaker() = std::move(maker);
}

QObject* KMDocument::GetProxy() {
    // A maker that returns null is asked again at the next call, since only a real proxy is kept.
    if (!mProxy && InstalledProxyMaker()) mProxy = InstalledProxyMaker()(*this);
    return mProxy.get();
}

void KMDocument::SetCoreDocument(std::shared_ptr<KVDocument> document) {
    // The pointer is passed as a copy, because it is still needed for the attachment below.
    SetDocument(document);
    if (document) document->Attach(this);
}

void KMDocument::SetDocumentWindow(std::unique_ptr<KMDocumentWindow> window) {
    // Destroying the old window before the move means that Widget, if called meanwhile, falls back
    // to mWidget instead of already seeing the new window.
    mDocumentWindow.reset();
    mDocumentWindow = std::move(window);
}

QWidget* KMDocument::Widget() const {
    // mWidget is a QPointer and turns null by itself when Qt deletes the widget.
    return mDocumentWindow ? mDocumentWindow->GetWidget() : mWidget.data();
}

void KMDocument::CloseWindow() {
    Close();
}

// Unlike SaveToFileSpec, this leaves the remembered file and the modified mark as they are.
bool KMDocument::SaveCopy(const KVFileSpec& spec) {
    return WriteCopy(spec);
}

bool KMDocument::WriteCopy(const KVFileSpec& spec) {
    if (!GetDocument()) return false;
    try {
        GetDocument()->SaveToFile(spec);
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        return false;
    }
    return true;
}

bool KMDocument::CanCloseDocument() {
    return !GetDocument() || GetDocument()->CanClose();
}

void KMDocument::BackupFile(const std::string&) {}

std::string KMDocument::GetXMLString() {
    throw KVException("The document has no native text", 0);
}

void KMDocument::InvalidateWindow() {
    if (QWidget* widget = Widget()) widget->update();
}

// Qt sets the window's title again at every call, the same state included: the X server is sent
// the title's properties and asked for a round trip. Each edit reports the state, so only a change
// of it reaches the window.
void KMDocument::SetModified(bool modified) {
    // Counted even without a window or when the mark is already set: a save that took its content
    // at count 5 and finds 6 at its end knows of a later edit.
    if (modified) ++mModifiedCount;
    QWidget* widget = Widget();
    if (widget && widget->isWindowModified() != modified) widget->setWindowModified(modified);
}

bool KMDocument::IsModified() {
    QWidget* widget = Widget();
    return widget && widget->isWindowModified();
}

std::string KMDocument::GetWindowTitle(int) {
    QWidget* widget = Widget();
    if (!widget) return {};
    QString title = widget->windowTitle();
    // SetWindowTitle stores "Notes" as "Notes[*]"; cutting one placeholder off the end gives
    // "Notes" back.
    if (title.endsWith(kModifiedPlaceholder)) title.chop(kModifiedPlaceholder.size());
    return title.toStdString();
}

void KMDocument::SetWindowTitle(const std::string& title) {
    if (QWidget* widget = Widget())
        widget->setWindowTitle(QString::fromStdString(title) + kModifiedPlaceholder);
}

void KMDocument::ShowStatusText(const KVString& text) {
    mStatusText = text.ToStdString();
}

void KMDocument::HideStatusText() {
    mStatusText.clear();
}

bool KMDocument::Save() {
    // Needs only a remembered file specification; HasFile also asks whether the file exists.
    return !mFileSpec.IsEmpty() && SaveToFileSpec(mFileSpec);
}

KVWindow* KMDocument::GetWindow() {
    if (mDocumentWindow) return mDocumentWindow.get();
    return mWidget ? &mWindow : nullptr;
}

KVWindowState KMDocument::GetWindowState() {
    KVWindow* window = GetWindow();
    return window ? window->GetState() : KVWindowState();
}

void KMDocument::ApplyWindowState(const KVWindowState& state) {
    if (KVWindow* window = GetWindow()) window->RestoreState(state);
}

bool KMDocument::SaveToFileSpec(const KVFileSpec& spec) {
    if (!WriteCopy(spec)) return false;
    // Reached only after a successful write, so a failed save keeps the earlier file and the
    // modified mark. Called from Save, spec is mFileSpec itself.
    mFileSpec = spec;
    SetModified(false);
    return true;
}

void KMDocument::WriteToFile(KVFile& file) {
    if (!GetDocument()) throw KVException("The window has no document", 0);
    KVFileStream stream(file, KVFileStream::kWrite);
    // Checked before anything is written; the stream's status code travels on in the exception.
    if (stream.GetStatus() != 0) throw KVFileException(stream.GetStatus());
    KVOStream out(stream);
    GetDocument()->Write(out);
    // The destructor cannot report a failed final write: flush here so a failure is seen.
    stream.Flush();
}

bool KMDocument::HasFile() {
    return !mFileSpec.IsEmpty() && mFileSpec.Exists();
}

KVPrintSpec KMDocument::GetPrintSpec() {
    if (!mPrintSpec) {
        KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
        // Without a factory there is nothing to keep: a later call may find one.
        if (!factory) return KVPrintSpec();
        mPrintSpec = factory->GetDefaultPrintSpec();
    }
    return *mPrintSpec;
}

void KMDocument::Close() {
    // Asks the core document directly, so an override of CanCloseDocument has no say here. The
    // widget's own close event can still refuse afterwards.
    if (GetDocument() && !GetDocument()->CanClose()) return;
    if (QWidget* widget = Widget()) widget->close();
}

bool KMDocument::SaveAs() {
    return GetDocument() && GetDocument()->RunSaveAsFlow();
}
