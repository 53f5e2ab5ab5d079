#pragma once
// KVMoreContinued: the MORE and CONTINUED settings of one script.

#include <array>
#include <string>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVStreamObject.h"

class KVIStream;
class KVOStream;

// Which of the four page-break marks a script uses ("(MORE)" under the last dialogue line of a
// page, "(CONT'D)" after the speaker on the next, "(CONTINUED)" at the bottom of a page where a
// scene goes on, "CONTINUED:" at the top of the next), their texts, the font they are set in,
// whether continued scene marks are numbered and whether character cues get automatic
// continueds. Switch and text with the same mark number belong together. Copying copies every
// field.
class KVMoreContinued : public KVStreamObject {
public:
    // The mark numbers of the switches and texts.
    enum Mark { kDialogueBottom = 0, kDialogueTop = 1, kSceneBottom = 2, kSceneTop = 3 };
    static constexpr int kMarkCount = 4;
    // The font of the standard settings.
    static constexpr const char* kStandardFontName = KVAppFonts::kScreenplayFamily;
    static constexpr int kStandardFontSize = 12;

    // The application's default font at 12 points, black on white; every switch on, every text
    // empty.
    KVMoreContinued();
    KVMoreContinued(const KVMoreContinued&) = default;
    KVMoreContinued& operator=(const KVMoreContinued&) = default;
    ~KVMoreContinued() override = default;

    // Every standard setting, as the document file reader starts from: "Courier Korvel" 12 black
    // on white, the standard markers, automatic continueds on and continued numbering off.
    static KVMoreContinued StandardSettings();
    // What a new screenplay gets: the four standard texts, the dialogue marks on and the scene
    // marks off; the font and the two other switches stay as they are.
    void ApplyStandardMarkers();

    // The font record, the four switches, the four texts, then continued numbering and automatic
    // continueds. After reading, the font name becomes the family the font mapping gives for it.
    // A damaged record throws and leaves the settings as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // Changed through the KVFontSpec setters.
    KVFontSpec& GetFontSpec() { return mFontSpec; }
    const KVFontSpec& GetFontSpec() const { return mFontSpec; }
    void SetFontSpec(const KVFontSpec& font) { mFontSpec = font; }

    // Mark numbers outside 0 to 3 throw KVException.
    bool GetBreakSwitch(int which) const;
    void SetBreakSwitch(int which, bool on);
    std::string GetMarkerText(int which) const;
    void SetMarkerText(int which, const std::string& text);

    bool GetBottomOfPage() const { return GetBreakSwitch(kDialogueBottom); }
    void SetBottomOfPage(bool on) { SetBreakSwitch(kDialogueBottom, on); }
    bool GetTopOfNext() const { return GetBreakSwitch(kDialogueTop); }
    void SetTopOfNext(bool on) { SetBreakSwitch(kDialogueTop, on); }
    bool GetSceneBottomOfPage() const { return GetBreakSwitch(kSceneBottom); }
    void SetSceneBottomOfPage(bool on) { SetBreakSwitch(kSceneBottom, on); }
    bool GetSceneTopOfNext() const { return GetBreakSwitch(kSceneTop); }
    void SetSceneTopOfNext(bool on) { SetBreakSwitch(kSceneTop, on); }
    std::string GetDialogueBottom() const { return GetMarkerText(kDialogueBottom); }
    void SetDialogueBottom(const std::string& text) { SetMarkerText(kDialogueBottom, text); }
    std::string GetDialogueTop() const { return GetMarkerText(kDialogueTop); }
    void SetDialogueTop(const std::string& text) { SetMarkerText(kDialogueTop, text); }
    std::string GetSceneBottom() const { return GetMarkerText(kSceneBottom); }
    void SetSceneBottom(const std::string& text) { SetMarkerText(kSceneBottom, text); }
    std::string GetSceneTop() const { return GetMarkerText(kSceneTop); }
    void SetSceneTop(const std::string& text) { SetMarkerText(kSceneTop, text); }
    bool GetContinuedNumber() const { return mContinuedNumber; }
    void SetContinuedNumber(bool on) { mContinuedNumber = on; }
    bool GetAutomaticCharacterContinueds() const { return mAutomaticCharacterContinueds; }
    void SetAutomaticCharacterContinueds(bool on) { mAutomaticCharacterContinueds = on; }

private:
    static int CheckedMark(int which);
    void ReadFields(KVIStream& stream);
    // The font name as the font mapping resolves it.
    void MapFontName();

    KVFontSpec mFontSpec;
    std::array<bool, kMarkCount> mBreakSwitches{true, true, true, true};
    std::array<std::string, kMarkCount> mMarkerTexts;
    bool mAutomaticCharacterContinueds = true;
    bool mContinuedNumber = true;
};
