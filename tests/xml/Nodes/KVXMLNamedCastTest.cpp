// A scene's cast of names without arc words is kept as the file names it and made into its list
// when first asked for. Whatever is asked first (a cast, an edit of one, a save), an opened
// script equals one whose every cast was made as it was read: every run's cast (names, arcs,
// speaking, order), the texts, and the saved bytes. A scene whose cast has words is read whole,
// as before.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVNamedCast.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Nodes/KVXMLScenePropertiesNodeReader.h"

namespace {

// Casts made as they are read, for the scope's duration.
class CastsMadeAtOnce {
public:
    CastsMadeAtOnce() { KVXMLScenePropertiesNodeReader::SetKeepsNamedCasts(false); }
    ~CastsMadeAtOnce() { KVXMLScenePropertiesNodeReader::SetKeepsNamedCasts(true); }
    CastsMadeAtOnce(const CastsMadeAtOnce&) = delete;
    CastsMadeAtOnce& operator=(const CastsMadeAtOnce&) = delete;
};

// Every run's range and cast: names, arc texts and speaking, in order.
std::vector<std::string> CastsOf(KVSPText& text) {
    std::vector<std::string> casts;
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
        std::string cast = std::to_string(run.GetRange().start) + ":";
        for (const KVCastMember& member : run.CastListRef().GetMembers())
            cast += " " + member.name + "[" + member.arc.GetText() + "]" + (member.speaking ? "*" : "");
        casts.push_back(cast);
    }
    return casts;
}

std::vector<bool> EmptinessOf(KVSPText& text) {
    std::vector<bool> empty;
    for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) empty.push_back(run.IsEmpty());
    return empty;
}

// What a test does first with an opened script before anything reads its casts.
enum class First { kAskCasts, kSave, kEditCasts, kCopyRuns };

class KVXMLNamedCastTest : public xmltest::XMLDocumentFixture {
protected:
    // A script of the paragraphs whose scenes have casts of names (some given twice, in other
    // cases, some named by nobody) and, for one scene in five, a member whose arc has words.
    std::string Saved(const std::vector<ScriptTesting::SCParagraph>& paragraphs, unsigned seed) {
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), paragraphs);
        KVNotificationCenter::GetInstance().Perform();
        KVScript& script = *made.GetScript();
        std::mt19937 random(seed);
        const std::vector<std::string> names{"IRIS", "iris", "Oskar", "DR. HALVERSON", "NADIA", "Théo"};
        for (int i = 0; i < script.GetSceneCount(); ++i) {
            const KVScene scene = script.GetScene(i);
            for (unsigned n = random() % 5; n > 0; --n)
                scene.AddCastMember(names[random() % names.size()], {}, false);
            if (random() % 5 == 0)
                scene.AddCastMember("WITNESS " + std::to_string(i), KVAttributedString("Sees it all.", {}),
                                    false);
        }
        KVNotificationCenter::GetInstance().Perform();
        const std::string path = PathOf("cast-" + std::to_string(++mFiles) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        return path;
    }
    // The same edits of the first scenes' casts.
    static void EditCasts(KVScript& script) {
        for (int i = 0; i < script.GetSceneCount() && i < 12; ++i) {
            const KVScene scene = script.GetScene(i);
            KVSPParagraphRun* run = scene.GetParagraphRunForEdit();
            if (!run) continue;
            switch (i % 4) {
                case 0:
                    run->AddCastMember("newcomer", KVAttributedString("Arrives.", {}), false);
                    break;
                case 1:
                    run->RenameCastMember("IRIS", "IRENE");
                    break;
                case 2:
                    run->RemoveCastMember("oskar");
                    break;
                default:
                    run->SetCastMemberArc("NADIA", KVAttributedString("Leaves.", {}));
                    break;
            }
        }
    }

    int mFiles = 0;
};

TEST_F(KVXMLNamedCastTest, AnOpenedScriptEqualsOneWhoseCastsWereMadeAsRead) {
    struct Case {
        std::string name;
        std::vector<ScriptTesting::SCParagraph> paragraphs;
    };
    std::mt19937 random(7);
    const std::vector<Case> cases{{"reference 124", ScriptTesting::ReferenceScriptParagraphs(124)},
                                  {"reference 1240", ScriptTesting::ReferenceScriptParagraphs(1240)},
                                  {"seed 1", xmltest::RandomParagraphs(random, 300)},
                                  {"seed 2", xmltest::RandomParagraphs(random, 600)}};
    unsigned seed = 0;
    for (const Case& c : cases) {
        const std::string path = Saved(c.paragraphs, ++seed);
        KVSPDocument* whole = nullptr;
        {
            const CastsMadeAtOnce atOnce;
            whole = &OpenScreenplay(path);
        }
        // As opened, then as a save leaves them (it brings the speakers of stale casts up to date).
        const std::vector<bool> wholeEmptiness = EmptinessOf(*whole->GetText());
        const std::vector<std::string> wholeCasts = CastsOf(*whole->GetText());
        const std::string wholeSaved = KVFolioXMLFile::GetXMLString(*whole);
        const std::vector<std::string> wholeSavedCasts = CastsOf(*whole->GetText());
        KVSPDocument* edited = nullptr;
        {
            const CastsMadeAtOnce atOnce;
            edited = &OpenScreenplay(path);
        }
        EditCasts(*edited->GetScript());
        const std::vector<std::string> editedCasts = CastsOf(*edited->GetText());
        const std::string editedSaved = KVFolioXMLFile::GetXMLString(*edited);
        for (const First first : {First::kAskCasts, First::kSave, First::kEditCasts, First::kCopyRuns}) {
            SCOPED_TRACE(c.name + " first " + std::to_string(static_cast<int>(first)));
            KVSPDocument& opened = OpenScreenplay(path);
            KVSPText& text = *opened.GetText();
            // Emptiness is answered without making the lists.
            EXPECT_EQ(wholeEmptiness, EmptinessOf(text));
            switch (first) {
                case First::kAskCasts:
                    EXPECT_EQ(wholeCasts, CastsOf(text));
                    break;
                case First::kSave:
                    EXPECT_TRUE(KVFolioXMLFile::GetXMLString(opened) == wholeSaved);
                    EXPECT_EQ(wholeSavedCasts, CastsOf(text));
                    continue;
                case First::kEditCasts:
                    EditCasts(*opened.GetScript());
                    EXPECT_EQ(editedCasts, CastsOf(text));
                    EXPECT_TRUE(KVFolioXMLFile::GetXMLString(opened) == editedSaved);
                    continue;
                case First::kCopyRuns: {
                    // Runs copied before their casts are made make the same casts, each its own.
                    const std::vector<KVSPParagraphRun> copies = text.GetParagraphDataMgr()->GetRuns();
                    std::vector<KVSPParagraphRun> assigned(copies.size());
                    for (std::size_t i = 0; i < copies.size(); ++i) assigned[i].Assign(copies[i]);
                    EXPECT_EQ(wholeCasts, CastsOf(text));
                    for (std::size_t i = 0; i < copies.size(); ++i)
                        EXPECT_EQ(copies[i].CastListRef(), assigned[i].CastListRef());
                    break;
                }
            }
            EXPECT_TRUE(KVFolioXMLFile::GetXMLString(opened) == wholeSaved);
            EXPECT_EQ(wholeSavedCasts, CastsOf(text));
        }
    }
}

// The list made from names is the list the names' members give read one by one and sorted by
// each rule.
TEST_F(KVXMLNamedCastTest, ACastMadeFromNamesIsTheListItsMembersGiveUnderEveryRule) {
    const std::vector<std::vector<std::string>> lists{
        {}, {"IRIS"}, {"iris", "IRIS", "Iris"}, {"ZED", "ann", "Bob", "ann", "Ökar"}, {"K", "\u212a", "k"}};
    const std::vector<std::string> order{"BOB", "ZED", "ANN"};
    for (const int option :
         {int{KVScript::kAlphabetical}, int{KVScript::kOrderOfAppearance}, int{KVScript::kCustomOrder}, -1}) {
        for (const std::vector<std::string>& names : lists) {
            KVCastMemberList::Members members;
            for (const std::string& name : names)
                members.push_back({name, KVAttributedString(std::string(), {}), false});
            const KVCastMemberList expected =
                KVCastListUtils::Sort(KVCastMemberList::FromMembers(members), option, order);
            KVNamedCast named{names, option, std::make_shared<const std::vector<std::string>>(order)};
            EXPECT_EQ(expected, named.MakeList()) << "option " << option << ", " << names.size() << " names";
            KVSPParagraphRun run;
            run.SetNamedCast(std::make_shared<const KVNamedCast>(named));
            EXPECT_EQ(names.empty(), run.IsEmpty());
            EXPECT_EQ(expected, run.GetCastList());
        }
    }
}

}  // namespace
