#pragma once
// KVIndexCard: one scene drawn as an index card.

#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGeometry.h"

class KVGraphics;
class KVScript;

// Draws scene `index` of a script into a rectangle of a graphics: the numbered scene heading in
// bold on the first line, cut to the card's width, a rule under it, the scene's title when it has
// one, and below them the scene's summary (or its script text after the heading), wrapped to the
// card and cut off at its bottom; optionally a frame round the card and a grey fill inside it. The
// card keeps a small inset inside its rectangle so that neighbouring cards stay apart. Made for one
// drawing; the script and the graphics (borrowed) outlive it. An index with no scene draws the
// frame and the fill alone.
class KVIndexCard {
public:
    using Rect = KVGenericRect<int>;

    // What the body of the card shows.
    enum class Content { kSummary, kScriptText };
    // Whether the card's outline is drawn.
    enum class Frame { kNone, kFramed };
    // What fills the card inside its outline: nothing (the paper) or grey.
    enum class Background { kNone, kGrey };
    // How the card is being shown: printed cards are never selected or dragged.
    struct State {
        bool printing = false;
        bool selected = false;
        bool dragged = false;
    };

    // Points between the given rectangle and the card's outline, on every side.
    static constexpr int kCardInset = 4;
    // Points between the outline and the text, on every side.
    static constexpr int kTextInset = 9;
    // Points between the heading line and the rule under it, and between the rule and the body.
    static constexpr int kRuleGap = 3;

    KVIndexCard(int index, const Rect& rect, KVScript& script, KVGraphics& graphics, const KVFontSpec& font,
                State state, Content content, Frame frame, Background background = Background::kNone);
    KVIndexCard(const KVIndexCard&) = delete;
    KVIndexCard& operator=(const KVIndexCard&) = delete;

    // Reads the scene's texts and places the heading, the title and the body in the card.
    void Layout();
    // Layout (when not done yet), then draws the card.
    void Draw();

    // The outline: the rectangle inset by kCardInset.
    const Rect& GetCardRect() const { return mCard; }
    const Rect& GetHeadingRect() const { return mHeadingRect; }
    const Rect& GetTitleRect() const { return mTitleRect; }
    const Rect& GetBodyRect() const { return mBodyRect; }
    const std::string& GetHeadingText() const { return mHeading; }
    const std::string& GetTitleText() const { return mTitle; }
    const std::string& GetBodyText() const { return mBody; }

    // The font of the heading and of the title: the card's font in bold, and in italic.
    KVFontSpec HeadingFont() const;
    KVFontSpec TitleFont() const;
    // The body's font: the card's font as it is, on no background of its own.
    KVFontSpec BodyFont() const;

private:
    void ReadTexts();
    int LineHeight(const KVFontSpec& font) const;

    int mIndex;
    Rect mRect;
    KVScript& mScript;
    KVGraphics& mGraphics;
    KVFontSpec mFont;
    State mState;
    Content mContent;
    Frame mFrame;
    Background mBackground;

    bool mLaidOut = false;
    Rect mCard;
    Rect mHeadingRect;
    Rect mTitleRect;
    Rect mBodyRect;
    int mRuleY = 0;
    std::string mHeading;
    std::string mTitle;
    std::string mBody;
};
