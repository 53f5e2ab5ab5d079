// Native files made to exhaust memory, read through the real XML layer: each is refused with the
// alert that names the file, and a document open in the program is as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Strings/KVStringIDs.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMFolioDocument.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

const std::string kRoot = "<Korvel Version=\"4\" DocumentType=\"Script\" Template=\"No\"";

std::string Screenplay(const std::string& doctype, const std::string& rootAttributes,
                       const std::string& text) {
    return doctype + kRoot + rootAttributes + "><Content><Paragraph Type=\"Action\"><Text>" + text +
           "</Text></Paragraph></Content></Korvel>\n";
}

struct HostileCase {
    const char* name;
    std::string file;
};

// Small forms of what ended the program before: one long entity referenced under the expansion
// limit (at a million characters it grew to 18 GB), nested entities, and an attribute far
// longer than any file holds (200 MB of it held 2.45 GB). Before, each of these opened.
std::vector<HostileCase> HostileCases() {
    std::string references;
    for (int i = 0; i < 9000; ++i) references += "&big;";
    std::string laughs = "<!DOCTYPE Korvel [<!ENTITY e0 \"lol\">";
    for (int level = 1; level <= 3; ++level) {
        laughs += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy) laughs += "&e" + std::to_string(level - 1) + ";";
        laughs += "\">";
    }
    return {
        {"LongEntity",
         Screenplay("<!DOCTYPE Korvel [<!ENTITY big \"" + std::string(1000, 'x') + "\">]>", "", references)},
        {"NestedEntities", Screenplay(laughs + "]>", "", "&e3;")},
        {"HugeAttribute", Screenplay("", " Note=\"" + std::string(2 << 20, 'a') + "\"", "Fine.")},
    };
}

class KMHostileNativeFileTest : public ::testing::Test {
protected:
    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;
};

TEST_F(KMHostileNativeFileTest, EachIsRefusedNamingTheFileAndTheOpenDocumentStays) {
    using Show = KMKorvelDocument::Show;
    const std::string cannotOpen = KVStrings::Korvel::kCannotOpenDocument.GetString();
    KMKorvelDocument* open = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    ASSERT_NE(nullptr, open);
    ASSERT_TRUE(open->RefreshWithData(Screenplay("", "", "The open one."), KVDocumentTypes::kNative));
    KMDocument* held = open->GetMacDocument();
    const std::string heldText = static_cast<KMFolioDocument*>(held)->GetXMLString();
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        mAlerts.messages.clear();
        mAlerts.alerts.clear();
        KMKorvelDocument owner;
        const std::string fileName = std::string(c.name) + ".kvx";
        EXPECT_EQ(nullptr,
                  KMKorvelDocumentFactory::GetInstance().CreateDocument(owner, c.file, "kvx", fileName));
        EXPECT_EQ(std::vector<std::string>{cannotOpen}, mAlerts.messages);
        EXPECT_EQ(std::vector<std::string>{fileName}, mAlerts.Reasons());

        EXPECT_FALSE(open->RefreshWithData(c.file, KVDocumentTypes::kNative));
        EXPECT_EQ(held, open->GetMacDocument());
        EXPECT_EQ(heldText, static_cast<KMFolioDocument*>(open->GetMacDocument())->GetXMLString());
    }
    open->Close();
}

}  // namespace
