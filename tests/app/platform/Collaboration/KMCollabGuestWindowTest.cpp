// A guest who joins with a script of its own in front gets the host's script in a new window of
// its own; its own script is left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDisplayPane.h"
#include "FolioText/Display/KVTextPane.h"
#include "app/platform/Collaboration/KMCollabFactory.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Text/KVCollabFolioMouseListener.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

KVSPDocument* ScriptOf(KMNSDocument& document) {
    KMDocument* mac = document.GetMacDocument();
    return mac ? dynamic_cast<KVSPDocument*>(mac->GetCoreDocument()) : nullptr;
}

// The program's factory, which opens the session's window, for a test's length: an earlier test
// may have left the library's own in the slot. The one it replaced goes back at the end.
class ProgramCollabFactory {
public:
    ProgramCollabFactory()
        : mPrevious(KVCollabFactory::ExchangeInstance(std::make_unique<KMCollabFactory>())) {}
    ~ProgramCollabFactory() { KVCollabFactory::ExchangeInstance(std::move(mPrevious)); }
    ProgramCollabFactory(const ProgramCollabFactory&) = delete;
    ProgramCollabFactory& operator=(const ProgramCollabFactory&) = delete;

private:
    std::unique_ptr<KVCollabFactory> mPrevious;
};

TEST(KMCollabGuestWindowTest, AGuestWithAScriptOfItsOwnGetsTheHostsInANewWindow) {
    apptest::DocumentEnvironment environment;
    const ProgramCollabFactory factory;
    KMDocumentController& documents = KMDocumentController::GetShared();
    // The guest's own script, with a scene in it, is in front when it joins.
    KMKorvelDocument* own = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_NE(own, nullptr);
    KVSPDocument* ownScript = ScriptOf(*own);
    ASSERT_NE(ownScript, nullptr);
    ScriptTesting::FillParagraphs(*ownScript->GetScript(), {{"INT. MINE - DAY", SH}, {"My own scene.", A}});
    const std::string ownBefore = ScriptTesting::ContentOf(*ownScript->GetText());

    // The host's script, as the "file" packet carries it.
    KMKorvelDocument* hostDocument =
        KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    KVSPDocument* hostScript = ScriptOf(*hostDocument);
    ScriptTesting::FillParagraphs(
        *hostScript->GetScript(),
        {{"EXT. HOST'S STREET - NIGHT", SH}, {"Rain.", A}, {"ANN", C}, {"Hello.", D}});
    const std::string hostText = ScriptTesting::ContentOf(*hostScript->GetText());
    const std::string xml = KVXMLDocumentFactory::GetInstance().CreateForDocument(hostScript)->GetXMLString();
    documents.RemoveDocument(*hostDocument);
    KVNotificationCenter::GetInstance().Perform();
    ASSERT_EQ(documents.GetDocuments().size(), 1u);

    std::shared_ptr<KVCollabController> controller = KVCollabFactory::GetInstance().GetController();
    KVSPTextCollabCommandDelegate delegate(controller);
    // The guest joined with no document of the session: its record has none.
    controller->SetControlRecord(0, KVCollabControlRecord{});
    std::unique_ptr<KVXMLDocument> reader = KVXMLDocumentFactory::GetInstance().OpenText(xml);
    ASSERT_NE(reader, nullptr);
    // Before the mend nothing made a window: the script was refused and the guest saw nothing.
    ASSERT_TRUE(delegate.OpenReceivedDocument(*controller, 0, *reader));

    const std::vector<KMNSDocument*> open = documents.GetDocuments();
    ASSERT_EQ(open.size(), 2u);
    KMNSDocument* made = open[0] == own ? open[1] : open[0];
    KVSPDocument* received = ScriptOf(*made);
    ASSERT_NE(received, nullptr);
    KMDocumentWindow* window = made->GetMacDocument()->GetDocumentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(ScriptTesting::ContentOf(*received->GetText()), hostText);
    EXPECT_EQ(controller->GetSharedDocument(), received);
    EXPECT_EQ(delegate.GetAttachedText(), received->GetText());
    // Once the writer first clicks into the new window (its text gets its pane then), a press
    // there holds the session's packets until the release. Before, nothing was installed in a
    // window made for the session.
    auto* view = window->GetWidget()->findChild<KMFolioTextView*>();
    ASSERT_NE(view, nullptr);
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(view, &focus);
    KVNotificationCenter::GetInstance().Perform();
    auto* pane = dynamic_cast<KVTextPane*>(received->GetText()->GetPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(dynamic_cast<KVCollabFolioMouseListener*>(&pane->GetMouseListener()), nullptr);
    // The guest's own script is untouched and no part of the session.
    EXPECT_EQ(ScriptTesting::ContentOf(*ownScript->GetText()), ownBefore);
    EXPECT_FALSE(controller->IsSharedDocument(ownScript));

    delegate.DetachFromText();
    received->SetDelegate(nullptr);
    controller->ResetSession();
}

}  // namespace
