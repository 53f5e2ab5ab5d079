#pragma once
// KVParagraphNumbersDialog: numbering, renumbering or removing the numbers of one element's
// paragraphs, and how the numbers are shown.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "dialogs/PageLayout/KVMarginStepper.h"

class KVSPDocument;
class KVSceneNumberMgr;

// Over the script of a screenplay document: the numbers tab (renumber or remove, the element,
// the first number, from the current scene, keep existing numbers, restart at another element,
// the lettering scheme) and the options tab (numbers at the left and at the right and where, and
// their font). The settings live in the script text's scene-number manager; a copy of them taken
// at opening is put back by Cancel, which undoes the only change made before OK: the font. OK
// saves the scheme, positions and switches, then has the document's command handler number or
// remove (it asks its own questions). No undo is recorded here. Main thread only.
class KVParagraphNumbersDialog {
public:
    static constexpr const char* kUsageCategory = "SceneNumbers";
    // The scheme matrix's cells: tag 1 for letters after ("1A"), tag 2 for letters before ("A2").
    static constexpr int kScheme1ATag = 1;
    static constexpr int kSchemeA2Tag = 2;

    // The settings Cancel puts back.
    struct Settings {
        int scheme = 0;
        KVFontSpec font;
        bool showLeft = false;
        bool showRight = false;
        int leftPosition = 0;
        int rightPosition = 0;
        bool operator==(const Settings& other) const = default;
    };

    // The controls' enabled states, as the two boxes decide them.
    struct Enabled {
        bool elements = false;
        bool restartElements = false;
        bool numberingFields = false;  // starting number, current scene, keep existing, restart
        bool scheme = false;
    };

    // Whether the document can be edited here: it has a script text with a scene-number manager
    // and a list of elements.
    static bool CanRun(KVSPDocument& document);

    // Over the document (not owned; it outlives the dialog), which CanRun answered true for.
    explicit KVParagraphNumbersDialog(KVSPDocument& document);

    // ---- The numbers tab ----
    bool renumber = true;
    bool remove = false;
    // Index into the script's element list; the second element at opening.
    int elementIndex = 1;
    std::string startingNumber = "1";
    bool fromCurrentScene = false;
    bool keepExisting = true;
    bool restart = false;
    // The restart pop-up's chosen title; empty for none.
    std::string restartElementName;
    int schemeTag = kScheme1ATag;

    // ---- The options tab ----
    bool showLeft = false;
    bool showRight = false;
    KVMarginStepper leftPosition;
    KVMarginStepper rightPosition;

    // The display names of the script's elements, in list order.
    std::vector<std::string> GetElementNames() const;
    // The restart pop-up: every element's display name but the numbered one's.
    std::vector<std::string> GetRestartElementNames() const;
    // Turning one box on turns the other off.
    void SetRenumber(bool on);
    void SetRemove(bool on);
    Enabled GetEnabled() const;

    // The numbers' font now, and its description: name, a blank, the size, then ", " and each
    // style name.
    KVFontSpec GetFont() const;
    std::string DescribeFont() const;
    // The font dialog's choice, applied at once (Cancel takes it back).
    void SetFont(const KVFontSpec& font);

    // OK: the settings saved, then the numbering or the removal. An element index outside the
    // list numbers and removes nothing (the settings are saved all the same). Answers whether it
    // numbered or removed.
    bool Confirm();
    // Cancel: the settings of the opening back.
    void Cancel();

    // Records a usage event of the dialog's category.
    static void Track(const char* event);

    // The manager's settings now.
    Settings GetSettings() const;
    const Settings& GetOpeningSettings() const { return mOpening; }

private:
    KVSceneNumberMgr& Manager() const;
    void PutSettings(const Settings& settings);
    void SaveSettings();

    KVSPDocument& mDocument;
    Settings mOpening;
};
