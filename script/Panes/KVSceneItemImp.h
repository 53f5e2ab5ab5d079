#pragma once
// KVSceneItemImp: the drawable, measurable picture of one scene in a scene pane or on a page.

#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Scenes/KVScene.h"

class KVScript;

// Base of the index card and of the outline row. It lays out and draws the frame and the header
// line (scene number, heading, page label) and offers the title and summary drawing that the
// subclasses place; the subclasses give the bounds, the insets and the body. An item holds no scene
// data: every text is read afresh from the script by index, so an item is made for one drawing or
// measurement and dropped. Rectangles are points {x, y, width, height}, y growing downward. An
// index the script has no scene for draws empty texts.
class KVSceneItemImp {
public:
    using Rect = KVGenericRect<int>;

    // How the item is shown. The panes set the placeholders for their last selected scene, the
    // printers never; the printers pass focus; the highlight is the printers' outer frame line.
    struct Flags {
        bool hasFocus = false;
        bool selected = false;
        bool showPlaceholders = false;
        bool highlighted = false;
    };

    static constexpr const char* kHeadingPlaceholder = "Add Scene Heading";
    static constexpr const char* kTitlePlaceholder = "Add Scene Title";
    static constexpr KVColor kDarkGrey{0x2626, 0x2626, 0x2626};
    static constexpr KVColor kLightGrey{0xC0C0, 0xC0C0, 0xC0C0};

    // The script is borrowed (may be null: every text is empty); the graphics is copied and
    // shares its platform implementation with the caller's.
    KVSceneItemImp(const KVFontSpec& font, const KVGraphics& graphics, KVScript* script, int sceneIndex,
                   Flags flags);
    // The item of a scene alone (to read its colour): the scene's script and index, no flags, the
    // default font and a graphics that draws nothing.
    explicit KVSceneItemImp(const KVScene& scene);
    KVSceneItemImp(const KVSceneItemImp&) = delete;
    KVSceneItemImp& operator=(const KVSceneItemImp&) = delete;
    virtual ~KVSceneItemImp();

    virtual Rect GetTitleRect() = 0;
    // Where the summary (or a card's script text) goes.
    virtual Rect GetBodyRect() = 0;
    // From the top of the bounds to the header line, less 3.
    virtual int GetTopInset() = 0;
    virtual int GetBottomInset() = 0;
    virtual void DrawBody() = 0;
    virtual void DrawDecoration() {}
    // The placeholder of an empty summary.
    virtual std::string GetEmptyBodyText() = 0;
    // The item's rectangle in the pane or on the page.
    virtual Rect GetBounds() = 0;

    // The frame, the header line, then the body and the decoration.
    void Draw();
    // Everything the item's picture shows but its bounds: the font, the flags and every text and
    // colour of the scene it draws. Two items of the same size with equal content draw the same
    // picture, so a view keeps a picture while its item's content stays the same.
    virtual std::string GetDrawnContent() const;

    Rect GetHeaderRect();
    Rect GetSceneNumberRect();
    Rect GetPageLabelRect();
    Rect GetSceneHeadingRect();
    // The line height of the heading font.
    int GetHeaderLineHeight();
    // The scene number and two blanks; empty for a scene without a number.
    std::string GetSceneNumberText() const;
    // "p." and the label of the scene's first page.
    std::string GetPageLabelText() const;
    std::string GetTitle() const;
    KVAttributedString GetSummary() const;
    // The scene's colour; white for a scene without one.
    KVColor GetSceneColor() const;
    // The content rectangle inside the frame's band: inset 2 beyond the band's edge, 4 when
    // selected (a selected item shows a band twice as wide).
    Rect GetContentRect();

    void DrawFrame();
    // The header line: the scene number, the page label and the heading. A subclass may draw it
    // through a picture kept for what it shows.
    virtual void DrawHeader();
    // The header line's fields into a graphics at the same logical coordinates as this item's.
    void DrawHeader(KVGraphics& graphics);
    void DrawSceneNumber();
    void DrawPageLabel();
    void DrawSceneHeading();
    void DrawTitle();
    // The summary wrapped into the body, its bold, italic and underlined runs drawn so.
    void DrawSummary();
    // The same into another graphics at the same logical coordinates (a kept picture of the body).
    void DrawSummary(KVGraphics& graphics);
    // The ranges of the summary drawn bold, italic or underlined, with those of their style bits.
    static std::vector<KVGraphics::StyledRange> SummaryStyles(const KVAttributedString& summary);

    KVGraphics& GetGraphics() { return mGraphics; }
    KVScript* GetScript() const { return mScript; }
    int GetSceneIndex() const { return mSceneIndex; }
    const KVFontSpec& GetFont() const { return mFont; }
    const Flags& GetFlags() const { return mFlags; }

    // A font's line: its height (ascent + descent - overlap) plus its leading plus 2, in the
    // graphics.
    static int GetLineHeight(const KVGraphics& graphics, const KVFontSpec& font);
    // The text cut at its end, one character at a time, with "…" in place of the cut, until it fits
    // the width in the font; unchanged when it fits, empty when the width is 1 or less.
    static std::string FitToWidth(const KVGraphics& graphics, const std::string& text, int width,
                                  const KVFontSpec& font);

    // The placeholders are asked for and the graphics is not printing: printed items never show them.
    bool ShowsPlaceholders() const;

protected:
    KVScene GetScene() const;
    // Appends a field of the drawn content, closed by a separator no text holds.
    static void AddContent(std::string& content, const std::string& field);

private:
    // Draws a one-line field: the placeholder in its font when the text is empty and placeholders
    // are shown, else the text fitted to the rectangle.
    void DrawField(KVGraphics& graphics, const std::string& text, const Rect& rect, const KVFontSpec& font,
                   const KVFontSpec& placeholderFont, const char* placeholder);
    void DrawSceneNumber(KVGraphics& graphics);
    void DrawPageLabel(KVGraphics& graphics);
    void DrawSceneHeading(KVGraphics& graphics);

    bool mShowPlaceholders = false;
    KVFontSpec mFont;
    Flags mFlags;
    KVGraphics mGraphics;
    KVScript* mScript = nullptr;
    int mSceneIndex = -1;
    // What one drawing asks again and again, read once: the item lives for one drawing.
    mutable std::optional<KVScene> mScene;
    mutable std::optional<std::string> mNumberText;
    mutable std::optional<std::string> mPageText;
    std::optional<int> mHeaderLine;
    std::optional<int> mNumberWidth;
    std::optional<int> mPageWidth;
};
