// Tests of the template format: the document is marked a template exactly while the native write
// runs, and its own mark is back afterwards, also when the write fails.
#include "xml/Document/KVKorvelTemplateFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

// The tests save documents through KVKorvelTemplateFormat, which hands the writing to a native
// format it wraps. In most of them that format is a recorder, which notes the document's mark at
// the moment of writing in a vector the test owns; the test then reads the mark again from the
// document. Screenplays and rich texts are reached through a common base without these mark calls
// being used on it, so two helpers pick the class by cast.
bool TemplateMarkOf(KVDocument& document) {
    if (auto* script = dynamic_cast<KVSPDocument*>(&document)) return script->IsTemplate();
    // The reference cast throws std::bad_cast for a document of neither class, so a wrong type
    // cannot pass as unmarked.
    return dynamic_cast<KVRTDocument&>(document).IsTemplate();
}

void SetTemplateMark(KVDocument& document, bool mark) {
    if (auto* script = dynamic_cast<KVSPDocument*>(&document))
        script->SetTemplate(mark);
    else
        dynamic_cast<KVRTDocument&>(document).SetTemplate(mark);
}

// A native format that records the document's mark while it saves, and throws when told to.
class RecordingNativeFormat : public KVSaveAsFormatImp {
public:
    // The vector is held by reference and must outlive the format, which the wrapper owns. An
    // empty description makes this a format that would not save.
    RecordingNativeFormat(std::vector<bool>& marks, bool fails, std::string description = "Native")
        : mMarks(marks), mFails(fails), mDescription(std::move(description)) {}
    std::string GetExtension() const override { return "kvx"; }
    std::string GetDescription() const override { return mDescription; }
    void Save(KVDocument& document, const KVFileSpec&, bool) override {
        // Recorded before the throw, so a failing write leaves an entry too.
        mMarks.push_back(TemplateMarkOf(document));
        if (mFails) throw KVException("The disk is full", -34);
    }

private:
    std::vector<bool>& mMarks;
    bool mFails;
    std::string mDescription;
};

struct MarkCase {
    const char* name;
    bool screenplay;
    bool markBefore;
    bool writeFails;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class KVKorvelTemplateFormatTest : public ScriptTesting::SCScriptFixture,
                                   public testing::WithParamInterface<MarkCase> {
protected:
    std::unique_ptr<KVDocument> MakeDocument(bool screenplay) {
        if (screenplay) return std::make_unique<KVSPDocument>();
        return std::make_unique<KVRTDocument>();
    }
};

TEST_P(KVKorvelTemplateFormatTest, TheDocumentIsATemplateWhileItIsWrittenAndKeepsItsOwnMark) {
    const MarkCase& c = GetParam();
    std::unique_ptr<KVDocument> document = MakeDocument(c.screenplay);
    SetTemplateMark(*document, c.markBefore);
    std::vector<bool> marks;
    KVKorvelTemplateFormat format(
        KVSaveAsFormat(std::make_unique<RecordingNativeFormat>(marks, c.writeFails)));
    if (c.writeFails)
        EXPECT_THROW(format.Save(*document, KVFileSpec(), true), KVException);
    else
        format.Save(*document, KVFileSpec(), true);
    // One entry, and it is true: the native write ran exactly once, with the mark set, whatever
    // markBefore was.
    EXPECT_EQ(std::vector<bool>{true}, marks);
    // The row with markBefore true shows that the old value is put back: clearing the mark after
    // the save would pass the other rows but fail that one.
    EXPECT_EQ(c.markBefore, TemplateMarkOf(*document));
}

INSTANTIATE_TEST_SUITE_P(Documents, KVKorvelTemplateFormatTest,
                         testing::Values(MarkCase{"a screenplay", true, false, false},
                                         MarkCase{"a template screenplay", true, true, false},
                                         MarkCase{"a screenplay whose write fails", true, false, true},
                                         MarkCase{"a rich text", false, false, false},
                                         MarkCase{"a rich text whose write fails", false, false, true}));

using KVKorvelTemplateFormatSaveTest = ScriptTesting::SCScriptFixture;

TEST_F(KVKorvelTemplateFormatSaveTest, TheFormatIsTheTemplateExtension) {
    EXPECT_EQ("kvxt", KVKorvelTemplateFormat().GetExtension());
}

// A native format that would not save made the template save seem to succeed with no file.
TEST_F(KVKorvelTemplateFormatSaveTest, ANativeFormatThatWouldNotSaveFailsTheSave) {
    KVRTDocument document;
    std::vector<bool> marks;
    KVKorvelTemplateFormat format(KVSaveAsFormat(std::make_unique<RecordingNativeFormat>(marks, false, "")));
    EXPECT_THROW(format.Save(document, KVFileSpec(), false), KVException);
    // The refusal comes before the native Save is reached, so nothing was recorded.
    EXPECT_TRUE(marks.empty());
    EXPECT_FALSE(document.IsTemplate());
}

TEST_F(KVKorvelTemplateFormatSaveTest, TheNativeFileWriteFailsWithTheMarkRestored) {
    KVSPDocument document;
    // Built without a wrapped recorder, so the real native write runs; given a default file spec,
    // it throws.
    KVKorvelTemplateFormat format;
    EXPECT_THROW(format.Save(document, KVFileSpec(), false), KVException);
    EXPECT_FALSE(document.IsTemplate());
}

}  // namespace
