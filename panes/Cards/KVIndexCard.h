#pragma once
// KVIndexCard: one scene drawn as an index card.

#include <string>
#include <vector>

#include "script/Panes/KVSceneItemImp.h"

class KVScene;

// The card of a scene in the index-card pane or on a printed page: the header line of the scene
// item (number, heading, page label), a light red rule under it and a body in a light grey frame
// that holds the scene's summary or the text of its paragraphs. A card too short for one line of
// its font shows no body and no body frame. Made for one drawing.
class KVIndexCard : public KVSceneItemImp {
public:
    // What the body of the card shows.
    enum class Content { kSummary, kScriptText };

    static constexpr const char* kSummaryPlaceholder = "Add Scene Summary";
    static constexpr KVColor kRuleRed{0xFFFF, 0x7E7E, 0x7979};

    // The script is borrowed (may be null); the bounds are the card's rectangle.
    KVIndexCard(int sceneIndex, const Rect& bounds, KVScript* script, const KVGraphics& graphics,
                const KVFontSpec& font, Flags flags, Content content);
    // The card of a scene alone, to read its colour: empty bounds, the summary shown.
    explicit KVIndexCard(const KVScene& scene);

    // Cards have no title line: an empty rectangle.
    Rect GetTitleRect() override { return {}; }
    // The body inset by 3.
    Rect GetBodyRect() override;
    int GetTopInset() override { return 12; }
    int GetBottomInset() override { return 6; }
    // The header line through a picture kept for what it shows.
    void DrawHeader() override;
    void DrawBody() override;
    // The rule under the header.
    void DrawDecoration() override;
    std::string GetEmptyBodyText() override { return kSummaryPlaceholder; }
    Rect GetBounds() override { return mBounds; }
    // The scene item's content, what the body shows, and the script text when it shows that.
    std::string GetDrawnContent() const override;

    // The body below the header: 6 under the header line down to 12 above the card's bottom.
    Rect GetCardBodyRect();
    Content GetContent() const { return mShowScriptText ? Content::kScriptText : Content::kSummary; }

private:
    // The paragraphs after the heading, each as "C" (drawn in capitals) or "-" and its text
    // without its closing break.
    std::vector<std::string> GetScriptTextFields() const;
    // The start of a kept picture's key: what part of the card it shows, its room, the font and
    // the colour under the text.
    std::string GetPictureKey(const char* kind, const Rect& rect, const KVColor& background) const;
    // What `draw` draws into the area, through the picture kept under the key when the area lies
    // on the scene's colour inside the frame, else directly.
    void DrawKept(const std::string& key, const Rect& area, const KVGraphicsImp::KeptDrawing& draw);
    // The summary, or its placeholder, through a picture kept for what it shows.
    void DrawKeptSummary(const Rect& rect);
    // The script text through a picture kept for what it shows, so that a card drawn again with
    // the same text and room copies its text rather than laying it out and drawing it again.
    void DrawKeptScriptText(const Rect& rect);
    // Each paragraph after the heading, wrapped into the rectangle one under the other.
    void DrawScriptText(KVGraphics& graphics, const Rect& rect, const std::vector<std::string>& fields);

    Rect mBounds;
    bool mShowScriptText;
};
