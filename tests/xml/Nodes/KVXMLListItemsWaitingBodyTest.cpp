// The bodies of list items opened from a file wait as the bytes of their "Content" element
// (KVXML::GetElementBytes) where a tree document waits with a copy of the element: over a table of
// items (empty, plain, styled, with references, CDATA, comments, several paragraphs, hand-written
// and damaged), both open alike, save the same bytes unchanged (those of the file itself where the
// program wrote it), and give, when asked for, the bodies a full read makes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Nodes/KVXMLListItemsNode.h"

namespace {

using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

const char* const kParagraph =
    "<Paragraph Alignment=\"Left\" Spacing=\"1\" SpaceBefore=\"0\" Leading=\"Regular\" LeftIndent=\"0.00\" "
    "RightIndent=\"1.39\" FirstIndent=\"0.00\" StartsNewPage=\"No\">";
const char* const kRun =
    "<Text Font=\"Arial\" Size=\"12\" Style=\"\" Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" "
    "RevisionID=\"0\" AdornmentStyle=\"0\">";

std::string Item(const std::string& id, const std::string& content) {
    return "<ListItem Id=\"0a000000-0000-4000-8000-0000000000" + id +
           "\" Title=\"T\" Type=\"Beat\" Color=\"#FFFFFFFFFFFF\">" + content + "</ListItem>";
}

std::string Body(const std::string& runs) {
    return std::string("<Content>") + kParagraph + runs + "</Paragraph></Content>";
}

struct ItemsCase {
    const char* name;
    std::string items;  // the children of "ListItems"
};

// Hand-written items: what the program does not write, or not so.
std::vector<ItemsCase> HandWrittenCases() {
    const std::string run = kRun;
    return {
        {"compact plain", Item("01", Body(run + "They meet.</Text>"))},
        {"references",
         Item("02", Body(run + "Rain &amp; &lt;thunder&gt; &#233;t&#xE9; &quot;q&quot;</Text>"))},
        {"references in values",
         Item("03",
              Body("<Text Font='Ari&amp;al' Size='12' Style='Bold' Color='#000000000000'>a &gt; b</Text>"))},
        {"CDATA", Item("04", Body(run + "<![CDATA[<not> & markup]]></Text>"))},
        {"a comment",
         Item("05", "<Content><!-- </Content> --><Paragraph><Text>x</Text></Paragraph></Content>")},
        {"quoted markup",
         Item("06", "<Content><Paragraph Alignment='>'><Text Font=\"/>\">y</Text></Paragraph></Content>")},
        {"line breaks", Item("07",
                             "<Content>\r\n<Paragraph>\r\n<Text>line\r\nbreak</Text>\r\n</Paragraph>\r\n"
                             "</Content>")},
        {"several paragraphs",
         Item("08",
              "<Content><Paragraph><Text>one</Text></Paragraph>  <Paragraph><Text Style='Italic'>two"
              "</Text><Text>three</Text></Paragraph><Paragraph/></Content>")},
        {"empty content", Item("09", "<Content/>") + Item("10", "<Content></Content>") + Item("11", "")},
        {"an empty paragraph", Item("12", "<Content><Paragraph/></Content>")},
        {"damaged values",
         Item("13", Body("<Text Font='' Size='huge' Style='Nonsense' Color='zz'>w</Text>"))},
        {"damaged paragraph", Item("14",
                                   "<Content><Paragraph Alignment='Nowhere' LeftIndent='x'>"
                                   "<Text>w</Text></Paragraph></Content>")},
        {"an element inside a run", Item("15", Body("<Text>a<Bold>b</Bold></Text>"))},
        {"an unknown element",
         Item("16", "<Content><Paragraph><Text>a</Text><Other/></Paragraph></Content>")},
        {"text beside paragraphs",
         Item("17", "<Content>stray<Paragraph><Text>a</Text></Paragraph></Content>")},
        {"a second content",
         Item("18",
              "<Content><Paragraph><Text>a</Text></Paragraph></Content><Content><Paragraph>"
              "<Text>b</Text></Paragraph></Content>")},
    };
}

class KVXMLListItemsWaitingBodyTest : public xmltest::XMLScriptFixture {
protected:
    // The items' element as a save writes it.
    static std::string Saved(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, script).Write();
        return ElementOf(xmltest::Serialise(*document));
    }

    static std::string ElementOf(const std::string& xml) {
        const std::size_t start = xml.find("<ListItems");
        const std::size_t end = xml.find("</ListItems>");
        if (start == std::string::npos) return {};
        if (end == std::string::npos) return xml.substr(start, xml.find("/>", start) + 2 - start);
        return xml.substr(start, end + std::string("</ListItems>").size() - start);
    }

    // The file read into a new script from a document opened as a file is (its element bytes
    // kept) or from a tree.
    enum class Opened { kAsFile, kAsTree };
    std::unique_ptr<KVScript> Open(const std::string& file, Opened as) {
        std::unique_ptr<KVXML> document;
        if (as == Opened::kAsFile) {
            KVMemObject block(static_cast<int>(file.size()));
            block.Write(file.data(), static_cast<int>(file.size()));
            document = KVXMLFactory::GetInstance().LoadXML(block);
            EXPECT_TRUE(document && document->GetElementBytes());
        } else {
            document = xmltest::Parse(file);
        }
        if (!document) return nullptr;
        std::unique_ptr<KVScript> script = MakePagedScript();
        KVXMLListItemsNode(*document, *script).Read();
        return script;
    }

    // Each item's body as its state, by the item's id.
    static std::map<std::string, std::string> BodyStates(KVScript& script) {
        std::map<std::string, std::string> states;
        for (const int type : script.GetListTypes())
            for (const auto& [id, item] : script.GetList(type)->GetItemMap()) {
                const BodyValue* body = item->FindValue(kContentAttributeKey);
                std::string idText;
                KVUUID::ToString(item->GetID(), idText);
                states[idText] = !body ? "none"
                                       : std::string(body->IsMade() ? "made" : "waiting") +
                                             (body->IsNewBody() ? " new" : "") +
                                             (body->GetWaitingSource() ? " from its element" : "");
            }
        return states;
    }

    // Each item's body asked for, as its words, by the item's id.
    static std::map<std::string, std::string> BodyWords(KVScript& script) {
        std::map<std::string, std::string> words;
        for (const int type : script.GetListTypes())
            for (const auto& [id, item] : script.GetList(type)->GetItemMap()) {
                const BodyValue* body = item->FindValue(kContentAttributeKey);
                KVFolioText* text = body ? body->GetValue().get() : nullptr;
                std::string idText;
                KVUUID::ToString(item->GetID(), idText);
                words[idText] = text ? text->GetText(KVRangeSpec(0, text->GetTextLength()),
                                                     KVFolioText::CaseMapping::kAsStored,
                                                     KVFolioText::EmbeddedMarks::kKeep)
                                           .ToStdString()
                                     : "(none)";
            }
        return words;
    }

    // Opens the file both ways and, with every body read at once, a third: the same items, bodies
    // and saved bytes from each. Answers the bytes saved unchanged from the file's bytes.
    std::string ExpectOpenedAlike(const std::string& file, const std::string& name) {
        std::unique_ptr<KVScript> bytes = Open(file, Opened::kAsFile);
        std::unique_ptr<KVScript> tree = Open(file, Opened::kAsTree);
        std::unique_ptr<KVScript> full;
        {
            const xmltest::DefersNothing now;
            full = Open(file, Opened::kAsFile);
        }
        if (!bytes || !tree || !full) {
            ADD_FAILURE() << name;
            return {};
        }
        EXPECT_EQ(BodyStates(*tree), BodyStates(*bytes)) << name;
        const std::string saved = Saved(*bytes);
        EXPECT_EQ(Saved(*tree), saved) << name;
        // Saved again while waiting, then asked for: the bodies a full read makes, saved as it saves
        // them (a body waiting saves its file's paragraphs, a made one what it holds).
        EXPECT_EQ(saved, Saved(*bytes)) << name;
        EXPECT_EQ(BodyWords(*full), BodyWords(*bytes)) << name;
        EXPECT_EQ(BodyWords(*full), BodyWords(*tree)) << name;
        EXPECT_EQ(Saved(*full), Saved(*bytes)) << name;
        EXPECT_EQ(Saved(*full), Saved(*tree)) << name;
        return saved;
    }
};

TEST_F(KVXMLListItemsWaitingBodyTest, HandWrittenItemsOpenAndSaveAsFromACopyOfTheirElement) {
    for (const ItemsCase& c : HandWrittenCases())
        ExpectOpenedAlike("<Korvel><ListItems>" + c.items + "</ListItems></Korvel>", c.name);
}

// The program's own file: every kind of body it writes, saved again unchanged, is the file's bytes.
TEST_F(KVXMLListItemsWaitingBodyTest, AWrittenFileSavedUnchangedIsItsOwnBytes) {
    const char* const words[] = {"They meet.",  "Rain & <thunder> \"q\" 'a'",
                                 "caf\xC3\xA9", "tab\there",
                                 "   spaced  ", "one\rtwo\rthree",
                                 "]]>",         ""};
    int n = 0;
    for (const char* text : words) {
        for (const bool styled : {false, true}) {
            const std::shared_ptr<KVListItem> item = mScript->CreateListItemWithID(
                KVUUID::Generate(), n % 2 ? kBeatListItem : kStructurePointListItem);
            ASSERT_NE(nullptr, item);
            item->FindValue(kTitleAttributeKey)->SetValue(KVString(std::string("Item & ") + text));
            item->SetColor(KVColor(0x1000 * n, 0x2000, 0x3000));
            KVFolioText& body = *item->FindValue(kContentAttributeKey)->GetValue();
            body.SetText(KVString(text), KVRangeSpec(0, body.GetTextLength()));
            if (styled && body.GetTextLength() > 1)
                body.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold),
                                   KVRangeSpec(1, body.GetTextLength()), KVFolioText::UndoRecording::kNone);
            ++n;
        }
    }
    // And an item whose body was never touched.
    mScript->CreateListItemWithID(KVUUID::Generate(), kBeatListItem);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLListItemsNode(*document, *mScript).Write();
    const std::string file = xmltest::Serialise(*document);
    EXPECT_EQ(ElementOf(file), ExpectOpenedAlike(file, "written"));
}

}  // namespace
