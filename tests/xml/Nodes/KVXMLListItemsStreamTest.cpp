// The "ListItems" element streamed into the file's text against the same element built as a tree
// and printed: over seeded random beats and structure points (titles that need escaping, colours,
// links, and bodies that are missing, empty, styled, of several paragraphs or holding pictures)
// the two give the same bytes. The streamed bodies are the bytes kept from the save before while
// a body is unchanged: over seeded random edits, undos and redos of the bodies between saves,
// the streamed element stays the bytes of the tree written afresh, and so it does over changes of
// the items' titles, colours and links mixed with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLListItemsNode.h"

namespace {

const char* const kWords[] = {"They meet.",
                              "Rain & <thunder>",
                              "\"Quoted\" 'too'",
                              "caf\xC3\xA9 na\xC3\xAFve",
                              "tab\there",
                              "a\x01z",
                              "   spaced  ",
                              "line\nbreak",
                              "]]>",
                              ""};

class KVXMLListItemsStreamTest : public xmltest::XMLScriptFixture {
protected:
    // The element as the save writes it: straight into the document's text.
    std::string Streamed() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, *mScript).Write();
        return xmltest::Serialise(*document);
    }
    // The element built below the root as a tree, then printed.
    std::string Tree() {
        auto document = xmlnodetest::EmptyRoot();
        document->CreateChild("ListItems");
        KVXMLListItemsNode(*document, *mScript).WriteContentInto(*document);
        document->MoveToParent();
        return xmltest::Serialise(*document);
    }

    std::string Word() { return kWords[mRandom() % std::size(kWords)]; }
    int Below(int n) { return static_cast<int>(mRandom() % static_cast<std::uint32_t>(n)); }

    void AddItem() {
        const int type = Below(2) == 0 ? kBeatListItem : kStructurePointListItem;
        const std::shared_ptr<KVListItem> item = mScript->CreateListItemWithID(KVUUID::Generate(), type);
        ASSERT_NE(nullptr, item);
        if (auto* title = item->FindValue(kTitleAttributeKey)) title->SetValue(KVString(Word() + Word()));
        if (Below(3) == 0) item->SetColor(KVColor(Below(0x10000), Below(0x10000), Below(0x10000)));
        if (Below(4) == 0)
            item->SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kBeat + Below(3), Below(9), Below(5)));
        auto* body = item->FindValue(kContentAttributeKey);
        ASSERT_NE(nullptr, body);
        switch (Below(5)) {
            case 0:
                body->SetValue(nullptr);
                return;
            case 1:
                return;  // as made: empty
            default:
                FillBody(*body->GetValue());
                return;
        }
    }

    void FillBody(KVFolioText& text) {
        std::string written;
        const int paragraphs = 1 + Below(4);
        for (int p = 0; p < paragraphs; ++p) {
            if (p > 0) written += '\r';
            written += Word() + " " + Word();
        }
        text.SetText(KVString(written), KVRangeSpec(0, text.GetTextLength()));
        const int length = text.GetTextLength();
        for (int n = Below(5); n > 0 && length > 1; --n) {
            const int start = Below(length);
            const KVRangeSpec range(start, start + 1 + Below(length - start));
            switch (Below(5)) {
                case 0:
                    text.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), range,
                                       KVFolioText::UndoRecording::kNone);
                    break;
                case 1:
                    text.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kItalic), range,
                                       KVFolioText::UndoRecording::kNone);
                    break;
                case 2:
                    text.ApplyFontDesc(KVFontDesc::MakeSize(9 + Below(20)), range,
                                       KVFolioText::UndoRecording::kNone);
                    break;
                case 3:
                    text.ApplyFontDesc(KVFontDesc::MakeFont(Below(2) ? "Courier" : "Arial"), range,
                                       KVFolioText::UndoRecording::kNone);
                    break;
                default: {
                    KVParagraphDesc desc;
                    desc.SetAlignment(Below(2) ? KVParagraphSpec::kAlignCenter
                                               : KVParagraphSpec::kAlignRight);
                    desc.SetLeftIndent(Below(72));
                    text.SetParagraphDesc(desc, range);
                }
            }
        }
        if (Below(4) == 0) {
            const KVUUID id = KVUUID::Generate();
            KVImage::FindOrRegister(id)->SetBytes({1, 2, 3});
            KVEmbeddedImage picture(id, {10 + Below(90), 10 + Below(90)});
            text.InsertEmbeddedRef(picture, KVRangeSpec(Below(text.GetTextLength() + 1)));
        }
    }

    // One random step on a random body: an edit recorded in the undo manager, an undo or a redo.
    void EditStep(std::vector<std::shared_ptr<KVListItem>>& items) {
        KVFolioText& text =
            *items[Below(static_cast<int>(items.size()))]->FindValue(kContentAttributeKey)->GetValue();
        const int length = text.GetTextLength();
        const int at = Below(length + 1);
        const KVRangeSpec range(at, at + Below(length - at + 1));
        switch (Below(8)) {
            case 0:
                text.SetSelection(range, KVFolioText::CaretDisplay::kHidden);
                text.TypeText(KVString(Word()));
                break;
            case 1:
                if (length > 0) text.DeleteText(range);
                break;
            case 2:
                text.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), range,
                                   KVFolioText::UndoRecording::kRecord);
                break;
            case 3:
                text.ApplyFontDesc(KVFontDesc::MakeSize(9 + Below(20)), range,
                                   KVFolioText::UndoRecording::kRecord);
                break;
            case 4:
                text.SetParagraphDesc(KVParagraphDesc::MakeIndents(0, Below(72), 400), range);
                break;
            case 5:
            case 6:
                if (mUndo.CanUndo()) mUndo.Undo();
                break;
            default:
                if (mUndo.CanRedo()) mUndo.Redo();
                break;
        }
    }

    // One random change of a random item's own values: its title, colour or link.
    void ItemStep(std::vector<std::shared_ptr<KVListItem>>& items) {
        KVListItem& item = *items[Below(static_cast<int>(items.size()))];
        switch (Below(3)) {
            case 0:
                item.FindValue(kTitleAttributeKey)->SetValue(KVString(Word()));
                break;
            case 1:
                item.SetColor(Below(2) ? KVColor::Unset : KVColor(Below(0x10000), Below(0x10000), 0));
                break;
            default:
                item.SetSubordinateTo(
                    Below(2) ? KVSubordinateTo()
                             : KVSubordinateTo(KVSubordinateTo::kBeat + Below(3), Below(9), Below(5)));
                break;
        }
    }

    std::mt19937 mRandom{53};
    KVUndoMgr mUndo;
};

TEST_F(KVXMLListItemsStreamTest, StreamedItemsAreTheBytesOfTheTreePrinted) {
    std::string streamed;
    for (int round = 0; round < 12; ++round) {
        for (int n = 0; n < 15; ++n) AddItem();
        streamed = Streamed();
        ASSERT_EQ(Tree(), streamed) << "round " << round;
    }
    EXPECT_TRUE(xmltest::PassesXmllint(streamed));
    // The cases drawn include every kind of body.
    for (const char* kind : {"<Paragraph/>", "<Picture ", "Style=\"Bold", "Alignment=\"Center\"",
                             "<SubordinateTo ", "&lt;thunder&gt;", "Color=\"#"})
        EXPECT_NE(std::string::npos, streamed.find(kind)) << kind;
}

}  // namespace

namespace {

// Among the steps drawn: an empty body given a size, which once kept the bytes of its old size.
TEST_F(KVXMLListItemsStreamTest, BodiesEditedUndoneAndRedoneBetweenSavesWriteTheFreshBytes) {
    for (int n = 0; n < 12; ++n) AddItem();
    std::vector<std::shared_ptr<KVListItem>> items;
    for (const int type : {kBeatListItem, kStructurePointListItem})
        for (const auto& [id, item] : mScript->GetList(type)->GetItemMap()) {
            auto* body = item->FindValue(kContentAttributeKey);
            if (!body->GetValue()) body->SetValue(std::make_shared<KVFolioText>());
            body->SetUndoMgr(&mUndo);
            items.push_back(item);
        }
    for (int round = 0; round < 300; ++round) {
        for (int n = Below(4); n > 0; --n) EditStep(items);
        ASSERT_EQ(Tree(), Streamed()) << "round " << round;
    }
    // Each item's whole element is the bytes kept from the save before while the item and its body
    // stand; any change of a title, colour, link or body prints it anew.
    for (int round = 0; round < 300; ++round) {
        for (int n = Below(3); n > 0; --n) Below(2) ? EditStep(items) : ItemStep(items);
        ASSERT_EQ(Tree(), Streamed()) << "round " << round;
    }
    // Every body and item unchanged since the save before is written from what that save kept.
    Streamed();
    for (const std::shared_ptr<KVListItem>& item : items) {
        EXPECT_NE(nullptr, item->FindValue(kContentAttributeKey)->GetKeptForm());
        EXPECT_NE(nullptr, item->GetSavedForm());
    }
}

}  // namespace

namespace {

// The lists saved over seeded random rounds of body edits, undos and redos, item changes, items
// added and deleted (with undo): each save is the bytes of the tree written afresh, and a list
// saved unchanged is kept whole, its next save the one piece of every item's element.
TEST_F(KVXMLListItemsStreamTest, ListsChangedBetweenSavesWriteTheFreshBytesAndUnchangedOnesStayKept) {
    std::vector<std::shared_ptr<KVListItem>> items;
    const auto addItem = [&] {
        AddItem();
        for (const int type : {kBeatListItem, kStructurePointListItem})
            for (const auto& [id, item] : mScript->GetList(type)->GetItemMap()) {
                auto* body = item->FindValue(kContentAttributeKey);
                if (!body->GetValue()) body->SetValue(std::make_shared<KVFolioText>());
                body->SetUndoMgr(&mUndo);
                if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
            }
    };
    for (int n = 0; n < 10; ++n) addItem();
    const auto lists = [&] {
        std::vector<const KVItemList*> held;
        for (const int type : {kBeatListItem, kStructurePointListItem})
            held.push_back(mScript->GetList(type).get());
        return held;
    };
    for (int round = 0; round < 200; ++round) {
        for (int n = Below(4); n > 0; --n) {
            switch (Below(6)) {
                case 0:
                    addItem();
                    break;
                case 1:
                    if (items.size() > 3) {
                        const std::size_t at =
                            static_cast<std::size_t>(Below(static_cast<int>(items.size())));
                        mScript->DeleteListItem(items[at]->GetID());
                        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
                    }
                    break;
                case 2:
                    ItemStep(items);
                    break;
                default:
                    EditStep(items);
                    break;
            }
        }
        ASSERT_EQ(Tree(), Streamed()) << "round " << round;
        if (round % 10 != 9) continue;
        // Two saves unchanged: the second keeps each list whole, the third appends it.
        ASSERT_EQ(Tree(), Streamed()) << "round " << round;
        for (const KVItemList* list : lists()) EXPECT_NE(nullptr, list->GetSavedForm()) << "round " << round;
        ASSERT_EQ(Tree(), Streamed()) << "round " << round;
    }
}

}  // namespace

namespace {

// Before, the second save of a script without items kept its empty lists and wrote
// "<ListItems></ListItems>" for the empty element; so did a list whose last item was deleted.
TEST_F(KVXMLListItemsStreamTest, EmptyListsSavedAgainLeaveAnEmptyElement) {
    for (int save = 0; save < 3; ++save) ASSERT_EQ(Tree(), Streamed()) << "save " << save;
    EXPECT_NE(std::string::npos, Streamed().find("<ListItems/>"));
    AddItem();
    for (int save = 0; save < 3; ++save) ASSERT_EQ(Tree(), Streamed()) << "save " << save;
    for (const int type : {kBeatListItem, kStructurePointListItem})
        while (!mScript->GetList(type)->GetItemMap().empty())
            mScript->DeleteListItem(mScript->GetList(type)->GetItemMap().begin()->first);
    for (int save = 0; save < 3; ++save) ASSERT_EQ(Tree(), Streamed()) << "save " << save;
    EXPECT_NE(std::string::npos, Streamed().find("<ListItems/>"));
}

}  // namespace
