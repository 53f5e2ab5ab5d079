#pragma once
// KVRTText: the text object of rich-text documents.

#include <memory>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"

// A paged text that takes its page, text, window and border colours from the colour themes and
// follows theme changes; keeps a run of user data per paragraph; counts its zoom in points, so
// that a level of 1000 shows the text at its printed size on the screen; capitalises sentences
// while the application preferences ask for it; and drops the style-sheet links of pasted text.
// The owning rich-text document is reached through the undo manager it gives.
class KVRTText : public KVMultiPageText, public KVObserver {
public:
    using ParagraphDataMgr = KVParagraphDataMgr<KVTextParagraphRun>;

    // Observed from any sender while the text lives.
    static constexpr const char* kThemeChanged = KVNotificationNames::kThemeChanged;
    // The zoom counts screens of lower resolution as this many dots per inch.
    static constexpr unsigned kMinimumScreenResolution = 96;

    // A new empty document on the paper (null: the default paper); the undo manager (not owned,
    // may be null) is the owning document's.
    explicit KVRTText(KVUndoMgr* undoMgr = nullptr, const KVPaperType* paper = nullptr);
    ~KVRTText() override;
    KVRTText(const KVRTText&) = delete;
    KVRTText& operator=(const KVRTText&) = delete;

    // After the text's own follow-up, the idle-time processors of the text (its spell checker)
    // hear of the edit.
    void OnTextChanged(int position, int delta) override;
    // The same manager, for holders that keep it beyond the text (it then follows no text).
    const std::shared_ptr<ParagraphDataMgr>& GetSharedParagraphDataMgr() const { return mParagraphData; }

    // Thousandths of the printed size as the screen shows it: the engine scale counts pixels.
    int GetZoomLevel() const override;
    // Raises KVException for a level whose engine scale is out of range.
    void SetZoomLevel(int zoom) override;
    // The engine scale itself, in thousandths.
    int GetDisplayZoom() const override;
    void SetDisplayZoom(int zoom) override;

    // Page colour ("PageColor") and text colour ("TextColor") of the current theme, or of the
    // "File-Mode" theme.
    KVColor GetBackgroundColor() override;
    KVColor GetFileModeBackgroundColor() override;
    KVColor GetForegroundColor() override;
    KVColor GetFileModeForegroundColor() override;
    // Store the colour in the "File-Mode" theme, then show the current theme's colour, so a
    // colour chosen in another theme waits for "File-Mode".
    void SetBackgroundColor(const KVColor& color) override;
    void SetForegroundColor(const KVColor& color) override;
    // The current theme's "BackgroundColor", "BorderStrokeColor"; the page is the background.
    KVColor GetWindowBackgroundColor() override;
    KVColor GetFallbackPageColor() override;
    KVColor GetBorderColor() override;
    KVColor GetPageColor(int page) override;
    bool PrintsColoredText() const override;

    // The application preferences' capitalise switch.
    bool IsAutoCapitalize() const override;
    // The smart spacing, then the scrap's text loses its style-sheet links.
    int PasteFromScrap(KVFolioScrapText& scrap, int offset) override;

    // "Theme changed": the theme colours go into the engine and the front text display redraws.
    void Notify(const KVNotification& notification) override;

protected:
    KVAbstractParagraphDataMgr* ProvideParagraphDataMgr() override;

private:
    std::shared_ptr<ParagraphDataMgr> mParagraphData;
};
