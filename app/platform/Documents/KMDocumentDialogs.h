#pragma once
// KMDocumentDialogs: the dialogs of the Format menu that a document's command handler opens, made
// by the areas above it (the elements and reformat dialogs for a script; header and footer for any
// text document).

#include <functional>

#include "Common/UI/KVCommandID.h"
#include "app/Documents/KVDocumentCommandTable.h"

class KVFolioDocument;
class KVMultiPageText;
class QWidget;

// The program's assembly installs one opener per dialog; a command whose opener is missing is
// not the document's (its item stays disabled). Main thread only.
namespace KMDocumentDialogs {
// File > Print Preview...: any text document's pages as they print.
inline constexpr KVCommandID kPrintPreview = 1006;
// File > Combine Scripts...: saved scripts appended to a new copy of the front one.
inline constexpr KVCommandID kCombineScripts = 1011;
// Production > Scene Numbers...: numbering, renumbering or removing a script's scene numbers.
inline constexpr KVCommandID kSceneNumbers = 1202;
// Format > Page Layout...: margins, paper, colours and text options of any text document.
inline constexpr KVCommandID kPageLayout = KVDocumentCommandTable::kPageLayout;
inline constexpr KVCommandID kHeaderAndFooter = 1301;
inline constexpr KVCommandID kElements = 1302;
inline constexpr KVCommandID kReformat = 1304;
// Script > Rename Character...: a character of the script renamed everywhere.
inline constexpr KVCommandID kRenameCharacter = 1516;

// Shows the dialog over the document's window (the parent; may be null) and returns when it closed.
using Opener = std::function<void(KVFolioDocument& document, QWidget* window)>;

void SetOpener(KVCommandID id, Opener opener);

// The header and footer dialog over a text of the document other than its main one (a script's
// title page), over the window (may be null).
using TextOpener = std::function<void(KVFolioDocument& document, KVMultiPageText& text, QWidget* window)>;
void SetHeaderAndFooterOfText(TextOpener opener);
// Runs it; false without one.
bool OpenHeaderAndFooterOfText(KVFolioDocument& document, KVMultiPageText& text, QWidget* window);
bool HasOpener(KVCommandID id);
// Runs the opener of the id; false without one.
bool Open(KVCommandID id, KVFolioDocument& document, QWidget* window);
}  // namespace KMDocumentDialogs
