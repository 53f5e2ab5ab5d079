/*
 * Presents one document to the bindings as properties. The title and the panel state are worked
 * out from the document at each read, so their update methods only emit a signal. The element list
 * is a stored snapshot, which changes only when UpdateElements reads it again, so whoever changes
 * the elements, the filter or the active panel has to call that.
 */
#include "app/platform/Shell/KMDocumentProxyObject.h"

#include <QVariantMap>

#include "Common/Core/KVSet.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMAppDelegate.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The view of the split view's active panel; null when there is none.
const KVView* ActivePanelView(const KVSplitView& split) {
    // A panel number other than 2 counts as the first view.
    return split.GetActivePanel() == 2 ? split.GetSecondView() : split.GetFirstView();
}

// Each link of the chain from window to split view to active view may be null, and the answer is
// then false.
bool IsScriptTextPanelActive(const KMSPDocument& document) {
    const KMSPWindow* window = document.GetSPWindow();
    const KVSplitView* split = window ? window->GetSplitView() : nullptr;
    const KVView* view = split ? ActivePanelView(*split) : nullptr;
    return view && view->GetType() == KVSplitViewState::kScriptPanel;
}

// The element names find and replace consult, kept with the screenplay text.
const KVSet& FindElementFilter(KVSPTextParts& text) {
    return text.GetTextData().GetStringSet();
}

}  // namespace

KMDocumentProxyObject::KMDocumentProxyObject(KMDocument* document) : mDocument(document) {
    // Fills the first snapshot; nothing can be connected to the new object yet, so the signal
    // reaches no one.
    UpdateElements();
}

KMDocumentProxyObject::~KMDocumentProxyObject() {
    // Cleared before the delegate is told, so whatever reads this proxy during ClearActiveDocument
    // finds no document.
    mDocument = nullptr;
    if (KMAppDelegate* delegate = KMAppDelegate::GetInstance();
        delegate && delegate->GetActiveDocument() == this)
        delegate->ClearActiveDocument();
}

KMDocumentProxyObject* KMDocumentProxyObject::Of(KMDocument& document) {
    // The cast answers null both for a null proxy and for an object of another class.
    return qobject_cast<KMDocumentProxyObject*>(document.GetProxy());
}

QString KMDocumentProxyObject::GetTitle() const {
    const KMNSDocument* owner = mDocument ? mDocument->GetNSDocument() : nullptr;
    return owner ? QString::fromStdString(owner->GetDisplayName()) : QString();
}

bool KMDocumentProxyObject::IsTextPanelActive() const {
    // A dynamic_cast of a null pointer gives null, so a cleared document falls through both tests
    // to false.
    if (const auto* script = dynamic_cast<const KMSPDocument*>(mDocument))
        return IsScriptTextPanelActive(*script);
    if (const auto* text = dynamic_cast<const KMRTDocument*>(mDocument))
        return text->GetRTWindow() != nullptr;
    return false;
}

QVariantList KMDocumentProxyObject::ReadElements() const {
    const auto* script = dynamic_cast<const KMSPDocument*>(mDocument);
    KVSPDocument* document = script ? script->GetSPDocument() : nullptr;
    KVScript* model = document ? document->GetScript() : nullptr;
    KVSPText* text = document ? document->GetText() : nullptr;
    // A model can only have come from a screenplay document, so script is not null when it is
    // dereferenced here.
    if (!model || !text || !IsScriptTextPanelActive(*script)) return {};
    const KVSet& filter = FindElementFilter(KVSPTextParts::Of(*text));
    QVariantList elements;
    for (const KVElement& element : model->GetElements().GetElements()) {
        const std::string name = element.GetName();
        QVariantMap entry;
        entry.insert(kDescriptionKey, QString::fromStdString(name));
        // The flag is copied into the entry; a later change of the filter shows only after another
        // UpdateElements.
        entry.insert(kFindKey, filter.IsActive(KVString(name)));
        elements.push_back(entry);
    }
    return elements;
}

void KMDocumentProxyObject::UpdateElements() {
    // Stored before the signal, so a listener that reads the property at once gets the new list.
    // The signal goes out even when the list is unchanged.
    mElements = ReadElements();
    emit elementsChanged();
}

void KMDocumentProxyObject::UpdateTitle() {
    emit titleChanged();
}

void KMDocumentProxyObject::UpdateTextPanelActive() {
    emit textPanelActiveChanged();
}
