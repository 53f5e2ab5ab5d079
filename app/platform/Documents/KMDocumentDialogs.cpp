/*
 * Keeps the installed dialog openers and runs one on request. The menu dialogs sit in a map by
 * command id, and the header and footer dialog for another text has a slot of its own. SetOpener
 * and SetHeaderAndFooterOfText fill them; Open and OpenHeaderAndFooterOfText call them and answer
 * false when nothing is installed.
 */
#include "app/platform/Documents/KMDocumentDialogs.h"

#include <map>
#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

std::map<KVCommandID, KMDocumentDialogs::Opener>& Openers() {
    static std::map<KVCommandID, KMDocumentDialogs::Opener> openers;
    return openers;
}

KMDocumentDialogs::TextOpener& HeaderAndFooterOfText() {
    static KMDocumentDialogs::TextOpener opener;
    return opener;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kDocumentDialogsSeam("app.KMDocumentDialogs", [] {
    // The last term tests the slot outside the map, which HasOpener does not see; a std::function
    // is true once it holds a target.
    return KMDocumentDialogs::HasOpener(KMDocumentDialogs::kElements) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kReformat) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kHeaderAndFooter) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kPrintPreview) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kCombineScripts) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kPageLayout) &&
           KMDocumentDialogs::HasOpener(KMDocumentDialogs::kSceneNumbers) && HeaderAndFooterOfText();
});

}  // namespace

namespace KMDocumentDialogs {

// An empty opener removes the entry, so the map never keeps an empty function and HasOpener needs
// only to look for the id.
void SetOpener(KVCommandID id, Opener opener) {
    if (opener)
        Openers()[id] = std::move(opener);
    else
        Openers().erase(id);
}

void SetHeaderAndFooterOfText(TextOpener opener) {
    HeaderAndFooterOfText() = std::move(opener);
}

bool OpenHeaderAndFooterOfText(KVFolioDocument& document, KVMultiPageText& text, QWidget* window) {
    const TextOpener opener = HeaderAndFooterOfText();
    if (!opener) return false;
    opener(document, text, window);
    return true;
}

bool HasOpener(KVCommandID id) {
    return Openers().count(id) != 0;
}

bool Open(KVCommandID id, KVFolioDocument& document, QWidget* window) {
    const auto found = Openers().find(id);
    if (found == Openers().end()) return false;
    // A copy: the dialog may install openers while it runs (a test does).
    const Opener opener = found->second;
    opener(document, window);
    return true;
}

}  // namespace KMDocumentDialogs
