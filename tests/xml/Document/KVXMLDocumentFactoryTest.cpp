// Which files and texts the factory takes for native documents, and of which kind.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

// Runs one table of small documents through the factory twice, once as files on disk and once as
// text in memory, and expects the same verdict both ways. A row passes when opening gives an
// object or null as the table says and the yes-or-no questions about kind agree with it. The
// remaining tests cover paths that hold no file and the opposite direction, where an existing
// document is given the XML object it will be written through.
class KVXMLDocumentFactoryTest : public xmltest::XMLDocumentFixture {
protected:
    static KVXMLDocumentFactory& Factory() { return KVXMLDocumentFactory::GetInstance(); }
    KVFile FileOf(const std::string& name, const std::string& bytes) const {
        return KVFile(KVFileSpec(WriteFile(name, bytes)));
    }
};

// Builds a well-formed file around the given root attributes, so a row that uses it unaltered
// differs from the others in its header alone. The attributes are pasted in as they stand and may
// use single quotes.
std::string Root(const std::string& attributes) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvel " + attributes + "><Content/></Korvel>\n";
}

// One input with its expected verdict. A refused input has a null type and must also not count as
// a template.
struct OpenCase {
    const char* name;
    std::string bytes;
    const char* type;  // null: no native document
    bool isTemplate;
};

// The first rows vary the header: the version must be present and a number of at least 1, with 7
// accepted as readily as 4, and the type and the template flag are matched with their exact case.
// The later rows vary the XML itself, and there a correct header does not save a malformed file.
// In the row cut to 60 characters, the declaration and its line break take 39, so what is left of
// the root is "<Korvel Version='4' D", a tag that never closes.
const OpenCase kOpenCases[] = {
    {"a screenplay of the current version", Root("Version='4' DocumentType='Script' Template='No'"), "Script",
     false},
    {"a rich text", Root("Version='4' DocumentType='Text' Template='No'"), "Text", false},
    {"a newer version opens", Root("Version='7' DocumentType='Script' Template='No'"), "Script", false},
    {"version 1 opens", Root("Version='1' DocumentType='Script'"), "Script", false},
    {"a missing version", Root("DocumentType='Script' Template='No'"), nullptr, false},
    {"version 0", Root("Version='0' DocumentType='Script' Template='No'"), nullptr, false},
    {"version abc", Root("Version='abc' DocumentType='Script' Template='No'"), nullptr, false},
    {"a lower-case type", Root("Version='4' DocumentType='script' Template='No'"), nullptr, false},
    {"a missing type", Root("Version='4' Template='No'"), nullptr, false},
    {"Template Yes", Root("Version='4' DocumentType='Script' Template='Yes'"), "Script", true},
    {"Template YES is no template", Root("Version='4' DocumentType='Text' Template='YES'"), "Text", false},
    {"a root of another name", "<Script Version='4' DocumentType='Script' Template='No'/>", nullptr, false},
    {"an empty file", "", nullptr, false},
    {"damaged XML", "<Korvel Version='4' DocumentType='Script'><Content></Korvel>", nullptr, false},
    {"a document cut short", Root("Version='4' DocumentType='Script' Template='No'").substr(0, 60), nullptr,
     false},
    {"text after the root element", Root("Version='4' DocumentType='Script'") + "trailing", nullptr, false},
    // Damaged or hostile files are refused whichever parser reads them.
    {"a document type", "<!DOCTYPE Korvel>" + Root("Version='4' DocumentType='Script'"), nullptr, false},
    {"an entity of its own",
     "<!DOCTYPE Korvel [<!ENTITY e 'x'>]><Korvel Version='4' DocumentType='Script'>&e;</Korvel>", nullptr,
     false},
    {"an undefined entity", "<Korvel Version='4' DocumentType='Script'><Content>&e;</Content></Korvel>",
     nullptr, false},
    {"a lone ampersand", "<Korvel Version='4' DocumentType='Script'><Content>a & b</Content></Korvel>",
     nullptr, false},
    {"a character XML refuses", "<Korvel Version='4' DocumentType='Script'><Content>\x01</Content></Korvel>",
     nullptr, false},
    // Opened before: the parse of the common case decoded the reference as it was.
    {"a reference to a character XML refuses",
     "<Korvel Version='4' DocumentType='Script'><Content>&#1;</Content></Korvel>", nullptr, false},
    {"a broken UTF-8 sequence", "<Korvel Version='4' DocumentType='Script'><Content>\xC3</Content></Korvel>",
     nullptr, false},
    {"an attribute given twice", "<Korvel Version='4' Version='4' DocumentType='Script'/>", nullptr, false},
    {"a second root", Root("Version='4' DocumentType='Script'") + "<Korvel/>", nullptr, false},
    {"a name XML refuses", "<Korvel Version='4' DocumentType='Script'><1Content/></Korvel>", nullptr, false},
    // Files outside the common case that XML allows open as before.
    {"references and characters past ASCII",
     "<Korvel Version='4' DocumentType='Script' "
     "Template='No'><Content>&amp;&#233;\xC3\xA9</Content></Korvel>",
     "Script", false},
    {"another encoding declared",
     "<?xml version='1.0' encoding='ISO-8859-1'?><Korvel Version='4' DocumentType='Text'><Content>caf\xE9"
     "</Content></Korvel>",
     "Text", false},
    {"a section of character data",
     "<Korvel Version='4' DocumentType='Script'><Content><![CDATA[<x>]]></Content></Korvel>", "Script",
     false},
};

TEST_F(KVXMLDocumentFactoryTest, FilesOpenAsTheirHeaderSays) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        // The same file name is used for every row, so each row must write its bytes before the
        // factory is asked.
        const KVFile file = FileOf("case.kvx", c.bytes);
        const std::unique_ptr<KVXMLDocument> opened = Factory().OpenFile(file);
        // Stops the test on a mismatch, so the checks below can rely on the table and the result
        // agreeing about null.
        ASSERT_EQ(c.type != nullptr, opened != nullptr);
        EXPECT_EQ(c.type != nullptr, Factory().IsDocumentFile(file));
        // Asked for refused files as well, where the answer has to be no and not an error.
        EXPECT_EQ(c.isTemplate, Factory().IsTemplateFile(file));
        // A refused row has a null type, and building a std::string from it below would be
        // undefined.
        if (!opened) continue;
        EXPECT_EQ(c.type, opened->GetDocumentType());
        EXPECT_EQ(c.isTemplate, opened->IsTemplate());
        // Opening yields the parsed XML with no screenplay or rich text attached to it, unlike
        // CreateForDocument.
        EXPECT_EQ(opened->GetDocument(), nullptr);
        // Together with the next line this shows that an opened file is of one kind and not the
        // other: for "Script" the first answer is yes and the second no.
        EXPECT_EQ(std::string(c.type) == "Script", Factory().IsScriptFile(file));
        EXPECT_EQ(std::string(c.type) == "Text", Factory().IsTextFile(file));
    }
}

TEST_F(KVXMLDocumentFactoryTest, TextsOpenAsTheSameFilesWould) {
    for (const OpenCase& c : kOpenCases) {
        SCOPED_TRACE(c.name);
        // The same bytes without a file in between, so a row that passed above and fails here
        // points to a difference between the two ways in.
        const std::unique_ptr<KVXMLDocument> opened = Factory().OpenText(c.bytes);
        ASSERT_EQ(c.type != nullptr, opened != nullptr);
        // As with files, refused rows end here, before their null type is used.
        if (!opened) continue;
        EXPECT_EQ(c.type, opened->GetDocumentType());
        EXPECT_EQ(std::string(c.type) == "Script", Factory().IsScriptString(c.bytes));
        EXPECT_EQ(std::string(c.type) == "Text", Factory().IsTextString(c.bytes));
    }
}

TEST_F(KVXMLDocumentFactoryTest, AMissingFileOrAFolderIsNoDocument) {
    // A path with nothing behind it gives null, the same answer as an unreadable file, so callers
    // have one case to handle.
    EXPECT_EQ(Factory().OpenFile(KVFile(KVFileSpec(PathOf("none.kvx")))), nullptr);
    EXPECT_FALSE(Factory().IsTemplateFile(KVFile(KVFileSpec(PathOf("none.kvx")))));
    // An empty name makes the path that of the test's folder, which exists but cannot be read as a
    // document.
    EXPECT_EQ(Factory().OpenFile(KVFile(KVFileSpec(PathOf("")))), nullptr);
}

TEST_F(KVXMLDocumentFactoryTest, EachDocumentKindGetsItsFileKindForWriting) {
    KVSPDocument& screenplay = MakeScreenplay();
    KVRTDocument& richText = MakeRichText();
    // A document that is neither a screenplay nor a rich text, for the refusal below.
    kvtest::FakeDocument other;
    const auto forScreenplay = Factory().CreateForDocument(&screenplay);
    const auto forRichText = Factory().CreateForDocument(&richText);
    ASSERT_NE(forScreenplay, nullptr);
    ASSERT_NE(forRichText, nullptr);
    EXPECT_EQ("Script", forScreenplay->GetDocumentType());
    EXPECT_EQ("Text", forRichText->GetDocumentType());
    // The object made for writing refers to the very document it was given, not to a copy.
    EXPECT_EQ(forScreenplay->GetDocument(), &screenplay);
    // Two documents must not share one XML tree, or writing one would change the other's output.
    EXPECT_NE(forScreenplay->GetXML(), forRichText->GetXML());
    // A kind without a native format gives null, as does a null document or null XML, so callers
    // must check the result before using it.
    EXPECT_EQ(Factory().CreateForDocument(&other), nullptr);
    EXPECT_EQ(Factory().CreateForDocument(nullptr), nullptr);
    EXPECT_EQ(Factory().CreateFromXML(nullptr), nullptr);
}

}  // namespace
