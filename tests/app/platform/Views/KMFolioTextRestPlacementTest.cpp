// The SmartType rest stands where its text will: accepting it draws the same glyphs at the same
// places, so the window's pixels of those glyphs do not change (the rest drawn here in the text's
// own colour, so that the two pictures can be compared pixel for pixel).
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/layout/TEInsertedText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVSeamSwap.h"

namespace {

// Where the ink of a picture lies within a column span of rows: the smallest box holding every
// pixel that is not the background's (empty when none is).
QRect InkIn(const QImage& image, int left, int right, int top, int bottom, QRgb background) {
    QRect box;
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, image.width() - 1); ++x)
            if (image.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

std::string Described(const QRect& box) {
    if (box.isEmpty()) return "no ink";
    return std::to_string(box.left()) + "," + std::to_string(box.top()) + " " + std::to_string(box.width()) +
           "x" + std::to_string(box.height());
}

class KMFolioTextRestPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mShell.ShowActive());
        ASSERT_TRUE(View().hasFocus());
    }

    KMFolioTextView& View() { return mShell.GetView(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    void Key(Qt::Key key) { QTest::keyClick(&View(), key); }
    QImage Screen() {
        apptest::SettlePaints();
        return apptest::ScreenOf(View());
    }

    // The rest drawn in the text's own colour.
    static KVSmartTypeMgrImp::Settings InTextColour() {
        KVSmartTypeMgrImp::Settings settings;
        settings.colour = KVColor(0, 0, 0);
        return settings;
    }
    apptest::StandInShell mShell;
    const kvtest::SeamSwap<std::unique_ptr<KVSmartTypeHooks>> mSmartType{
        &KVSmartTypeHooks::ExchangeInstance, std::make_unique<KVSmartTypeMgrImp>(InTextColour())};
};

// For each case a cue is begun in a new paragraph, the name's rest shown after the caret, then
// accepted: the rest's glyph boxes (the ink over each accepted character's cell) before equal the
// text's after, and so do the pixels between where the caret stood before and after.
TEST_F(KMFolioTextRestPlacementTest, AcceptingTheRestLeavesItsGlyphsWhereTheyWere) {
    struct Case {
        const char* name;
        const char* family;  // empty: the screenplay face
        int zoom;
        Qt::Key accept;
        std::string entry;  // UTF-8
        std::string typed;  // typed keys, ASCII
    };
    const Case cases[] = {
        {"the screenplay face", "", 1000, Qt::Key_Tab, "BARNABY JONES-SMITH", "BA"},
        {"a proportional face", "Helvetica", 1000, Qt::Key_Tab, "BARNABY WILLOUGHBY", "BA"},
        {"two-byte characters", "", 1000, Qt::Key_Return,
         "B\xC3\x89N\xC3\x89"
         "DICTE \xC3\x89LODIE",
         "B"},
        {"three-byte characters", "", 1000, Qt::Key_Tab, "BOB \xE2\x82\xAC\xE2\x80\x94SMITH", "BO"},
        {"four-byte characters", "", 1000, Qt::Key_Tab, "BO\xF0\x9D\x90\x80\xF0\x9D\x90\x81 KING", "B"},
        {"a zoom of 150 %", "", 1500, Qt::Key_Tab, "BARNABY JONES-SMITH", "B"},
        {"a proportional face at 125 %", "Helvetica", 1250, Qt::Key_Return, "BARNABY WILLOUGHBY", "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScriptTesting::SCParagraph> paragraphs = {
            {"INT. HOUSE - DAY", KVElementTypes::kSceneHeading}, {"Tom runs home.", KVElementTypes::kAction}};
        ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
        KVSmartTypeLists(Text()).ReplaceList(KVSmartTypeListNumber::kCharacters, {c.entry});
        Text().SetDisplayZoom(c.zoom);
        Text().SetSelection(KVRangeSpec(ScriptTesting::ParagraphStarts(paragraphs).back() - 1),
                            KVFolioText::CaretDisplay::kShown);
        View().GetDisplayPane()->UpdateAll();
        apptest::SettlePaints();
        // A new cue after the action, in the case's face.
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(Qt::Key_C);
        if (*c.family)
            Text().ApplyFontDesc(KVFontDesc::MakeFont(c.family), KVRangeSpec(Text().GetSelection()),
                                 KVFolioText::UndoRecording::kNone);
        for (const char letter : c.typed) QTest::keyClick(&View(), letter);
        const int start = Text().GetSelection().start;
        ASSERT_EQ(KVSmartTypeHooks::GetInstance().GetShownRest(Text()).text, c.entry.substr(c.typed.size()));
        const QImage before = Screen();
        Key(c.accept);
        ASSERT_TRUE(KVSmartTypeHooks::GetInstance().GetShownRest(Text()).IsEmpty());
        // Return accepts and goes on to the next paragraph: the rest's text ends the cue either way.
        const std::string rest = c.entry.substr(c.typed.size());
        const int end =
            start +
            static_cast<int>(QString::fromUtf8(rest.data(), static_cast<qsizetype>(rest.size())).size());
        const QImage after = Screen();

        // A character's cell in view pixels.
        const auto cell = [&](int offset) {
            const KVGenericRect<int> box = Text().GetCharacterRect(KVRangeSpec(offset));
            return QRect(box.x, box.y, box.width, box.height);
        };
        const QRgb background = before.pixel(cell(start).left(), cell(start).top());
        // The caret stood at the first accepted character and stands after the last: the columns
        // between them hold only the glyphs.
        const int left = cell(start).left() + 2;
        const int right = cell(end).left() - 2;
        const int top = cell(start).top() - 2;
        const int bottom = cell(start).bottom() + 2;
        int inked = 0;
        for (int offset = start; offset < end; ++offset) {
            const QRect box = cell(offset);
            const QRect was = InkIn(before, std::max(box.left(), left), std::min(box.right(), right), top,
                                    bottom, background);
            const QRect is = InkIn(after, std::max(box.left(), left), std::min(box.right(), right), top,
                                   bottom, background);
            EXPECT_EQ(Described(was), Described(is)) << "character " << offset - start;
            if (!is.isEmpty()) ++inked;
        }
        EXPECT_GE(inked, end - start - 3);
        int differing = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (before.pixel(x, y) != after.pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// While the writer types a name, a heading or a transition the rest is drawn where the engine
// measures its characters at the caret: the measure and the layout the view keeps after every key
// (derived from the ones before when the key typed the rest's first letter) equal fresh ones, over seeded
// runs of the rest's next letter (most often), its lower case, another letter, a space, Backspace and a
// format change at the caret, in faces of fixed and proportional widths and at three zooms.
TEST_F(KMFolioTextRestPlacementTest, TheRestsMeasureAndLayoutAfterEveryKeyEqualFreshOnes) {
    const std::vector<std::string> names = {"BARNABY JONES-SMITH", "BARNABY WILLOUGHBY",
                                            "BOB \xE2\x82\xAC\xE2\x80\x94SMITH",
                                            "B\xC3\x89N\xC3\x89"
                                            "DICTE",
                                            "BO\xF0\x9D\x90\x80\xF0\x9D\x90\x81 KING"};
    KVSmartTypeLists lists(Text());
    lists.ReplaceList(KVSmartTypeListNumber::kCharacters, names);
    lists.ReplaceList(KVSmartTypeListNumber::kLocations, {"BOATHOUSE ON THE LAKE", "BARN"});
    lists.ReplaceList(KVSmartTypeListNumber::kTransitions, {"BACK TO THE PRESENT:", "CUT TO:"});
    int compared = 0;
    int typedOn = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const std::vector<ScriptTesting::SCParagraph> paragraphs = {
            {"INT. HOUSE - DAY", KVElementTypes::kSceneHeading}, {"Tom runs home.", KVElementTypes::kAction}};
        ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
        static const int kZooms[] = {1000, 1250, 1500};
        Text().SetDisplayZoom(kZooms[pick(3)]);
        Text().SetSelection(KVRangeSpec(ScriptTesting::ParagraphStarts(paragraphs).back() - 1),
                            KVFolioText::CaretDisplay::kShown);
        View().GetDisplayPane()->UpdateAll();
        apptest::SettlePaints();
        // A new cue, heading or transition after the action, its first letter typed.
        static const Qt::Key kElements[] = {Qt::Key_C, Qt::Key_S, Qt::Key_T};
        Key(Qt::Key_Return);
        Key(Qt::Key_Return);
        Key(kElements[seed % 3]);
        if (pick(2) == 0)
            Text().ApplyFontDesc(KVFontDesc::MakeFont("Helvetica"), KVRangeSpec(Text().GetSelection()),
                                 KVFolioText::UndoRecording::kNone);
        QTest::keyClick(&View(), 'B');
        for (int step = 0; step < 25; ++step) {
            const KVSmartTypeShownRest rest = View().GetShownSmartTypeRest();
            const QString units =
                QString::fromUtf8(rest.text.data(), static_cast<qsizetype>(rest.text.size()));
            const int choice = pick(10);
            if (!rest.IsEmpty() && choice < 6 && units[0].unicode() < 0x80) {
                QTest::keyClick(&View(), static_cast<char>(units[0].unicode()));
                ++typedOn;
            } else if (!rest.IsEmpty() && choice == 6 && units[0].isLetter() && units[0].unicode() < 0x80) {
                QTest::keyClick(&View(), static_cast<char>(units[0].toLower().unicode()));
            } else if (choice == 7) {
                QTest::keyClick(&View(), pick(2) == 0 ? 'Q' : ' ');
            } else if (choice == 8) {
                Key(Qt::Key_Backspace);
            } else {
                // A format change at the caret: what is typed next takes it.
                Text().ApplyFontDesc(KVFontDesc::MakeFont(pick(2) == 0 ? "Helvetica" : "Courier Prime"),
                                     KVRangeSpec(Text().GetSelection()), KVFolioText::UndoRecording::kNone);
                View().FollowSmartTypeRest();
            }
            const KVSmartTypeShownRest now = View().GetShownSmartTypeRest();
            if (now.IsEmpty()) continue;
            const QString shown = QString::fromUtf8(now.text.data(), static_cast<qsizetype>(now.text.size()));
            const std::vector<float> fresh = TextEngine::MeasureInsertedText(
                Text().GetEngineRef(), now.offset,
                std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()),
                                    static_cast<std::size_t>(shown.size())));
            ASSERT_EQ(View().GetShownRestMeasure(), fresh) << "step " << step << ", the rest " << now.text;
            ASSERT_TRUE(View().IsShownRestLayoutAsFresh()) << "step " << step << ", the rest " << now.text;
            ++compared;
        }
    }
    // The runs measured many rests, most of them after a key that typed the rest's first letter,
    // whose layout was most often made from the one before; Backspaces after such keys gave the
    // layout before back.
    EXPECT_GE(compared, 200);
    EXPECT_GE(typedOn, 120);
    EXPECT_GE(View().GetRestShiftedCount(), 60u);
    EXPECT_GE(View().GetRestRestoredCount(), 5u);
}

}  // namespace
