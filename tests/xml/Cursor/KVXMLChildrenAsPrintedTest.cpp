// An element's children appended as the bytes a file holds (KVXML::AppendChildrenAsPrinted) where
// those are what a copy of each prints: over the printer's own bytes and variants of them that a
// reader takes alike (other line breaks, spacing, quotes, references, spelled-out tags, comments),
// the bytes are taken as they are exactly for the printer's, and whatever is appended is what the
// copies print.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Common/Streams/KVMemObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

const char* const kPath[] = {"ListItems", "ListItem", "Content"};

// A file whose body element holds paragraphs of runs with values and texts to escape.
std::string PrintedFile() {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument("Korvel");
    for (const char* name : kPath) document->CreateChild(name);
    const char* const texts[] = {
        "They meet.", "Rain & <thunder> \"q\" 'a'", "tab\there", "line\nbreak", "cr\rhere", "  ",
        "caf\xC3\xA9"};
    for (int paragraph = 0; paragraph < 3; ++paragraph) {
        document->CreateChild("Paragraph");
        document->SetAttribute("Alignment", paragraph == 1 ? "a > b 'c'" : "Left");
        document->SetAttribute("Tabs", paragraph == 2 ? "1\t2\n3\r4 & <5> \"6\"" : "");
        for (const char* text : texts) {
            document->CreateChild("Text");
            document->SetAttribute("Font", "Arial");
            document->AddText(text);
            document->MoveToParent();
        }
        document->CreateChild("Text");
        document->SetAttribute("Font", "Empty");
        document->MoveToParent();
        document->MoveToParent();
    }
    document->CreateChild("Paragraph");
    document->MoveToParent();
    return document->SaveToString();
}

std::unique_ptr<KVXML> OpenedOnBody(const std::string& file) {
    KVMemObject block(static_cast<int>(file.size()));
    block.Write(file.data(), static_cast<int>(file.size()));
    std::unique_ptr<KVXML> opened = KVXMLFactory::GetInstance().LoadXML(block);
    if (!opened) return nullptr;
    for (const char* name : kPath)
        if (!opened->MoveToChild(name)) return nullptr;
    return opened;
}

// The body element written at the file's depth, its children appended by `append`.
std::string Written(const std::function<void(KVXML&)>& append) {
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().CreateXML();
    document->CreateDocument("Korvel");
    document->CreateChild(kPath[0]);
    document->CreateChild(kPath[1]);
    document->WriteStreamedChild(kPath[2], append);
    return document->SaveToString();
}

// Copies of the child elements, as a body waiting with a copy of its element appends them.
std::string WrittenFromCopies(const KVXML& opened) {
    std::unique_ptr<KVXML> copy = opened.CopyCurrentNode();
    EXPECT_TRUE(copy->MoveToChild(kPath[2]));
    return Written([&copy](KVXML& into) {
        if (!copy->MoveToFirstChild()) return;
        do {
            if (copy->GetNodeType() == KVXML::kElementNode) into.AppendCopyOf(*copy);
        } while (copy->MoveToNextSibling());
        copy->MoveToParent();
    });
}

struct VariantCase {
    const char* name;
    std::function<std::string(std::string)> change;
    bool taken;  // whether the bytes are taken as they are
};

TEST(KVXMLChildrenAsPrintedTest, ThePrintersBytesAreTakenAsTheyAreAndOthersNeverPrintOtherwise) {
    const auto first = [](const std::string& from, const std::string& to) {
        return [from, to](std::string bytes) {
            const std::size_t at = bytes.find(from);
            EXPECT_NE(std::string::npos, at) << from;
            return at == std::string::npos ? bytes : bytes.replace(at, from.size(), to);
        };
    };
    const auto everyLineFeed = [](std::string bytes) {
        std::string out;
        for (const char c : bytes) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    const VariantCase cases[] = {
        {"as printed", [](std::string bytes) { return bytes; }, true},
        {"line breaks of CR LF", everyLineFeed, false},
        {"two spaces between attributes", first("\" Tabs=", "\"  Tabs="), false},
        {"single quotes", first("Font=\"Arial\"", "Font='Arial'"), false},
        {"a reference not printed so", first("They meet.", "They me&#101;t."), false},
        {"a > in a text as it is", first("&lt;thunder&gt;", "&lt;thunder>"), false},
        {"an empty run spelled out", first("Font=\"Empty\"/>", "Font=\"Empty\"></Text>"), false},
        {"an empty paragraph spelled out", first("<Paragraph/>", "<Paragraph></Paragraph>"), false},
        {"indented otherwise", first("\n        <Paragraph", "\n       <Paragraph"), false},
        {"a comment", first("<Content>", "<Content><!-- x -->"), false},
        {"CDATA", first("They meet.", "<![CDATA[They meet.]]>"), false},
        {"a text beside the paragraphs", first("</Paragraph>", "</Paragraph>x"), false},
        {"space in an end tag", first("</Paragraph>", "</Paragraph >"), false},
    };
    const std::string file = PrintedFile();
    for (const VariantCase& c : cases) {
        const std::unique_ptr<KVXML> opened = OpenedOnBody(c.change(file));
        ASSERT_NE(nullptr, opened) << c.name;
        const std::optional<std::string_view> bytes = opened->GetElementBytes();
        ASSERT_TRUE(bytes.has_value()) << c.name;
        bool taken = false;
        const std::string appended =
            Written([&](KVXML& into) { taken = into.AppendChildrenAsPrinted(std::string(*bytes)); });
        EXPECT_EQ(c.taken, taken) << c.name;
        if (taken) {
            EXPECT_EQ(WrittenFromCopies(*opened), appended) << c.name;
        }
    }
    // The printer's bytes are the file's own.
    EXPECT_EQ(file, WrittenFromCopies(*OpenedOnBody(file)));
}

TEST(KVXMLChildrenAsPrintedTest, ADocumentThatBuildsATreeTakesNoBytes) {
    std::unique_ptr<KVXML> tree = KVXMLFactory::GetInstance().CreateXML();
    tree->CreateDocument("Korvel");
    EXPECT_FALSE(tree->AppendChildrenAsPrinted("<Content>\n  <Paragraph/>\n</Content>"));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Korvel/>\n",
              tree->SaveToString());
}

}  // namespace
