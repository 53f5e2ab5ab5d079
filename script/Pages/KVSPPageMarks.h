#pragma once
// KVSPPageMarks: the page-break marks a screenplay draws over its pages.

#include <optional>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPTextEdits.h"

class KVElement;
class KVGraphics;
class KVSPPageBands;
class KVSPText;

// Draws, over a page the paged text has drawn, "CONTINUED:" with the scene number, the speaker
// with "(CONT'D)", "(MORE)" and "(CONTINUED)" where they meet the clip and, on screen only, the
// lock mark of a page that starts a locked page; and gives the fonts of those marks. The marks
// are drawn only; they are never part of the text. Keeps the first offset of the page after the
// one drawn as it stood at the first drawing after an edit. Made with the text and deleted with
// it; main thread only.
class KVSPPageMarks : public KVSPTextEditSubscriber {
public:
    // The text and its bands (not owned), which the marks are placed by, outlive the marks.
    KVSPPageMarks(KVSPText& text, KVSPPageBands& bands) : mText(text), mBands(bands) {}
    KVSPPageMarks(const KVSPPageMarks&) = delete;
    KVSPPageMarks& operator=(const KVSPPageMarks&) = delete;

    // The marks of the page (index from 0) whose frame is pageRect in the graphics' coordinates;
    // the text has a script.
    void Draw(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect);

    // The font of a speaker's marks: the MORE/CONTINUED font on the speaker's highlight colour
    // when highlighted, else with the text colour, background colour and style of the text at
    // position (a UTF-16 offset; -1: none) where valid there; then the colour rule.
    KVFontSpec GetMarkFont(const std::string& name, bool useColors, int position);
    // The MORE/CONTINUED font under the colour rule: without colours black, with them its own
    // text colour, black shown as the theme's "TextColor".
    KVFontSpec GetColoredMarkFont(bool useColors);
    // Whether marks take their colours: on screen always, printed with "Print Colored Text".
    bool UsesMarkColors(const KVGraphics& graphics) const;

    // What the page's marks show: where its text ends from the page top (points; the "(MORE)"
    // stands below it), the texts of the marks (empty: not shown) and whether the two bottom marks
    // and the lock mark show. Two pages whose marks show the same compare equal, wherever in the
    // text they start.
    struct Shown {
        int textBottom = 0;
        KVString sceneTop;
        KVString sceneNumber;
        KVString dialogueTop;
        bool dialogueBottom = false;
        bool sceneBottom = false;
        bool locked = false;
        bool operator==(const Shown&) const = default;
    };
    Shown ShownOn(int page);
    // The scene number the page's "CONTINUED:" mark shows (empty for none): ShownOn's sceneNumber,
    // without the rest of the page's marks.
    KVString SceneNumberShownOn(int page);

    // Every screenplay text sets this process-wide flag after each insertion or deletion; the
    // "(MORE)" drawing clears it and keeps its page's next start as the continued-dialogue offset.
    static void NoteTextChanged() { sTextChanged = true; }
    static bool GetTextChangedFlag() { return sTextChanged; }
    static void ClearTextChangedFlag() { sTextChanged = false; }
    void TextEdited(const KVSPTextEdit&) override { NoteTextChanged(); }

private:
    struct MarkPage;
    MarkPage MakeMarkPage(const KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect);
    void DrawMarks(KVGraphics& graphics, const MarkPage& markPage);
    void DrawSceneTopMark(KVGraphics& graphics, const MarkPage& markPage);
    void DrawDialogueTopMark(KVGraphics& graphics, const MarkPage& markPage);
    void DrawDialogueBottomMark(KVGraphics& graphics, const MarkPage& markPage);
    void DrawSceneBottomMark(KVGraphics& graphics, const MarkPage& markPage);
    void DrawSceneNumber(KVGraphics& graphics, const MarkPage& markPage, int heading, const KVFontSpec& font);
    void DrawLockMark(KVGraphics& graphics, const MarkPage& markPage);
    // The conditions of the marks, apart from where and how they are drawn: the scene heading a
    // page continues (-1: none), the cue a page's top continues with its offset, whether a page
    // whose successor starts at nextStart ends in a "(MORE)" or a "(CONTINUED)", whether a page
    // starts a locked page, and a scene's number.
    struct Cue {
        KVString text;
        int offset = -1;
    };
    int ContinuedSceneHeading(int page, int start);
    std::optional<Cue> DialogueTopCue(int page, int start);
    bool HasDialogueBottomMark(int nextStart);
    bool HasSceneBottomMark(int nextStart);
    bool StartsLockedPage(int start);
    KVString SceneNumberText(int heading);
    void FillMarkRect(KVGraphics& graphics, const KVGenericRect<int>& rect);
    bool StartsNewPage(int offset);
    bool IsSpeechAt(int offset);
    KVString ContinuedSceneText(int page, int heading);
    const KVElement* ElementOfType(KVElementTypeID type);

    KVSPText& mText;
    KVSPPageBands& mBands;
    // The first offset of the page after the one drawn, kept after an edit; -1 before.
    int mContinuedDialogueOffset = -1;

    static bool sTextChanged;
};
