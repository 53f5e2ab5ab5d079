#pragma once
// KVPrintPreview: the print preview's state over one text document, and where its sheets lie.

#include <array>
#include <string>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Prefs/KVPreferenceNames.h"

class KVFolioDocument;

// The pages of the document as they print, one sheet or two facing sheets at a time. Made when
// the preview opens: the document enters its preview state (a screenplay hides its notes and
// omitted scenes), a text not laid out in pages is put in page view and stays there, and the
// first page shown is the one at the top of the document's window. Close or Print ends the
// preview state (the destructor too, when neither ran). Main thread only.
class KVPrintPreview {
public:
    using Rect = KVGenericRect<int>;

    // The application preference of the sheet mode, read when the preview opens and written by
    // Close only.
    static inline const std::string& kTwoPagesKey = KVPreferenceNames::kShowTwoPagesPreview;
    // Width kept free at the right of the window for the controls.
    static constexpr int kControlStripWidth = 90;
    // Room kept around each sheet (on width and height).
    static constexpr int kSheetRoom = 10;
    // The punched holes: the square each circle fills and its distance from the left edge.
    static constexpr int kHoleSize = 18;
    static constexpr int kHoleInset = 18;

    enum class Key { kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

    explicit KVPrintPreview(KVFolioDocument& document);
    ~KVPrintPreview();
    KVPrintPreview(const KVPrintPreview&) = delete;
    KVPrintPreview& operator=(const KVPrintPreview&) = delete;

    KVFolioDocument& GetDocument() const { return mDocument; }
    // Whether the text was already laid out in pages when the preview opened.
    bool WasPaginated() const { return mWasPaginated; }
    int GetPageCount() const;
    // The page shown first (the left sheet of two), from 0.
    int GetCurrentPage() const { return mCurrentPage; }
    // Within the slider's bounds: 0 .. page count - 1 (0 for an empty document).
    void SetCurrentPage(int page);
    bool IsTwoPageMode() const { return mTwoPages; }
    void SetTwoPageMode(bool twoPages) { mTwoPages = twoPages; }
    // The pages one key moves by: 2 with two sheets, else 1.
    int GetStep() const { return mTwoPages ? 2 : 1; }
    // Moves the shown page for a key of the page field.
    void HandleKey(Key key);
    // The page a typed label names becomes the page shown; false (nothing changes) for an empty
    // text, a label no page has (a number followed by other characters included) or a page that
    // does not exist.
    bool GoToLabel(const std::string& label);
    // The text the page field shows: the page index + 1.
    std::string GetPageFieldText() const { return std::to_string(mCurrentPage + 1); }

    // The paper of the document's pages in points, at the origin.
    Rect GetPaperRect() const;
    // The sheets shown in the view's bounds: in two-sheet mode the current page in the left half
    // and the next one in the right half, else the current page over the whole bounds. A sheet's
    // page may be the page count itself (the empty sheet after the last page).
    struct Sheet {
        Rect area;
        int page = 0;
    };
    std::array<Sheet, 2> GetSheets(const Rect& bounds, int& count) const;
    // The sheet's rectangle for a paper in an area: shrunk with its aspect ratio kept to the
    // area less the room around it (never enlarged), then centred in the whole area.
    static Rect FitSheet(const Rect& area, int paperWidth, int paperHeight);
    // The three holes on the left edge of a sheet of that height, in the sheet's coordinates.
    static std::array<Rect, 3> GetHoleRects(int sheetHeight);
    // Whether a page index has content to draw: 0 <= page < page count.
    bool HasContent(int page) const;
    // Whether a sheet for the index is drawn with its holes: 0 <= page <= page count.
    bool IsSheetPage(int page) const;

    // Close: stores the sheet mode, then ends the preview state.
    void Close();
    // Print: ends the preview state without storing the sheet mode.
    void EndForPrint();

private:
    void End();

    KVFolioDocument& mDocument;
    int mCurrentPage = 0;
    bool mTwoPages = true;
    bool mWasPaginated = false;
    bool mEnded = false;
};
