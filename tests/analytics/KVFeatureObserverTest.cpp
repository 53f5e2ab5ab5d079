// The feature observer's notifications and the events they report.
#include "analytics/KVFeatureObserver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "tests/support/KVTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A navigator table as the observer asks it.
struct Table {
    // The rows fill these members by position, so {"Sc", "Scene #"} is a table with a delegate,
    // without a characters delegate and with no added tag columns.
    std::string identifier;
    std::string key;
    bool delegate = true;
    bool characters = false;
    std::vector<std::string> added = {};
};
struct Document {
    bool richText = true;
};

class KVFeatureObserverTest : public ::testing::Test {
protected:
    KVFeatureObserverTest()
        : mPrevious(KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) {
              // An event is kept as its name, or as "name|category" when it has a category:
              // "NavFilterTags" in "Tags" becomes "NavFilterTags|Tags".
              events.push_back(e.category.empty() ? e.name : e.name + "|" + e.category);
          })) {}
    // The sink captures this and writes to events, so the former sink has to be back before the
    // members are destroyed.
    ~KVFeatureObserverTest() override { KVUsageAnalytics::SetSink(std::move(mPrevious)); }

    // The sender travels as an untyped pointer and is cast without a check. Sort, filter, column
    // and character notifications must therefore be posted with a Table, and kDocumentOpened with
    // a Document.
    static const Table& T(const void* t) { return *static_cast<const Table*>(t); }
    KVFeatureObserver::Queries Queries() {
        KVFeatureObserver::Queries q;
        q.tableIdentifier = [](const void* t) { return T(t).identifier; };
        q.primarySortKey = [](const void* t) { return T(t).key; };
        q.hasDelegate = [](const void* t) { return T(t).delegate; };
        q.hasCharactersDelegate = [](const void* t) { return T(t).characters; };
        q.addedTagColumns = [](const void* t) { return T(t).added; };
        q.isRichTextDocument = [](const void* d) { return static_cast<const Document*>(d)->richText; };
        // The folder is worked out when the observer asks, through the captured fixture, so an
        // observer must not outlive the test that made it. Nothing is created here; the template
        // tests make the folder themselves.
        q.builtInTemplatesFolder = [this] { return (templates.Path() / "Templates").string(); };
        return q;
    }
    // The tests read events directly after a call, so they rely on the observer having handled the
    // notification by the time this returns.
    void Post(const std::string& name, const std::string& data = "", const void* sender = nullptr) {
        center.PostNotificationWithData(name, data, sender);
    }

    kvtest::TempDir templates;
    // The center is one instance for the whole process. Each test makes its own observer on it as
    // a local, which is gone before the fixture puts the sink back.
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    std::vector<std::string> events;

private:
    KVUsageAnalytics::Sink mPrevious;
};

TEST_F(KVFeatureObserverTest, SortEvents) {
    struct Case {
        Table table;
        std::string event;
    };
    // The plain name is the table's identifier, "Sort" and the key, then cleaned:
    // "CharSortSpeaking Scenes" loses its space and is cut to 20 characters,
    // "CharSortSpeakingScen". A key that comes from the writer's own data is replaced by a general
    // word, so "BOB" gives "ScSortCharacter" and "BOB ARC" gives "ScSortCharArc". "Height" turns
    // into "CustomTrait" with a characters delegate and keeps its name without one. "Props" is a
    // custom category, "Red Hat" a custom tag because it is among the added columns, and without a
    // delegate "Props" keeps its name.
    const Case cases[] = {
        {{"Sc", "Scene #"}, "ScSortSceneNum"},
        {{"Char", "Speaking Scenes", true, true}, "CharSortSpeakingScen|CharacterTraits"},
        {{"Char", "Height", true, true}, "CharSortCustomTrait|CharacterTraits"},
        {{"Char", "Height", true, false}, "CharSortHeight|CharacterTraits"},
        {{"Sc", "BOB"}, "ScSortCharacter"},
        {{"Sc", "BOB ARC"}, "ScSortCharArc"},
        {{"Sc", "Location"}, "ScSortLocation"},
        {{"Tags", "Props", true, false, {}}, "TagsSortCustomCat"},
        {{"Tags", "Red Hat", true, false, {"Red Hat"}}, "TagsSortCustomTag"},
        {{"Tags", "Length"}, "TagsSortLength"},
        {{"Tags", "Props", false}, "TagsSortProps"},
        {{"SN", "Title"}, "SNSortTitle"},
    };
    KVFeatureObserver observer(center, Queries());
    for (const Case& c : cases) {
        // One observer serves all rows, so the events of the row before are dropped first.
        events.clear();
        Post(KVFeatureObserver::kTableSortChanged, "", &c.table);
        EXPECT_EQ(std::vector<std::string>{c.event}, events) << c.table.identifier << " " << c.table.key;
    }
}

TEST_F(KVFeatureObserverTest, FilterTextIsReportedOnceAndClearingIsNotRemembered) {
    KVFeatureObserver observer(center, Queries());
    const Table tags{"Tags", ""};
    const Table chars{"Char", ""};
    const Table scenes{"Sc", ""};
    // Seven posts give three events. The repeated "bo", the clearing and the post without a table
    // add nothing, and the two Char posts together add one. With a single remembered text for all
    // tables, "bo" from Char still equals the text kept from Tags and "bob" is the new one; had
    // the clearing been remembered, both would report and the list would hold a fourth event.
    Post(KVFeatureObserver::kUpdateFilter, "bo", &tags);
    Post(KVFeatureObserver::kUpdateFilter, "bo", &tags);
    Post(KVFeatureObserver::kUpdateFilter, "", &tags);
    Post(KVFeatureObserver::kUpdateFilter, "bo", &chars);
    Post(KVFeatureObserver::kUpdateFilter, "bob", &chars);
    Post(KVFeatureObserver::kUpdateFilter, "x", &scenes);
    Post(KVFeatureObserver::kUpdateFilter, "y");  // no table
    EXPECT_EQ(
        (std::vector<std::string>{"NavFilterTags|Tags", "NavFilterChar|CharacterTraits", "NavFilterSc"}),
        events);
}

TEST_F(KVFeatureObserverTest, NothingIsReportedWhileAPanelIsReplaced) {
    KVFeatureObserver observer(center, Queries());
    const Table scenes{"Sc", "Page"};
    const Document doc;
    // The replacements nest: two "Will" posts need two "Did" posts before anything is reported
    // again.
    Post(KVFeatureObserver::kWillReplacePanel);
    Post(KVFeatureObserver::kWillReplacePanel);
    Post(KVFeatureObserver::kTableSortChanged, "", &scenes);
    Post(KVFeatureObserver::kDidReplacePanel);
    // One replacement is still open here, so the filter, column and character posts that follow
    // have to stay silent as well.
    Post(KVFeatureObserver::kUpdateFilter, "bo", &scenes);
    Post(KVFeatureObserver::kTableColumnAdded, "Character", &scenes);
    Post(KVFeatureObserver::kSpeakingSelected, "BOB", &scenes);
    EXPECT_TRUE(events.empty());
    Post(KVFeatureObserver::kDidReplacePanel);
    // A "Did" without a "Will" leaves the first entry.
    Post(KVFeatureObserver::kDidReplacePanel);
    // The surplus "Did" above must not disturb the muting: the next sort is reported as usual, and
    // it is the first event of the whole test.
    Post(KVFeatureObserver::kTableSortChanged, "", &scenes);
    EXPECT_EQ((std::vector<std::string>{"ScSortPage"}), events);
}

TEST_F(KVFeatureObserverTest, ColumnsAndCharacters) {
    struct Case {
        const char* name;
        std::string payload;
        bool sender;
        std::vector<std::string> events;
    };
    // A reported column's event is its cleaned title with the spaces kept: "Character (arc)" loses
    // its parentheses, and "Character of the long name" is cut after 20 characters to "Character
    // of the lon". "Height" shows that not every column is reported. The character rows report the
    // act of selecting and leave the name "BOB" out. An empty name or a missing sender gives no
    // event.
    const Case cases[] = {
        {KVFeatureObserver::kTableColumnAdded, "Character (arc)", true, {"Character arc"}},
        {KVFeatureObserver::kTableColumnAdded, "Character of the long name", true, {"Character of the lon"}},
        {KVFeatureObserver::kTableColumnAdded, "Height", true, {}},
        {KVFeatureObserver::kTableColumnAdded, "Character", false, {}},
        {KVFeatureObserver::kSpeakingSelected, "BOB", true, {"SelectSpeakChar"}},
        {KVFeatureObserver::kSpeakingSelected, "", true, {}},
        {KVFeatureObserver::kNonSpeakingSelected, "BOB", true, {"SelectNSChar"}},
        {KVFeatureObserver::kNonSpeakingSelected, "BOB", false, {}},
    };
    KVFeatureObserver observer(center, Queries());
    const Table table{"Char", ""};
    for (const Case& c : cases) {
        events.clear();
        // A row whose sender is false posts a null sender with the same payload, which separates
        // the missing table from a bad payload.
        Post(c.name, c.payload, c.sender ? &table : nullptr);
        EXPECT_EQ(c.events, events) << c.name << " " << c.payload;
    }
}

TEST_F(KVFeatureObserverTest, NewDocumentsFromTheBuiltInTemplates) {
    const fs::path folder = templates.Path() / "Templates" / "Writing";
    fs::create_directories(folder);
    // This second folder really exists, so the row that uses it is turned down for its place and
    // not because the folder is missing.
    fs::create_directories(templates.Path() / "Elsewhere" / "Copies");
    struct Case {
        std::string location;
        bool richText;
        std::vector<std::string> events;
    };
    // An event needs a rich text document, a known template name and a place in a subfolder of the
    // templates folder. "Mine.kvxt" fails by its name, and "Templates/Treatment.kvxt" because it
    // lies directly in the top folder. A location may also be a file URL: "Query%20Letter.kvxt" is
    // decoded to "New Query Letter". The template files themselves are not created, so the result
    // can't depend on their contents.
    const Case cases[] = {
        {(folder / "Treatment.kvxt").string(), true, {"New Treatment"}},
        {"file://" + (folder / "Query%20Letter.kvxt").string(), true, {"New Query Letter"}},
        {(templates.Path() / "Elsewhere/Copies/Treatment.kvxt").string(), true, {}},
        {(folder / "Treatment.kvxt").string(), false, {}},
        {(folder / "Mine.kvxt").string(), true, {}},
        {(templates.Path() / "Templates/Treatment.kvxt").string(), true, {}},
        {"", true, {}},
    };
    KVFeatureObserver observer(center, Queries());
    for (const Case& c : cases) {
        events.clear();
        const Document doc{c.richText};
        Post(KVFeatureObserver::kDocumentOpened, c.location, &doc);
        EXPECT_EQ(c.events, events) << c.location;
    }
}

// The edge cases of the observer as one run of notifications, each row with the events it
// reports: the filter text and the muting while a panel is replaced carry from row to row.
TEST_F(KVFeatureObserverTest, EdgeCasesInOneTable) {
    const fs::path folder = templates.Path() / "Templates" / "Writing";
    fs::create_directories(folder);
    const std::string treatment = (folder / "Treatment.kvxt").string();
    const std::string copy = (templates.Path() / "Mine" / "Copies" / "Treatment.kvxt").string();
    // These tables and documents are locals because the rows hold their addresses; they have to
    // stay alive until the loop has posted the last row.
    const Table sceneNumber{"Sc", "Scene #"}, speakingScenes{"Char", "Speaking Scenes", true, true};
    const Table bob{"Sc", "BOB"}, bobArc{"Sc", "BOB ARC"}, page{"Sc", "Page"};
    const Table category{"Tags", "Props"}, tag{"Tags", "Red Hat", true, false, {"Red Hat"}};
    const Table length{"Tags", "Length"};
    const Document richText{true}, screenplay{false};
    struct Row {
        const char* notification;
        std::string payload;
        // Points to a Table or a Document, depending on the notification, or is null where the
        // panel rows need no sender.
        const void* sender;
        std::vector<std::string> events;
    };
    // The order of the rows is part of the test. After "bob" is reported, a repeat, a clearing and
    // "bob" once more give nothing, since the clearing doesn't replace the remembered text.
    // Counting from 0, row 11 opens a replacement and row 18 closes it, so the posts in rows 12 to
    // 17 are silent, although several of them report when posted outside it. Row 19 is a "Did" too
    // many, and row 20 shows that reporting works again.
    const Row rows[] = {
        {KVFeatureObserver::kTableSortChanged, "", &sceneNumber, {"ScSortSceneNum"}},
        {KVFeatureObserver::kTableSortChanged, "", &speakingScenes, {"CharSortSpeakingScen|CharacterTraits"}},
        {KVFeatureObserver::kTableSortChanged, "", &bob, {"ScSortCharacter"}},
        {KVFeatureObserver::kTableSortChanged, "", &bobArc, {"ScSortCharArc"}},
        {KVFeatureObserver::kTableSortChanged, "", &category, {"TagsSortCustomCat"}},
        {KVFeatureObserver::kTableSortChanged, "", &tag, {"TagsSortCustomTag"}},
        {KVFeatureObserver::kTableSortChanged, "", &length, {"TagsSortLength"}},
        {KVFeatureObserver::kUpdateFilter, "bob", &page, {"NavFilterSc"}},
        {KVFeatureObserver::kUpdateFilter, "bob", &page, {}},
        {KVFeatureObserver::kUpdateFilter, "", &page, {}},
        {KVFeatureObserver::kUpdateFilter, "bob", &page, {}},
        {KVFeatureObserver::kWillReplacePanel, "", nullptr, {}},
        {KVFeatureObserver::kTableSortChanged, "", &sceneNumber, {}},
        {KVFeatureObserver::kUpdateFilter, "anna", &page, {}},
        {KVFeatureObserver::kTableColumnAdded, "Character (arc)", &page, {}},
        {KVFeatureObserver::kSpeakingSelected, "BOB", &page, {}},
        {KVFeatureObserver::kNonSpeakingSelected, "BOB", &page, {}},
        {KVFeatureObserver::kDocumentOpened, treatment, &richText, {}},
        {KVFeatureObserver::kDidReplacePanel, "", nullptr, {}},
        {KVFeatureObserver::kDidReplacePanel, "", nullptr, {}},  // no "Will": the first entry stays
        {KVFeatureObserver::kTableSortChanged, "", &page, {"ScSortPage"}},
        {KVFeatureObserver::kDocumentOpened, treatment, &richText, {"New Treatment"}},
        {KVFeatureObserver::kDocumentOpened, treatment, &screenplay, {}},
        {KVFeatureObserver::kDocumentOpened, copy, &richText, {}},
        {KVFeatureObserver::kTableColumnAdded, "Character (arc)", &page, {"Character arc"}},
        {KVFeatureObserver::kTableColumnAdded, "Character of the long name", &page, {"Character of the lon"}},
        {KVFeatureObserver::kTableColumnAdded, "Height", &page, {}},
        {KVFeatureObserver::kSpeakingSelected, "BOB", &page, {"SelectSpeakChar"}},
        {KVFeatureObserver::kNonSpeakingSelected, "BOB", &page, {"SelectNSChar"}},
    };
    // Made once, outside the loop, because the remembered text and the muting live in the
    // observer; a new one for each row would lose both.
    KVFeatureObserver observer(center, Queries());
    int number = 0;
    for (const Row& row : rows) {
        events.clear();
        Post(row.notification, row.payload, row.sender);
        // The number counts from 0 and tells apart rows that share a notification and payload,
        // such as the three with "bob".
        EXPECT_EQ(row.events, events) << "row " << number << ": " << row.notification << " " << row.payload;
        ++number;
    }
}

TEST(KVFeatureObserverCleanTest, Cleaning) {
    // The second argument says whether spaces stay: with true "Character (arc)" becomes "Character
    // arc", with false "Characterarc". Parentheses are dropped in both cases, and "#" is spelled
    // "Num".
    EXPECT_EQ("ScSortSceneNum", KVFeatureObserver::CleanEventName("ScSortScene #", false));
    EXPECT_EQ("Character arc", KVFeatureObserver::CleanEventName("Character (arc)", true));
    EXPECT_EQ("Characterarc", KVFeatureObserver::CleanEventName("Character (arc)", false));
    // Both bytes of the UTF-8 letter are dropped, so no half character is left behind.
    EXPECT_EQ("Caf", KVFeatureObserver::CleanEventName("Caf\xc3\xa9", false));
    // 21 digits go in and 20 come out: the limit is 20 characters.
    EXPECT_EQ("12345678901234567890", KVFeatureObserver::CleanEventName("123456789012345678901", false));
    // Just the first "#" is spelled out as "Num"; the second one is dropped.
    EXPECT_EQ("aNumb", KVFeatureObserver::CleanEventName("a#b#", false));
}

}  // namespace
