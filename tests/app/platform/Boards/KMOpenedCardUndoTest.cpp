// A saved script with beat cards, opened with the program's parts: typing into a card's body in the
// beat board's editor is one step of the Edit menu's Undo, which gives the body back as the file
// held it, for a body read with its words and for an empty one alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Controls/KMDisplayItemControl.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/SplitView/KMBeatBoardModel.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Document/KVSPDocument.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APBeatBoardPanel.h"
#include "tests/app/support/APBoardParts.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APRecordingTextTarget.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

using Show = KMKorvelDocument::Show;
// The Boards menu's New Card.
constexpr std::int32_t kNewCardCommand = 2800;

// The window's validation of the menu item with the tag.
std::shared_ptr<apptest::TextCommandItem> Validate(KMScriptWindowController& controller, std::int32_t tag) {
    auto item = std::make_shared<apptest::TextCommandItem>(tag);
    KVCommandUIObject handle(item);
    controller.UpdateCommand(handle);
    return item;
}

std::string WordsOf(KVFolioText& text) {
    return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).StdString();
}

class KMOpenedCardUndoTest : public ::testing::Test {
protected:
    void TearDown() override {
        KMDocumentController::GetShared().CloseAllDocuments();
        KVNotificationCenter::GetInstance().Perform();
        std::error_code ignored;
        std::filesystem::remove(mPath, ignored);
    }

    // A card of each body made on the beat board of a new script's window, as New Card makes it,
    // then the script saved as the program saves it and its window closed.
    void SaveScriptWithCards() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        QApplication::processEvents();
        KMBeatBoardModel* panel = apptest::ShowBeatBoard(controller);
        ASSERT_NE(nullptr, panel);
        const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
        for (const char* words : {"They meet.", ""}) {
            controller.PerformCommand(kNewCardCommand);
            ASSERT_FALSE(board->GetSelectedItems().empty());
            const KVUUID card = board->GetSelectedItems().front();
            board->GetItem(card)->ClearFocusArea();
            if (*words)
                board->GetListItem(card)
                    ->FindValue(kContentAttributeKey)
                    ->GetValue()
                    ->SetText(KVString(words), KVRangeSpec(0, 0));
            mCards.emplace_back(card, words);
        }
        KVNotificationCenter::GetInstance().Perform();
        mPath = (std::filesystem::temp_directory_path() /
                 ("korvel-card-undo-" + std::to_string(::getpid()) + ".kvx"))
                    .string();
        auto* folio = dynamic_cast<KVFolioDocument*>(board->GetScript()->GetOwner());
        ASSERT_NE(nullptr, folio);
        KVFolioXMLFile::WriteXMLFile(*folio, KVFileSpec(mPath));
        KMDocumentController::GetShared().CloseAllDocuments();
        KVNotificationCenter::GetInstance().Perform();
    }

    // File > Open of the saved script, its window shown, turned to the beat board.
    KMScriptWindowController& Open() {
        KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
            mPath, KMDocumentController::Display::kShown);
        EXPECT_NE(nullptr, opened);
        auto* controller = dynamic_cast<KMScriptWindowController*>(opened->GetFirstWindowController());
        EXPECT_NE(nullptr, controller);
        QApplication::processEvents();
        return *controller;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::BoardParts mParts;
    std::string mPath;
    std::vector<std::pair<KVUUID, std::string>> mCards;
};

// A body read from the file records into the script's undo manager, which the board hands it when
// it shows the card: without that, Undo would stay disabled after the typing and the words stay.
TEST_F(KMOpenedCardUndoTest, TypingIntoAnOpenedCardsBodyIsUndoneByTheEditMenu) {
    SaveScriptWithCards();
    KMScriptWindowController& controller = Open();
    KMBeatBoardModel* panel = apptest::ShowBeatBoard(controller);
    ASSERT_NE(nullptr, panel);
    const std::shared_ptr<KVDisplayBoard> board = panel->GetController()->GetBoard();
    KMBoardView* view = panel->GetController()->GetBeatBoardView();
    ASSERT_NE(nullptr, board);
    ASSERT_NE(nullptr, view);
    EXPECT_FALSE(Validate(controller, KMScriptMenuBar::kUndoCommand)->enabled);
    ASSERT_EQ(mCards.size(), board->GetItemCount());
    for (const auto& [id, words] : mCards) {
        SCOPED_TRACE(words);
        const std::shared_ptr<KVListItem> card = board->GetListItem(id);
        ASSERT_NE(nullptr, card);
        KMItemBox* box = view->MoveEditor(id);
        ASSERT_NE(nullptr, box);
        KMDisplayItemControl* control = box->ControlForAttributeName("Content");
        ASSERT_NE(nullptr, control);
        board->GetItem(id)->SetFocusArea(control->EditControlID());
        ASSERT_EQ(control, box->FocusOnControl());
        auto* widget = dynamic_cast<QWidget*>(control);
        ASSERT_NE(nullptr, widget);
        QTest::keyClicks(widget, "Rain");
        QApplication::processEvents();
        KVFolioText& body = *card->FindValue(kContentAttributeKey)->GetValue();
        ASSERT_NE(words, WordsOf(body));
        EXPECT_NE(std::string::npos, WordsOf(body).find("Rain"));

        const std::shared_ptr<apptest::TextCommandItem> undo =
            Validate(controller, KMScriptMenuBar::kUndoCommand);
        EXPECT_TRUE(undo->enabled);
        EXPECT_EQ("Undo Typing", undo->title);
        controller.PerformCommand(KMScriptMenuBar::kUndoCommand);
        QApplication::processEvents();
        EXPECT_EQ(words, WordsOf(*card->FindValue(kContentAttributeKey)->GetValue()));
        EXPECT_FALSE(Validate(controller, KMScriptMenuBar::kUndoCommand)->enabled);
        view->ReleaseEditor();
        QApplication::processEvents();
    }
}

}  // namespace
