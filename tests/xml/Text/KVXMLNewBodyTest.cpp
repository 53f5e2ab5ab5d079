// New list item bodies in the file: every body still as a new card has it prints the bytes a new
// body prints, from one kept form and without being made; a file's body element holding exactly
// those bytes reads as a new body, and any other reads as before. Saves after an open are the
// bytes the file was read from, and a body read as new takes typing as a new card's body does.
#include "xml/Text/KVXMLNewBody.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Nodes/KVXMLListItemsNode.h"
#include "xml/Text/KVXMLKeptParagraphs.h"

namespace {

using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;

const char* const kIds[] = {"0a000000-0000-4000-8000-000000000001", "0b000000-0000-4000-8000-000000000002",
                            "0c000000-0000-4000-8000-000000000003", "0d000000-0000-4000-8000-000000000004"};

KVUUID Id(const char* text) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(text, id));
    return id;
}

BodyValue& Body(KVScript& script, const char* id) {
    int type = 0;
    return *script.FindListItemAnywhere(Id(id), type)->FindValue(kContentAttributeKey);
}

void Type(KVFolioText& text, const char* words) {
    text.SetSelection(KVRangeSpec(text.GetTextLength()), KVFolioText::CaretDisplay::kHidden);
    text.TypeText(KVString(words));
}

class KVXMLNewBodyTest : public xmltest::XMLScriptFixture {
protected:
    // The file as the save writes its list items: streamed.
    static std::string Saved(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, script).Write();
        return xmltest::Serialise(*document);
    }
    // The same element built as a tree, every body written afresh.
    static std::string Tree(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        document->CreateChild("ListItems");
        KVXMLListItemsNode(*document, script).WriteContentInto(*document);
        document->MoveToParent();
        return xmltest::Serialise(*document);
    }
    // A new script holding what the file reads as.
    std::unique_ptr<KVScript> Opened(const std::string& file) {
        std::unique_ptr<KVScript> script = MakePagedScript();
        const std::unique_ptr<KVXML> document = xmltest::Parse(file);
        KVXMLListItemsNode(*document, *script).Read();
        return script;
    }
    // The same read from the file opened as the program opens one, its elements' bytes kept.
    std::unique_ptr<KVScript> OpenedAsFile(const std::string& file) {
        std::unique_ptr<KVScript> script = MakePagedScript();
        KVMemObject block(static_cast<int>(file.size()));
        block.Write(file.data(), static_cast<int>(file.size()));
        const std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().LoadXML(block);
        EXPECT_TRUE(document && document->GetElementBytes());
        if (document) KVXMLListItemsNode(*document, *script).Read();
        return script;
    }
    // Four beats: two with new bodies, one with words, one whose words were typed and deleted.
    void AddBeats(KVScript& script) {
        for (const char* id : kIds) script.CreateListItemWithID(Id(id), kBeatListItem);
        Type(*Body(script, kIds[2]).GetValue(), "They meet.");
        KVFolioText& emptied = *Body(script, kIds[3]).GetValue();
        Type(emptied, "x");
        emptied.DeleteText(KVRangeSpec(0, emptied.GetTextLength()));
    }
};

TEST_F(KVXMLNewBodyTest, NewBodiesPrintTheBytesOfTheTreeWithoutKeepingAFormOfTheirOwn) {
    AddBeats(*mScript);
    // Twice: the second save appends what the first kept.
    for (int save = 0; save < 2; ++save) ASSERT_EQ(Tree(*mScript), Saved(*mScript)) << "save " << save;
    for (const char* id : {kIds[0], kIds[1]}) {
        EXPECT_TRUE(Body(*mScript, id).IsNewBody()) << id;
        EXPECT_EQ(nullptr, Body(*mScript, id).GetKeptForm()) << id;
    }
}

TEST_F(KVXMLNewBodyTest, AWaitingNewBodyIsPrintedWithoutBeingMade) {
    BodyValue waiting(BodyValue::NewBody::kWaits);
    BodyValue made;
    auto streamed = xmlnodetest::EmptyRoot();
    auto tree = xmlnodetest::EmptyRoot();
    for (int save = 0; save < 2; ++save) {
        streamed->WriteStreamedChild("Content",
                                     [&](KVXML& stream) { KVXMLKeptParagraphs::Write(stream, waiting); });
        tree->CreateChild("Content");
        KVXMLKeptParagraphs::Write(*tree, made);
        tree->MoveToParent();
    }
    EXPECT_EQ(xmltest::Serialise(*tree), xmltest::Serialise(*streamed));
    EXPECT_FALSE(waiting.IsMade());
}

TEST_F(KVXMLNewBodyTest, NewBodiesReadFromAFileAreNewBodiesAndTheNextSaveIsTheFile) {
    AddBeats(*mScript);
    const std::string file = Saved(*mScript);
    const std::unique_ptr<KVScript> opened = Opened(file);
    // The body whose words were deleted prints what a new body prints, and reads as one.
    const bool newBody[] = {true, true, false, true};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(newBody[n], Body(*opened, kIds[n]).IsNewBody()) << n;
    EXPECT_EQ(file, Saved(*opened));
    EXPECT_EQ(file, Tree(*opened));
    EXPECT_EQ("They meet.",
              Body(*opened, kIds[2]).GetValue()->GetText(KVRangeSpec(0, 10), false, false).ToStdString());
}

// Typing into a body read as new gives what typing into the card's body gave before the save.
TEST_F(KVXMLNewBodyTest, ABodyReadAsNewTakesTypingAsANewCardsBodyDoes) {
    AddBeats(*mScript);
    const std::unique_ptr<KVScript> opened = Opened(Saved(*mScript));
    for (KVScript* script : {mScript.get(), opened.get()}) {
        KVFolioText& text = *Body(*script, kIds[0]).GetValue();
        Type(text, "Rain");
        text.ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(0, 2),
                           KVFolioText::UndoRecording::kNone);
        Type(text, " falls.");
    }
    EXPECT_EQ(Tree(*mScript), Tree(*opened));
    EXPECT_EQ(Saved(*mScript), Saved(*opened));
}

// Each change of a new body's element in the file makes it a body like any other, read as it
// stands and saved as the tree of what was read.
TEST_F(KVXMLNewBodyTest, ABodyElementThatDiffersAnywhereFromANewBodysIsReadAsBefore) {
    AddBeats(*mScript);
    const std::string file = Saved(*mScript);
    const std::string text = "<Text Font=\"Arial\" Size=\"12\"";
    ASSERT_NE(std::string::npos, file.find(text));
    struct Case {
        const char* name;
        std::function<std::string(std::string)> change;
    };
    const auto first = [&](const std::string& from, const std::string& to) {
        return [from, to](std::string bytes) {
            const std::size_t at = bytes.find(from);
            EXPECT_NE(std::string::npos, at) << from;
            return bytes.replace(at, from.size(), to);
        };
    };
    const Case cases[] = {
        {"another size", first(text, "<Text Font=\"Arial\" Size=\"13\"")},
        {"another font", first(text, "<Text Font=\"Courier\" Size=\"12\"")},
        {"centred", first("Alignment=\"Left\"", "Alignment=\"Center\"")},
        {"words in the run", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\">Hi</Text>")},
        {"an attribute more", first(text, "<Text Extra=\"1\" Font=\"Arial\" Size=\"12\"")},
        {"indented otherwise", first("\n        <Paragraph ", "\n    <Paragraph ")},
        {"a second paragraph", first("</Paragraph>", "</Paragraph><Paragraph/>")},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<KVScript> opened = Opened(c.change(file));
        EXPECT_FALSE(Body(*opened, kIds[0]).IsNewBody()) << c.name;
        EXPECT_TRUE(Body(*opened, kIds[1]).IsNewBody()) << c.name;
        EXPECT_EQ(Tree(*opened), Saved(*opened)) << c.name;
    }
}

// A file opened as the program opens one tells a new body by the bytes of its element where it
// can, and by its tree where the bytes differ and may still hold a new body's tree (other line
// breaks, quotes, spacing, order of attributes, references): each body reads as it reads from the
// tree, and saves the same.
TEST_F(KVXMLNewBodyTest, ABodyOfAFileOpenedToBeReadIsNewExactlyWhenItsTreeIsANewBodys) {
    AddBeats(*mScript);
    const std::string file = Saved(*mScript);
    struct Case {
        const char* name;
        std::function<std::string(std::string)> change;
        bool newBody;  // of the first beat
    };
    const auto first = [](const std::string& from, const std::string& to) {
        return [from, to](std::string bytes) {
            const std::size_t at = bytes.find(from);
            EXPECT_NE(std::string::npos, at) << from;
            return bytes.replace(at, from.size(), to);
        };
    };
    const auto everyLineFeed = [](std::string bytes) {
        std::string out;
        for (const char c : bytes) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    const Case cases[] = {
        {"as written", [](std::string bytes) { return bytes; }, true},
        {"line breaks of CR LF", everyLineFeed, true},
        {"single quotes", first("<Text Font=\"Arial\"", "<Text Font='Arial'"), true},
        {"spaced attributes", first("<Text Font=", "<Text \n  Font="), true},
        {"attributes reordered", first("Font=\"Arial\" Size=\"12\"", "Size=\"12\" Font=\"Arial\""), true},
        {"an end tag", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\"></Text >"), true},
        {"a reference for a space", first("  <Paragraph ", " &#32;<Paragraph "), true},
        {"a reference before the end", first("  </Content>", " &#x20;</Content>"), true},
        {"words in the run", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\">Hi</Text>"), false},
        {"a reference in the run", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\">&#72;</Text>"),
         false},
        {"a space in the run", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\"> </Text>"), false},
        {"words after the paragraph", first("</Paragraph>", "</Paragraph>x"), false},
        {"a comment", first("<Content>", "<Content><!-- a > b -->"), false},
        {"CDATA", first("AdornmentStyle=\"0\"/>", "AdornmentStyle=\"0\"><![CDATA[ ]]></Text>"), false},
        {"another size", first("Size=\"12\"", "Size=\"13\""), false},
    };
    for (const Case& c : cases) {
        const std::string changed = c.change(file);
        const std::unique_ptr<KVScript> tree = Opened(changed);
        const std::unique_ptr<KVScript> read = OpenedAsFile(changed);
        EXPECT_EQ(c.newBody, Body(*read, kIds[0]).IsNewBody()) << c.name;
        for (const char* id : kIds)
            EXPECT_EQ(Body(*tree, id).IsNewBody(), Body(*read, id).IsNewBody()) << c.name;
        EXPECT_EQ(Saved(*tree), Saved(*read)) << c.name;
    }
}

}  // namespace
