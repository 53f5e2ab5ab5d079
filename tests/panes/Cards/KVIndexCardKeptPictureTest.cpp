// A card's body drawn through a kept picture gives the pixels of drawing it directly: on every
// raster target the view and the benchmarks use, after seeded random edits of the scenes' text,
// elements, summaries and colours and of the cards' font; and where a copy could not give those
// pixels (a printer, a fractional scale, another composition) the body is drawn directly.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "panes/Cards/KVIndexCard.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMKeptPictures.h"
#include "platform/Print/KMPrintGraphicsImp.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVGuiApplication.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;
using Content = KVIndexCard::Content;

// The platform's graphics that keeps no pictures: every body drawn directly, as before.
class DirectGraphicsImp : public KMGraphicsImp {
public:
    using KMGraphicsImp::KMGraphicsImp;
    // Neither the drawing nor the callback is run or stored here; the false answer leaves the card
    // to draw its own body. That gives the reference pixels the tests compare with.
    bool DrawKeptPicture(const std::string&, const Rect&, const KVColor&, const KeptDrawing&,
                         const std::function<void()>&) override {
        return false;
    }
};

// Where a card is drawn: the picture it lands in, the painter's set-up, and the card's place in it.
struct Target {
    const char* name;
    // Makes a fresh picture on each call and lends its painter to paint, so pixels of an earlier
    // drawing can't hide a difference.
    std::function<QImage(const std::function<void(QPainter&)>& paint)> draw;
    Rect card;
};

QImage OnImage(QSize size, QImage::Format format, double ratio, const std::function<void(QPainter&)>& paint) {
    // The size is in points: 300 by 180 at a ratio of 2 gives 600 by 360 pixels. The ratio must be
    // set before the painter starts, so that cards are still placed in points.
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised memory, so pixels the card leaves alone would make equal
    // drawings compare unequal.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    // The painter outlives the return statement's evaluation, so painting is ended by hand before
    // the image is handed out.
    painter.end();
    return image;
}

// Takes the same steps as OnImage on a pixmap, then converts it, because QImage has the pixel
// comparison the tests need.
QImage OnPixmap(QSize size, double ratio, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    paint(painter);
    painter.end();
    return pixmap.toImage();
}

class KVIndexCardKeptPictureTest : public PNCardScriptFixture {
protected:
    // The application must exist before fonts and pixmaps are used. The kept pictures are shared
    // between tests, so they are cleared, or a first drawing here could copy a body left by an
    // earlier test.
    void SetUp() override {
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallGraphics();
        PNCardScriptFixture::SetUp();
        KMKeptPictures::Get().Clear();
    }

    // Fills five scenes of growing length, whose inner loop runs 3, 9, 15, 21 and 27 times. Action
    // texts are cut to between 20 and 98 characters (20 + 13 * 6), so that line wrapping differs;
    // a dialogue paragraph with a line break inside comes in from scene 1 on, as scene 0 ends
    // before i reaches 4.
    void MakeScriptText() {
        using namespace ScriptTesting::ElementShorthands;
        const std::string action =
            "Crowded engine slowly kitchen without. Door only coffee still suddenly a always writes only "
            "from morning quietly.";
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int scene = 0; scene < 5; ++scene) {
            paragraphs.push_back({"INT. WAREHOUSE " + std::to_string(scene) + " - NIGHT", SH});
            for (int i = 0; i < 3 + 6 * scene; ++i) {
                paragraphs.push_back(
                    {i % 4 == 1 ? "elena" : action.substr(0, 20 + 13 * (i % 7)), i % 4 == 1 ? C : A});
                if (i % 6 == 4) paragraphs.push_back({"Two lines\nin one paragraph.", D});
            }
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        Rescan();
        // Set after Rescan, so that index 1 names a scene of the list built from this text.
        mScript->GetScene(1).SetSummaryText("A summary\rof two paragraphs.");
    }

    // Puts the list for the current text in place before announcing the change, so whatever reacts
    // to it finds the new scenes. Needed after each text edit that may add, join or move scenes.
    void Rescan() {
        mScript->SetSceneList(KVScriptScenes::CreateFor(*mScript));
        mScript->ScriptChanged();
    }

    // The card drawn on the target's painter through the graphics implementation.
    template <typename Imp>
    QImage Picture(const Target& target, int index, Content content, const KVFontSpec& font,
                   KVSceneItemImp::Flags flags = {true, false, false, false}) {
        // The target runs the lambda before returning, so capturing by reference is sound. For
        // equal arguments only Imp differs between two pictures, so a difference in pixels comes
        // from the graphics implementation.
        return target.draw([&](QPainter& painter) {
            // The graphics owns its Imp and both end with this one drawing, so a later drawing can
            // reuse a body only through the shared KMKeptPictures.
            KVGraphics graphics(std::make_unique<Imp>(painter, target.card));
            KVIndexCard(index, target.card, mScript.get(), graphics, font, flags, content).Draw();
        });
    }

    static std::vector<Target> RasterTargets() {
        const QSize size(300, 180);
        const auto image = [size](QImage::Format format, double ratio) {
            // Captures by value, since the targets are called after RasterTargets has returned and
            // its locals are gone.
            return [=](const std::function<void(QPainter&)>& paint) {
                return OnImage(size, format, ratio, paint);
            };
        };
        return {
            {"RGB32 picture", image(QImage::Format_RGB32, 1), {0, 0, 300, 180}},
            {"premultiplied ARGB picture", image(QImage::Format_ARGB32_Premultiplied, 1), {0, 0, 300, 180}},
            {"pixmap", [size](const auto& paint) { return OnPixmap(size, 1, paint); }, {0, 0, 300, 180}},
            {"pixmap at two pixels a point",
             [size](const auto& paint) { return OnPixmap(size, 2, paint); },
             {0, 0, 300, 180}},
            {"antialiased picture, as the measuring graphics draws",
             [size](const auto& paint) {
                 return OnImage(size, QImage::Format_ARGB32_Premultiplied, 1, [&](QPainter& painter) {
                     // The hints are set before the card is drawn, so the direct and the kept
                     // drawing both run under them.
                     painter.setRenderHint(QPainter::Antialiasing, true);
                     painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
                     paint(painter);
                 });
             },
             {0, 0, 300, 180}},
            {"picture clipped to the card's top half",
             [size](const auto& paint) {
                 return OnImage(size, QImage::Format_RGB32, 1, [&](QPainter& painter) {
                     // The card stays 180 points high while only the upper 90 can be painted, so
                     // this target's pixels never hold a whole body that a picture could be taken
                     // from.
                     painter.setClipRect(0, 0, 300, 90);
                     paint(painter);
                 });
             },
             {0, 0, 300, 180}},
            {"picture at two pixels a point", image(QImage::Format_RGB32, 2), {0, 0, 300, 180}},
            {"card moved into the picture", image(QImage::Format_RGB32, 1), {13, 7, 260, 160}},
            {"small card", image(QImage::Format_RGB32, 1), {0, 0, 120, 64}},
        };
    }
};

// Draws each body once directly and three times through the kept-picture graphics, and asks for
// equal pixels at every stage. The counter of made pictures shows that copying really took place,
// which equal pixels alone can't tell.
TEST_F(KVIndexCardKeptPictureTest, KeptBodiesLookAsDrawnOnEveryRasterTarget) {
    MakeScriptText();
    const KVFontSpec font = KVScenePaneFonts::GetDefaultFont();
    for (const Target& target : RasterTargets()) {
        // Each target makes its own pictures, drawn where they go or apart as its clip allows.
        KMKeptPictures::Get().Clear();
        // Read after Clear, so the comparison at the end holds whether or not clearing touches the
        // counter.
        const std::uint64_t madeAtStart = KMKeptPictures::Get().GetMadeCount();
        for (const Content content : {Content::kScriptText, Content::kSummary}) {
            for (int index = 0; index < mScript->GetSceneCount(); ++index) {
                SCOPED_TRACE(std::string(target.name) +
                             (content == Content::kSummary ? " summary " : " script ") +
                             std::to_string(index));
                // Drawn directly the first time, its picture made the second (or shared with an
                // equal body before), copied the third.
                const QImage direct = Picture<DirectGraphicsImp>(target, index, content, font);
                const QImage once = Picture<KMGraphicsImp>(target, index, content, font);
                const QImage made = Picture<KMGraphicsImp>(target, index, content, font);
                const std::uint64_t madeAfter = KMKeptPictures::Get().GetMadeCount();
                const QImage copied = Picture<KMGraphicsImp>(target, index, content, font);
                // The pixels would also match if each drawing made its own picture; an unchanged
                // count rules that out.
                EXPECT_EQ(madeAfter, KMKeptPictures::Get().GetMadeCount())
                    << "the third drawing made its own";
                EXPECT_TRUE(once == direct);
                EXPECT_TRUE(made == direct);
                EXPECT_TRUE(copied == direct);
            }
        }
        // Without this check a target that never kept a picture would pass, with all its bodies
        // drawn directly.
        EXPECT_LT(madeAtStart, KMKeptPictures::Get().GetMadeCount()) << target.name;
    }
}

// Applies 40 random edits for each seed and compares every card after each one, so a kept picture
// that goes stale after a change of text, element, summary, colour, font or flags shows up as a
// difference in pixels.
TEST_F(KVIndexCardKeptPictureTest, KeptBodiesFollowSeededRandomEdits) {
    using namespace ScriptTesting::ElementShorthands;
    // The empty word makes some insertions change nothing, and the accented one has characters of
    // more than one byte in UTF-8.
    const std::vector<std::string> words = {"door ", "Elena ", "\u00e9t\u00e9 ", "", "a much longer word "};
    const Target target = RasterTargets()[0];
    for (const unsigned seed : {1u, 2u, 3u}) {
        MakeScriptText();
        KMKeptPictures::Get().Clear();
        std::mt19937 random(seed);
        // The standard fixes the numbers mt19937 gives for a seed, and a plain remainder keeps
        // them the same with every library, so a failing seed and step can be repeated. The result
        // lies in 0 to count - 1; count must be above zero.
        const auto pick = [&random](int count) {
            return static_cast<int>(random() % static_cast<unsigned>(count));
        };
        KVFontSpec font = KVScenePaneFonts::GetDefaultFont();
        std::uint64_t drawn = 0;
        const std::uint64_t madeAtStart = KMKeptPictures::Get().GetMadeCount();
        for (int step = 0; step < 40; ++step) {
            const int length = mText->GetTextLength();
            // Offset 0 is never chosen: for a text of length 10, pick(9) gives 0 to 8 and the
            // position is 1 to 9. The inner max keeps pick from dividing by zero on a very short
            // text.
            const int at = 1 + pick(std::max(length - 1, 1));
            switch (pick(6)) {
                case 0:
                    mText->SetText(KVString(words[pick(static_cast<int>(words.size()))]),
                                   KVRangeSpec(at, at));
                    break;
                case 1:
                    // Removes one to four characters, cut off at the text's end: from position 9
                    // of 10 just one goes.
                    mText->SetText(KVString(""), KVRangeSpec(at, std::min(at + 1 + pick(4), length)));
                    break;
                case 2:
                    // May turn a heading into another element and so change the number of scenes,
                    // which is why the count is read anew wherever it is used.
                    mScript->ApplyElementOfType(std::vector{A, C, D}[pick(3)], KVRangeSpec(at),
                                                KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
                    break;
                case 3:
                    mScript->GetScene(pick(mScript->GetSceneCount()))
                        .SetSummaryText(pick(3) == 0 ? ""
                                                     : "Summary " + std::to_string(step) + "\rand more.");
                    break;
                case 4:
                    mScript->GetScene(pick(mScript->GetSceneCount()))
                        .SetColor(pick(2) ? KVColor(0xFFFF, 0xEEEE, 0xCCCC) : KVColor::None);
                    break;
                default:
                    // Sizes run from 10 to 13. The font is shared by all cards, so one such step
                    // can change every body at once.
                    font.SetSize(10 + pick(4));
                    break;
            }
            Rescan();
            // Picks inside braces are evaluated from left to right, so a seed gives the same flags
            // with every compiler.
            const KVSceneItemImp::Flags flags{pick(2) == 0, pick(2) == 0, pick(2) == 0, false};
            for (int index = 0; index < mScript->GetSceneCount(); ++index) {
                for (const Content content : {Content::kScriptText, Content::kSummary}) {
                    SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step) +
                                 " scene " + std::to_string(index));
                    // The two operands may be evaluated in either order. That does no harm, since
                    // the direct drawing stores nothing the other could copy.
                    EXPECT_TRUE(Picture<KMGraphicsImp>(target, index, content, font, flags) ==
                                Picture<DirectGraphicsImp>(target, index, content, font, flags));
                    ++drawn;
                }
            }
        }
        // Most bodies stay as they were from one step to the next: their pictures were copied.
        const std::uint64_t made = KMKeptPictures::Get().GetMadeCount() - madeAtStart;
        // The first check shows that pictures were made at all, the second that they were reused.
        // While the script has five scenes, 40 steps draw 40 * 5 * 2 = 400 bodies, so fewer than
        // 200 may be made.
        EXPECT_GT(made, 0u);
        EXPECT_LT(made, drawn / 2);
    }
}

// Checks two things for each case: the pixels equal the direct drawing, and no picture was made on
// the way.
TEST_F(KVIndexCardKeptPictureTest, BodiesAreDrawnDirectlyWhereACopyWouldDiffer) {
    MakeScriptText();
    const KVFontSpec font = KVScenePaneFonts::GetDefaultFont();
    const QSize size(300, 180);
    const auto scaled = [&](const std::function<void(QPainter&)>& paint) {
        return OnImage(size, QImage::Format_RGB32, 1, [&](QPainter& painter) {
            // At this scale the target's card of 200 by 120 points covers 300 by 180 pixels, the
            // whole picture.
            painter.scale(1.5, 1.5);
            paint(painter);
        });
    };
    const auto multiplied = [&](const std::function<void(QPainter&)>& paint) {
        return OnImage(size, QImage::Format_RGB32, 1, [&](QPainter& painter) {
            // Multiply mixes each stroke with the pixels beneath it, so laying down a finished
            // body once need not equal applying its strokes one by one.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            paint(painter);
        });
    };
    const auto plain = [&](const std::function<void(QPainter&)>& paint) {
        return OnImage(size, QImage::Format_RGB32, 1, paint);
    };
    const auto rgb16 = [&](const std::function<void(QPainter&)>& paint) {
        // This format holds 5, 6 and 5 bits for the colours, so blending rounds more coarsely than
        // in a 32-bit picture.
        return OnImage(size, QImage::Format_RGB16, 1, paint);
    };
    const std::vector<Target> targets = {{"one and a half pixels a point", scaled, {0, 0, 200, 120}},
                                         {"multiplied", multiplied, {0, 0, 300, 180}},
                                         {"16-bit picture", rgb16, {0, 0, 300, 180}}};
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const std::uint64_t madeBefore = KMKeptPictures::Get().GetMadeCount();
        // One drawing would prove nothing, as a picture is made at the second drawing of a body at
        // the earliest; the third would be the copy.
        for (int time = 0; time < 3; ++time)
            EXPECT_TRUE(Picture<KMGraphicsImp>(target, 2, Content::kScriptText, font) ==
                        Picture<DirectGraphicsImp>(target, 2, Content::kScriptText, font));
        EXPECT_EQ(madeBefore, KMKeptPictures::Get().GetMadeCount());
    }
    // A printer's graphics draws every body itself.
    const std::uint64_t madeBefore = KMKeptPictures::Get().GetMadeCount();
    // The same plain RGB32 set-up does make pictures under KMGraphicsImp in the first test, so an
    // unchanged count here is due to the printer's graphics.
    const Target page{"page", plain, {0, 0, 300, 180}};
    for (int time = 0; time < 3; ++time)
        EXPECT_TRUE(Picture<KMPrintGraphicsImp>(page, 2, Content::kScriptText, font) ==
                    Picture<DirectGraphicsImp>(page, 2, Content::kScriptText, font));
    EXPECT_EQ(madeBefore, KMKeptPictures::Get().GetMadeCount());
}

}  // namespace
