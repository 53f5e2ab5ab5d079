// Tests of the script-note nodes: "ScriptNote" inside paragraphs and in "UnanchoredScriptNotes",
// and the note definitions of "ScriptNoteDefinitions".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"
#include "xml/Notes/KVXMLScriptNoteWriter.h"
#include "xml/Notes/KVXMLUnanchoredScriptNotesNode.h"
#include "xml/Text/KVSPXMLText.h"

namespace pt = boost::posix_time;

namespace {

pt::ptime At(int year, int month, int day, int hour, int minute, int second) {
    return pt::ptime(boost::gregorian::date(year, month, day), pt::time_duration(hour, minute, second));
}

// A document of the current format version holding the children under its root.
std::unique_ptr<KVXML> Document(const std::string& children, const char* version = "4") {
    return xmltest::Parse(std::string("<Korvel Version=\"") + version + "\">" + children + "</Korvel>");
}

class KVXMLScriptNotesTest : public xmltest::XMLScriptFixture {
protected:
    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }

    void ReadUnanchored(const std::string& notes, const char* version = "4") {
        auto document = Document("<UnanchoredScriptNotes>" + notes + "</UnanchoredScriptNotes>", version);
        KVXMLUnanchoredScriptNotesNode(*document, *mText).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    }

    void ReadContent(const std::string& paragraphs, const char* version = "4") {
        auto document = Document("<Content>" + paragraphs + "</Content>", version);
        KVSPXMLText(*document, mText).ReadElement("Content");
    }

    // The only note read.
    const KVScriptNote& OnlyNote() {
        EXPECT_EQ(Notes().GetNoteCount(), 1);
        static const KVScriptNote kNone;
        const KVScriptNote* note = Notes().GetNoteAt(0);
        return note ? *note : kNone;
    }

    // The note written alone under a new root, compacted.
    std::string Written(const KVScriptNote& note) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLScriptNoteWriter(*document, note).Write();
        return xmlnodetest::Compact(*document);
    }

    static std::string Note(const std::string& attributes, const std::string& text = "Rain") {
        return "<ScriptNote " + attributes + "><Paragraph><Text>" + text + "</Text></Paragraph></ScriptNote>";
    }
};

TEST_F(KVXMLScriptNotesTest, Dump) {
    KVScriptNote note;
    note.text = "One\rTwo";
    note.color = KVColor::None;
    note.created = At(2026, 12, 8, 13, 5, 0);
    note.modified = note.created + pt::microseconds(250000);
    std::cout << Written(note) << "\n";
}

}  // namespace
