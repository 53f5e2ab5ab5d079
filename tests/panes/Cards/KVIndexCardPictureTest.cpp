// Cards of script text drawn through the platform's graphics: each paragraph drawn and measured in
// one pass gives the picture that drawing it and then measuring it gave.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "panes/Cards/KVIndexCard.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMKeptPictures.h"
#include "script/Panes/KVScenePaneFonts.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "tests/panes/support/PNCardScript.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVGuiApplication.h"

namespace {

using namespace PanesTesting;
using Rect = KVGenericRect<int>;

// The platform's graphics drawing each paragraph and then measuring it, as the cards did.
class TwoCallGraphicsImp : public KMGraphicsImp {
public:
    using KMGraphicsImp::KMGraphicsImp;
    int DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                 const KVFontSpec& font) override {
        return KVGraphicsImp::DrawTextInRectAndMeasure(text, rect, alignment, font);
    }
    // Drawn itself, not copied from the picture the one-pass drawing kept.
    bool DrawKeptPicture(const std::string&, const Rect&, const KVColor&, const KeptDrawing&,
                         const std::function<void()>&) override {
        return false;
    }
};

class KVIndexCardPictureTest : public PNCardScriptFixture {
protected:
    void SetUp() override {
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallGraphics();
        PNCardScriptFixture::SetUp();
    }

    // Scenes of wrapping action, dialogue in capitals, blank paragraphs and line ends inside a
    // paragraph: a short scene, one that fills the card and one far longer than it.
    void MakeScriptText() {
        using namespace ScriptTesting::ElementShorthands;
        const std::string action =
            "Crowded engine slowly kitchen without. Door only coffee still suddenly a always writes only "
            "from morning quietly.";
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (const int length : {2, 8, 30}) {
            paragraphs.push_back({"INT. WAREHOUSE - NIGHT", SH});
            for (int i = 0; i < length; ++i) {
                paragraphs.push_back(
                    {i % 4 == 1 ? "elena" : action.substr(0, 20 + 13 * (i % 7)), i % 4 == 1 ? C : A});
                if (i % 5 == 3) paragraphs.push_back({"", A});
                if (i % 6 == 4) paragraphs.push_back({"Two lines\nin one paragraph.", D});
            }
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->SetSceneList(KVScriptScenes::CreateFor(*mScript));
        mScript->ScriptChanged();
    }

    template <typename Imp>
    QImage Picture(int index, const Rect& card) {
        QImage picture(card.width, card.height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        KVGraphics graphics(std::make_unique<Imp>(painter, card));
        KVIndexCard(index, card, mScript.get(), graphics, KVScenePaneFonts::GetDefaultFont(),
                    {true, false, false, false}, KVIndexCard::Content::kScriptText)
            .Draw();
        painter.end();
        return picture;
    }
};

TEST_F(KVIndexCardPictureTest, ScriptTextDrawnAndMeasuredInOnePassLooksAsBefore) {
    MakeScriptText();
    ASSERT_EQ(3, mScript->GetSceneCount());
    const QImage blank = [] {
        QImage image(300, 180, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    for (const Rect card : {Rect{0, 0, 300, 180}, Rect{0, 0, 300, 97}, Rect{0, 0, 180, 400}}) {
        for (int index = 0; index < 3; ++index) {
            SCOPED_TRACE(std::to_string(index) + " on " + std::to_string(card.width) + "x" +
                         std::to_string(card.height));
            KMKeptPictures::Get().Clear();
            const QImage onePass = Picture<KMGraphicsImp>(index, card);
            EXPECT_TRUE(Picture<TwoCallGraphicsImp>(index, card) == onePass);
            EXPECT_FALSE(onePass.size() == blank.size() && onePass == blank);
        }
    }
}

}  // namespace
