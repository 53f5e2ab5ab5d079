// The document factory: the reader of each file kind, the native and legacy reads, the older-format
// note, the refresh, the native write and the built-in template.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Documents/KVImportFormatPrompt.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/SplitView/KVSplitView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMImportFormatPromptFactory.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "app/platform/SplitView/KMScriptView.h"
#include "app/platform/SplitView/KMTextView.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMDocumentWindow.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/platform/Documents/APFakeXMLLayer.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APLegacyFiles.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Factory = KMKorvelDocumentFactory;
using apptest::AlertRecorder;

// Older-format notes that record the names they show and tick their box as told.
struct PromptLog {
    // One entry for each note the factory makes, whether or not it is shown afterwards.
    std::vector<std::string> formats;
    // One entry for each call of Show, so a note that was made and then held back is missing here.
    std::vector<std::string> shown;
    // Read at the moment a note is asked for its box, so a test can change the answer between two
    // documents.
    bool tick = false;
};

// The note keeps no state of its own. It writes to a log that the test owns, so the records
// outlive the note, which the caller owns and may destroy at once.
class FakePrompt : public KVImportFormatPrompt {
public:
    explicit FakePrompt(PromptLog& log) : mLog(log) {}
    // Returns at once instead of waiting for a user. The name comes from the base class, so it has
    // to be set before Show is called to be recorded.
    void Show() override { mLog.shown.push_back(GetDocumentName()); }
    bool IsCheckBoxTicked() const override { return mLog.tick; }

private:
    PromptLog& mLog;
};

// Hands out fake notes that all share one log. The factory holds only a reference, so the log must
// live longer than the installed factory and its notes.
class FakePromptFactory : public KVImportFormatPromptFactory {
public:
    explicit FakePromptFactory(PromptLog& log) : mLog(log) {}
    std::unique_ptr<KVImportFormatPrompt> CreatePrompt(const std::string& format) override {
        // Logging the format here and the name in Show lets a test tell a note that was made from
        // one that was shown.
        mLog.formats.push_back(format);
        return std::make_unique<FakePrompt>(mLog);
    }

private:
    PromptLog& mLog;
};

// The bytes of a document's data stream, as a legacy file holds them.
std::string StreamBytesOf(KMDocument& document) {
    KVMemObject block;
    {
        // The stream lives only in this inner block, so it is destroyed before the bytes are taken
        // from the memory object below.
        KVODataStream out(block);
        document.GetCoreDocument()->Write(out);
    }
    // The length is passed explicitly because the data is binary: a zero byte would otherwise end
    // the string early.
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

// The script exists only while its stream is copied out. The returned string stands alone, and the
// temporary document is gone before a test starts to count open documents.
std::string LegacyScriptBytes() {
    KMSPDocument script;
    return StreamBytesOf(script);
}

// The same for a text document. Besides the plain legacy read, these bytes serve as the wrong
// content for the secured script kind, which takes scripts only.
std::string LegacyTextBytes() {
    KMRTDocument text;
    return StreamBytesOf(text);
}

// What a read gave, reduced to a value that a table of cases can hold and compare.
enum class Made { kNothing, kScript, kText };

// A dynamic_cast of a null pointer gives null, so an empty result needs no check of its own and
// ends as kNothing.
Made KindOf(const std::shared_ptr<KMDocument>& document) {
    if (dynamic_cast<KMSPDocument*>(document.get())) return Made::kScript;
    if (dynamic_cast<KMRTDocument*>(document.get())) return Made::kText;
    return Made::kNothing;
}

// Builds the preference key as prefix plus format name, so that the fixture clears the same key
// that the note's test reads.
std::string ShowImportKey() {
    return Factory::kShowImportPreferencePrefix + Factory::GetLegacyFormatName();
}

// Members are destroyed in reverse order: the prompt log goes first and the document environment
// last. TearDown runs before that, which is why it can still take away the prompt factory that
// refers to the log.
class KMKorvelDocumentFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaces the shared prompt factory, so that a legacy read reaches the fake note and not
        // a dialog that would wait for a click.
        KVImportFormatPromptFactory::SetInstance(std::make_unique<FakePromptFactory>(mPrompts));
        // A value left by an earlier run or test could keep the note from being shown. With the
        // key absent the note is shown, which is the state the tests start from.
        KVPreferences().RemoveValue(ShowImportKey());
    }
    void TearDown() override {
        KVPreferences().RemoveValue(ShowImportKey());
        // Drops the fake while mPrompts is still alive. Left installed, it would hold a reference
        // to a destroyed log.
        KVImportFormatPromptFactory::SetInstance(nullptr);
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::FakeXMLLayer mXML;
    AlertRecorder mAlerts;
    PromptLog mPrompts;
};

// The message of a file that cannot be read.
std::string CannotOpen() {
    return KVStrings::Korvel::kCannotOpenDocument.GetString();
}

// Runs one table through CreateDocumentOfKind. Each row gives a kind and its data, and states the
// document made, the message shown and the modified state. Native data opens unmodified, while
// everything converted from another format opens modified.
TEST_F(KMKorvelDocumentFactoryTest, EachFileKindHasItsReaderOrItsMessage) {
    struct Case {
        int kind;
        std::string data;
        Made made;
        // The alert shown; empty for none.
        std::string alert;
        // Compared only when a document was made. In the rows that make nothing, the false is a
        // mere filler.
        bool modified;
    };
    // Built once, because the rows use the script bytes whole, cut in half, and under several
    // kinds.
    const std::string script = LegacyScriptBytes();
    const std::string text = LegacyTextBytes();
    const std::string cannotOpenKind = KVStrings::Korvel::kCannotOpenFileKind.GetString();
    const std::string dictionary = KVStrings::Korvel::kCannotOpenDictionary.GetString();
    // The native rows use short words that the fake XML layer answers, while the legacy rows carry
    // real stream bytes. The same script bytes open under the legacy, template and secured kinds
    // but not under kUnnamedKind, so the kind decides and not the content.
    const std::vector<Case> cases{
        {Factory::kNativeKind, "Script", Made::kScript, "", false},
        {Factory::kNativeKind, "Text", Made::kText, "", false},
        {Factory::kNativeKind, "Outline", Made::kNothing, CannotOpen(), false},
        {Factory::kNativeKind, "", Made::kNothing, CannotOpen(), false},
        {Factory::kNativeKind, "damaged", Made::kNothing, CannotOpen(), false},
        {Factory::kNativeTemplateKind, "Script template", Made::kScript, "", false},
        {Factory::kLegacyDocumentKind, script, Made::kScript, "", true},
        {Factory::kLegacyDocumentKind, text, Made::kText, "", true},
        {Factory::kLegacyDocumentKind, "not a data file", Made::kNothing, CannotOpen(), false},
        {Factory::kLegacyDocumentKind, script.substr(0, script.size() / 2), Made::kNothing, CannotOpen(),
         false},
        {Factory::kLegacyTemplateKind, script, Made::kScript, "", true},
        {Factory::kSecuredScriptKind, script, Made::kScript, "", true},
        {Factory::kSecuredScriptKind, text, Made::kNothing, CannotOpen(), false},
        {Factory::kUnnamedKind, script, Made::kNothing, cannotOpenKind, false},
        {Factory::kDictionaryKind, "words", Made::kNothing, dictionary, false},
        {Factory::kPhoneticKind, "words", Made::kNothing, dictionary, false},
        {Factory::kLexiconKind, "words", Made::kNothing, dictionary, false},
        // Imports: an indented converter line, and RTF and plain text answered "Script".
        {Factory::kConverterKind, "data", Made::kScript, "", true},
        {Factory::kRTFKind, "{\\rtf1 INT. HOUSE}", Made::kScript,
         KVStrings::Korvel::kImportRTFQuestion.GetString(), true},
        {Factory::kPlainTextKind, "INT. HOUSE", Made::kScript,
         KVStrings::Korvel::kImportTextQuestion.GetString(), true},
        // PDF, and a kind that no extension names: nothing, and nothing said.
        {23, "Script", Made::kNothing, "", false},
        {30, "Script", Made::kNothing, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " data " + c.data.substr(0, 16));
        // The recorder gathers over the whole test. Without clearing both lists, the message of
        // one row would be counted against the next.
        mAlerts.messages.clear();
        mAlerts.alerts.clear();
        // Counted before the owner and the document exist, as the mark that a failed read has to
        // come back to.
        const std::size_t documentsBefore = KVDocument::GetDocumentList().size();
        {
            // Declared before the made document, so it is destroyed after it: the document never
            // outlives its owner. The enclosing block ends both before the next row counts.
            KMKorvelDocument owner;
            std::shared_ptr<KMDocument> made =
                mXML.Factory().CreateDocumentOfKind(owner, c.data, c.kind, "Draft.fcf");
            EXPECT_EQ(c.made, KindOf(made));
            // An empty alert stands for an empty list, not for a list with one empty string. A row
            // with a message expects exactly that one, so a second alert fails too.
            EXPECT_EQ(c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert},
                      mAlerts.messages);
            // The file that cannot be read is named: before, the alert left the user to guess which.
            if (c.alert == CannotOpen()) {
                EXPECT_EQ(std::vector<std::string>{"Draft.fcf"}, mAlerts.Reasons());
            }
            if (made) {
                EXPECT_EQ(c.modified, made->GetCoreDocument()->IsModified());
            } else {
                // Nothing is left of a document that did not read.
                EXPECT_EQ(documentsBefore, KVDocument::GetDocumentList().size());
            }
        }
    }
}

// Reads a version four file whole under both legacy kinds, then cut short at three places. The
// whole file must give every paragraph with its element, and a cut one must give no document, one
// named alert and an unchanged document list.
TEST_F(KMKorvelDocumentFactoryTest, AVersionFourDocumentOpensAsAScriptAndADamagedOneOpensNothing) {
    using namespace ScriptTesting::ElementShorthands;
    // Five paragraphs with five different elements, so a reader that mixes up the elements fails
    // as surely as one that loses text.
    const std::vector<ScriptTesting::SCParagraph> scene{
        {"INT. DINER - NIGHT", SH}, {"Rain.", A}, {"ANNA", C}, {"(low)", P}, {"Coffee?", D}};
    const std::string file = apptest::FourFileBytes(scene);
    for (const int kind : {Factory::kLegacyDocumentKind, Factory::kLegacyTemplateKind}) {
        SCOPED_TRACE(kind);
        KMKorvelDocument owner;
        std::shared_ptr<KMDocument> made = mXML.Factory().CreateDocumentOfKind(owner, file, kind, "Old.kvr");
        ASSERT_EQ(Made::kScript, KindOf(made));
        auto* script = dynamic_cast<KVSPDocument*>(made->GetCoreDocument());
        // Compares text and element together, in order, and as a whole list, so a missing or an
        // extra paragraph is found as well.
        EXPECT_EQ(scene, ScriptTesting::ParagraphsOf(*script->GetScript()));
        EXPECT_TRUE(script->IsModified());
        EXPECT_TRUE(mAlerts.messages.empty());
    }
    // Before, a damaged document opened with whatever had been read, as if it were whole.
    for (const std::size_t cut : {std::size_t{30}, file.size() / 2, file.size() - 40}) {
        // The cuts keep the first 30 bytes, the first half, and all but the last 40 bytes. A file
        // of 400 bytes would be cut to 30, 200 and 360 bytes, so the damage falls near the start,
        // in the middle and near the end.
        SCOPED_TRACE(cut);
        mAlerts.messages.clear();
        mAlerts.alerts.clear();
        const std::size_t documentsBefore = KVDocument::GetDocumentList().size();
        KMKorvelDocument owner;
        EXPECT_EQ(nullptr, mXML.Factory().CreateDocumentOfKind(owner, file.substr(0, cut),
                                                               Factory::kLegacyDocumentKind, "Old.kvr"));
        EXPECT_EQ(std::vector<std::string>{CannotOpen()}, mAlerts.messages);
        EXPECT_EQ(std::vector<std::string>{"Old.kvr"}, mAlerts.Reasons());
        EXPECT_EQ(documentsBefore, KVDocument::GetDocumentList().size());
    }
}

// CreateDocument takes an extension where the other tests pass a kind. Here kvx leads to the
// native reader and kvr to the legacy one, while an empty extension gives no document and no
// message.
TEST_F(KMKorvelDocumentFactoryTest, TheReaderIsChosenByTheExtensionsKind) {
    KMKorvelDocument owner;
    EXPECT_EQ(Made::kText, KindOf(mXML.Factory().CreateDocument(owner, "Text", "kvx", "A")));
    EXPECT_EQ(Made::kScript, KindOf(mXML.Factory().CreateDocument(owner, LegacyScriptBytes(), "kvr", "A")));
    EXPECT_EQ(Made::kNothing, KindOf(mXML.Factory().CreateDocument(owner, "Text", "", "A")));
    // Only the kvx call goes through the XML layer. The kvr data is read from its stream, and the
    // empty extension is turned away before any read, so three calls leave a count of one.
    EXPECT_EQ(1, mXML.log.reads);
    EXPECT_TRUE(mAlerts.messages.empty());
}

// Before, a native file whose content failed to read left its half-made document (and window)
// behind.
TEST_F(KMKorvelDocumentFactoryTest, ANativeFileWhoseContentDoesNotReadLeavesNothing) {
    // The word "Script" would open normally, so the failure comes from this switch alone. The
    // factory has to turn the exception into an alert and a null result and not let it pass to the
    // caller.
    mXML.log.readThrows = true;
    const std::size_t documentsBefore = KVDocument::GetDocumentList().size();
    KMKorvelDocument owner;
    EXPECT_EQ(nullptr, mXML.Factory().CreateDocument(owner, "Script", "kvx", "A.kvx"));
    EXPECT_EQ(std::vector<std::string>{CannotOpen()}, mAlerts.messages);
    EXPECT_EQ(documentsBefore, KVDocument::GetDocumentList().size());
}

// Checks the frame calculation by itself with fixed numbers, then the window of an opened template
// against the real screen, and last that a plain document is not resized in the same way.
TEST_F(KMKorvelDocumentFactoryTest, AnOpenedTemplateFillsTheScreensHeightInANarrowWindow) {
    // From a screen area 3000 wide and 1400 high at (-100, 20), the frame keeps the origin and the
    // full height, and the width becomes 870. The negative origin shows that a screen left of the
    // main one is not moved to zero.
    EXPECT_EQ((KVGenericRect<int>{-100, 20, 870, 1400}), Factory::TemplateFrame({-100, 20, 3000, 1400}));
    const KVGenericRect<int> screens = KVGraphics::GetScreenBounds(true);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    KMKorvelDocument owner;
    std::shared_ptr<KMDocument> opened =
        mXML.Factory().CreateDocument(owner, "Script template", "kvxt", "S.kvxt");
    ASSERT_NE(nullptr, opened);
    const KVGenericRect<int> frame = opened->GetDocumentWindow()->GetFrame();
    // The width is 870 unless the screen offers less: with 800 available, 800 is expected. The
    // test therefore holds on a small or virtual screen as well.
    EXPECT_EQ(std::min(870, available.width()), frame.width);
    // Two measures of the screen can differ, so the smaller of them is the expected height.
    EXPECT_EQ(std::min(screens.height, available.height()), frame.height);
    // A document keeps the frame it was given.
    std::shared_ptr<KMDocument> document = mXML.Factory().CreateDocument(owner, "Script", "kvx", "S.kvx");
    ASSERT_NE(nullptr, document);
    // Only the difference is checked, since the height of an ordinary document is not fixed by
    // this test.
    EXPECT_NE(frame.height, document->GetDocumentWindow()->GetFrame().height);
}

// Opens the same legacy script three times to follow the preference from absent to stored. The
// note must come back until its box is ticked, and stay away from then on.
TEST_F(KMKorvelDocumentFactoryTest, TheOlderFormatNoteIsShownUntilItsBoxIsTicked) {
    const std::string script = LegacyScriptBytes();
    KMKorvelDocument owner;
    // The first pass leaves the box empty, so the second still shows the note. The second ticks
    // it, so the third shows none, although the box is set back to false by then.
    for (bool tick : {false, true, false}) {
        mPrompts.tick = tick;
        EXPECT_NE(nullptr, mXML.Factory().CreateDocument(owner, script, "kvr", "Old Draft.v2.kvr"));
    }
    // Two names for three documents. Only the last extension is dropped, so "Old Draft.v2.kvr"
    // becomes "Old Draft.v2" and the inner dot stays.
    EXPECT_EQ((std::vector<std::string>{"Old Draft.v2", "Old Draft.v2"}), mPrompts.shown);
    // All three reads made a note, the third one too, so the stored choice prevents the showing
    // and not the making.
    EXPECT_EQ(std::vector<std::string>(3, Factory::GetLegacyFormatName()), mPrompts.formats);
    // Starts as true, so a false afterwards can only have come from the stored preference.
    bool show = true;
    KVPreferences().GetBool(ShowImportKey(), show);
    EXPECT_FALSE(show);
}

// Before, the window made before the read kept its panel over the script the read replaced: an
// older-format or secured script opened in an empty grey window that took no typing.
TEST_F(KMKorvelDocumentFactoryTest, AScriptReadFromADataStreamShowsInItsWindow) {
    std::string data;
    {
        using namespace ScriptTesting::ElementShorthands;
        // The source document ends with this block, so the windows opened below can get their text
        // only from the copied bytes.
        KMSPDocument written;
        KVSPDocument& core = *written.GetSPDocument();
        ScriptTesting::FillParagraphs(*core.GetScript(),
                                      {{"INT. HALL - DAY", SH}, {"ZORBLAX", C}, {"I think so.", D}});
        // Puts the name in the script's own list of characters, which travels in the stream with
        // the text. The spelling check below relies on it.
        core.GetText()->GetTextData().GetSmartTypeCharacters().emplace_back("ZORBLAX");
        data = StreamBytesOf(written);
    }
    for (const int kind : {Factory::kLegacyDocumentKind, Factory::kSecuredScriptKind}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        KMKorvelDocument owner;
        std::shared_ptr<KMDocument> made = mXML.Factory().CreateDocumentOfKind(owner, data, kind, "Old.kvr");
        auto* script = dynamic_cast<KMSPDocument*>(made.get());
        ASSERT_NE(nullptr, script);
        KVSPText* text = script->GetSPDocument()->GetText();
        // The paragraphs are joined by carriage returns: 15 + 1 + 7 + 1 + 11 makes the 35
        // characters compared. Whatever follows them is left out.
        EXPECT_EQ("INT. HALL - DAY\rZORBLAX\rI think so.", ScriptTesting::ContentOf(*text).substr(0, 35));
        auto* panel = dynamic_cast<KMScriptView*>(script->GetSPWindow()->GetSplitView()->GetFirstView());
        ASSERT_NE(nullptr, panel);
        // Compares the pointers, not the content. The panel has to show the text object that the
        // read put in place, and equal words in another object would not do.
        EXPECT_EQ(text, panel->GetSPText());
        // The word is in no ordinary dictionary, so it counts as known only if the panel's
        // spelling manager sees the characters of the script that was read.
        EXPECT_TRUE(panel->GetSpellMgr()->IsDocumentWord("ZORBLAX"));
        // What is typed in the window goes into the read script.
        KMFolioTextView* view = script->GetSPWindow()->GetScriptWindowController().GetTextView();
        ASSERT_NE(nullptr, view);
        // Puts the insertion point before the first character, so the typed letters are found at a
        // known place.
        text->SetSelection(KVRangeSpec(0), false);
        QTest::keyClicks(view, "Zq");
        // The two typed letters come before the first nine of the heading, which makes 11
        // characters. Reading them from the script's text shows that the view edits this object.
        EXPECT_EQ("ZqINT. HALL", ScriptTesting::ContentOf(*text).substr(0, 11));
    }
}

// Goes through the application document and a real file, so it covers what the factory tests with
// bare data do not: the name, the file link and the modified state after a legacy read.
TEST_F(KMKorvelDocumentFactoryTest, ALegacyDocumentOpensUntitledUnderItsNameAndModified) {
    kvtest::TempDir folder;
    const std::string path = folder.File("Old Draft.kvr");
    { std::ofstream(path, std::ios::binary) << LegacyScriptBytes(); }
    KMKorvelDocument document;
    // The stream that wrote the file was destroyed at the end of its own block, so the bytes are
    // on disk before this read.
    ASSERT_TRUE(document.InitWithContentsOfURL(path, KVDocumentTypes::kLegacyDocument));
    EXPECT_NE(nullptr, dynamic_cast<KMSPDocument*>(document.GetMacDocument()));
    EXPECT_EQ("Old Draft", document.GetDisplayName());
    // Saving asks where the native file goes; closing asks to save first.
    EXPECT_EQ("", document.GetFileURL());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(std::vector<std::string>{"Old Draft"}, mPrompts.shown);
}

TEST_F(KMKorvelDocumentFactoryTest, TheLegacyFormatsNoteNamesTheDocumentAndOtherFormatsHaveNone) {
    EXPECT_FALSE(Factory::GetLegacyFormatName().empty());
    // Writes the key out in full, because choices already stored are found only under this exact
    // text. A changed prefix would bring back notes that were ticked away.
    EXPECT_EQ("Show Import To " + Factory::GetLegacyFormatName(), ShowImportKey());
    EXPECT_EQ(
        "The document \"Old Draft\" is in an older file format (.kvr). Saving will create a file in the new "
        "format (.kvx). The original file will not be deleted.\r\r",
        KMOlderFormatPrompt::MessageFor("Old Draft"));
    KMImportFormatPromptFactory factory;
    // The temporary note lives until the end of this statement, so its raw pointer can be tested
    // here but must not be kept.
    EXPECT_NE(nullptr,
              dynamic_cast<KMOlderFormatPrompt*>(factory.CreatePrompt(Factory::GetLegacyFormatName()).get()));
    // A format without a note still gets an object and not null. Show can be called on it, and its
    // box reads as ticked.
    std::unique_ptr<KVImportFormatPrompt> other = factory.CreatePrompt("RTF");
    other->Show();
    EXPECT_TRUE(other->IsCheckBoxTicked());
}

// A refresh replaces the content of an open document. It needs the native type and data of the
// same kind as the document, and each refusal must leave the old content in place.
TEST_F(KMKorvelDocumentFactoryTest, ARefreshTakesOnlyNativeDataOfTheDocumentsOwnKind) {
    struct Case {
        bool script;
        std::string data;
        std::string type;
        bool refreshed;
        // Kept apart from the result because a refusal can be silent: the row with the template
        // type is turned away without a message.
        bool alert;
    };
    const std::string native = KVDocumentTypes::kNative;
    // A script takes "Script" and refuses "Text", and a text document does the reverse. Damaged
    // data is refused with the same alert as a wrong kind.
    const std::vector<Case> cases{
        {true, "Script", native, true, false},
        {true, "Text", native, false, true},
        {false, "Text", native, true, false},
        {false, "Script", native, false, true},
        {true, "damaged", native, false, true},
        {true, "Script", KVDocumentTypes::kScreenplayTemplate, false, false},
    };
    using Show = KMKorvelDocument::Show;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + (c.script ? " into a script" : " into a text") + " as " + c.type);
        mAlerts.messages.clear();
        mAlerts.alerts.clear();
        KMKorvelDocument* document = c.script ? KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden)
                                              : KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
        ASSERT_NE(nullptr, document);
        // Kept only to compare with later. A successful refresh puts a new object in place, so
        // this pointer must not be followed after the call.
        KMDocument* before = document->GetMacDocument();
        EXPECT_EQ(c.refreshed, document->RefreshWithData(c.data, c.type));
        EXPECT_EQ(c.refreshed, document->GetMacDocument() != before);
        EXPECT_EQ(c.alert ? std::vector<std::string>{CannotOpen()} : std::vector<std::string>{},
                  mAlerts.messages);
        if (c.alert) {
            // The data came without a file name, so the alert names the open document by the name
            // its user sees.
            EXPECT_EQ(std::vector<std::string>{document->GetDisplayName()}, mAlerts.Reasons());
        }
        // The window shows the document that the application document holds.
        EXPECT_EQ(document->GetMacDocument(), document->GetFirstWindowController()->GetMacDocument());
        // Takes the document out before the next row makes its own, so no row depends on an
        // earlier one.
        document->Close();
    }
}

// The data decides the kind here: the word "Text" gives a text document, whose window has one
// panel and is not a script window.
TEST_F(KMKorvelDocumentFactoryTest, ATextDocumentOpensInAWindowWithOneTextPanel) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithXmlString("Text");
    ASSERT_NE(nullptr, document);
    auto* text = dynamic_cast<KMRTDocument*>(document->GetMacDocument());
    ASSERT_NE(nullptr, text);
    KMRTWindow* window = text->GetRTWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(nullptr, dynamic_cast<KMSPWindow*>(text->GetDocumentWindow()));
    ASSERT_NE(nullptr, window->GetPanel());
    // The panel's widget is itself the central widget, with no split view between them.
    EXPECT_EQ(window->GetPanelView()->GetWidget(),
              document->GetFirstWindowController()->GetWindow()->centralWidget());
    // The same object on both sides, so what the window edits is the document's own text.
    EXPECT_EQ(text->GetRTDocument()->GetText(), window->GetText());
    // Secured or not, a text document is saved as the native kind.
    text->GetRTDocument()->SetSecured(true);
    EXPECT_EQ(KMDocument::kNativeFileKind, text->GetSaveFileKind());
}

// Before, a document without content, or whose text came out empty, was written as an empty file.
TEST_F(KMKorvelDocumentFactoryTest, TheNativeWriteIsTheWholeTextOrNothing) {
    // A null document is answered with no text, so the caller needs no check before it.
    EXPECT_EQ(std::nullopt, mXML.Factory().WriteDocument(nullptr));
    KMKorvelDocument* document =
        KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(mXML.log.writtenText, mXML.Factory().WriteDocument(document->GetMacDocument()));
    // The fake now writes an empty text. It must come back as no value and not as an empty string,
    // which a caller could save over a good file.
    mXML.log.writtenText.clear();
    EXPECT_EQ(std::nullopt, mXML.Factory().WriteDocument(document->GetMacDocument()));
    mXML.log.writeThrows = true;
    // The factory lets the exception through. The application document below meets the same
    // failure but turns it into an empty result with a filled error.
    EXPECT_THROW(mXML.Factory().WriteDocument(document->GetMacDocument()), KVException);
    // The application document's write fails with the save error then.
    KMDocumentError error;
    EXPECT_EQ(std::nullopt, document->DataOfType(KVDocumentTypes::kNative, &error));
    EXPECT_EQ(KMDocumentError::kSaveErrorDomain, error.domain);
    EXPECT_EQ(KMDocumentError::kSaveErrorCode, error.code);
}

// Follows the choice of template: the preferred stationery while its file exists, otherwise the
// built-in one.
TEST_F(KMKorvelDocumentFactoryTest, NewDocumentsComeFromTheDefaultStationeryOrTheBuiltInTemplate) {
    const std::string builtIn = Factory::GetBuiltInTemplate().GetPath();
    // Only the end of the path is fixed, since the folder before it depends on where the program
    // runs.
    EXPECT_TRUE(builtIn.ends_with("/Templates/Scripts/Screenplay.kvxt")) << builtIn;
    kvtest::TempDir folder;
    const std::string stationery = folder.File("Mine.kvxt");
    { std::ofstream(stationery) << "Script template"; }
    KVAppPrefs& prefs = KVAppPrefs::GetInstance();
    // The preferences are shared by the whole process, so the old value is kept here and put back
    // at the end.
    const KVFileSpec previous = prefs.GetDefaultStationery();
    prefs.SetDefaultStationery(KVFileSpec(stationery));
    EXPECT_EQ(stationery, mXML.Factory().GetDefaultTemplateURL());
    // Removes the file but leaves the preference pointing at it, so the fallback rests on a check
    // that the file exists.
    std::filesystem::remove(stationery);
    const std::string fallback = mXML.Factory().GetDefaultTemplateURL();
    // The answer depends on the installation: the built-in path if that file is there, otherwise
    // an empty string.
    EXPECT_EQ(Factory::GetBuiltInTemplate().Exists() ? builtIn : std::string(), fallback);
    prefs.SetDefaultStationery(previous);
}

}  // namespace

namespace {

// The factory while a command-line conversion runs, in a temporary current directory.
class KMKorvelDocumentFactoryConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parts are installed before the application is built and launched, and the fakes come
        // after the launch so that it cannot replace them.
        KMApplicationParts::Install();
        mApp = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
        mApp->Launch();
        mXML = std::make_unique<apptest::FakeXMLLayer>();
        KVImportFormatPromptFactory::SetInstance(std::make_unique<FakePromptFactory>(mPrompts));
        mPreviousDirectory = std::filesystem::current_path();
        // The conversion log is found under its bare name in the current directory, so each test
        // gets an empty folder and leaves no log elsewhere.
        std::filesystem::current_path(mFolder.Path());
        // After the platform's own presenter was installed.
        mAlerts = std::make_unique<AlertRecorder>();
    }
    void TearDown() override {
        // Done first, so the process has left the temporary folder before that folder is destroyed
        // with the fixture.
        std::filesystem::current_path(mPreviousDirectory);
        // Undone in the reverse order of SetUp: what was put over the application goes before the
        // application itself.
        mAlerts.reset();
        KVImportFormatPromptFactory::SetInstance(nullptr);
        mXML.reset();
        mApp.reset();
        KVDisplayMgr::Reset();
    }
    std::string Log() const {
        // A file that is not there gives an empty string, so a missing log and an empty one look
        // the same to the tests.
        std::ifstream in(mFolder.Path() / "LOG.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    kvtest::TempDir mFolder;
    std::filesystem::path mPreviousDirectory;
    // Held by pointer, because these objects must be made at set points in SetUp and not when the
    // fixture is constructed.
    std::unique_ptr<KMKorvelApp> mApp;
    std::unique_ptr<apptest::FakeXMLLayer> mXML;
    std::unique_ptr<AlertRecorder> mAlerts;
    PromptLog mPrompts;
};

// Reads the same bad data twice, first as in normal use and then during a conversion. The first
// gives an alert and no log entry, the second an entry and no alert.
TEST_F(KMKorvelDocumentFactoryConversionTest, ALegacyFileThatDoesNotReadIsLoggedWithoutAnAlert) {
    KMKorvelDocument owner;
    for (bool converting : {false, true}) {
        mApp->SetCommandLineConversion(converting);
        EXPECT_EQ(nullptr, mXML->Factory().CreateDocument(owner, "not a data file", "kvr", "Old.kvr"));
    }
    EXPECT_EQ(std::vector<std::string>{CannotOpen()}, mAlerts->messages);
    // An entry begins with a line break and ends without one. Only one is there after two
    // failures, so normal use wrote nothing.
    EXPECT_EQ("\n\"Old.kvr\" did not convert", Log());
    // Nobody is there to read the older-format note during a conversion.
    EXPECT_EQ(std::vector<std::string>{"Old"}, mPrompts.shown);
    // The loop ended with the conversion switched on, so this good file is read in that state and
    // must open without adding a note.
    EXPECT_NE(nullptr, mXML->Factory().CreateDocument(owner, LegacyScriptBytes(), "kvr", "Good.kvr"));
    EXPECT_EQ(1u, mPrompts.shown.size());
}

TEST_F(KMKorvelDocumentFactoryConversionTest, ANativeTextThatCannotBeMadeIsLoggedUnderTheDocumentsName) {
    mApp->SetCommandLineConversion(true);
    KMKorvelDocument* document =
        KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
    ASSERT_NE(nullptr, document);
    mXML->log.writeThrows = true;
    // The failure is logged and also thrown on, so the caller still learns that there is no text.
    EXPECT_THROW(mXML->Factory().WriteDocument(document->GetMacDocument()), KVException);
    // The document has no file, so the entry uses the name shown to the user.
    EXPECT_EQ("\n\"" + document->GetDisplayName() + "\" did not convert", Log());
    document->Close();
}

}  // namespace
