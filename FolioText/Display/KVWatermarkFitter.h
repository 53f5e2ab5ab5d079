#pragma once
// KVWatermarkFitter: the size and place of a text's watermark on a printed page.

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

class KVGraphics;

// Works out the largest bold Arial size (from 287 points down to 19) at which the watermark,
// turned along the page's diagonal and centred on it, stays inside the page, and keeps the
// answers: every page of a job has the same text and page, and the fitting measures the text up
// to 269 times. Answers are kept per text, font family, page rectangle, zoom and graphics
// implementation (what the measuring depends on); a few are kept, then the list starts again.
class KVWatermarkFitter {
public:
    struct Fit {
        int fontSize = 0;
        // The rectangle to draw the turned text in (KVGraphics::DrawRotatedText), in the page's
        // points: its bottom-left corner is where the text's line box starts.
        KVGenericRect<int> rect;
        // The page's diagonal angle, whole degrees.
        int degrees = 0;
        friend bool operator==(const Fit&, const Fit&) = default;
    };

    static constexpr const char* kFamily = "Arial";

    // The fit of the text on the page rectangle (points), measured through the graphics now;
    // none for an empty text or an empty page.
    static std::optional<Fit> Measure(const KVGraphics& graphics, const KVString& text,
                                      const KVGenericRect<int>& page);
    // The same answer, measured only the first time it is asked for these inputs.
    std::optional<Fit> GetFit(const KVGraphics& graphics, const KVString& text,
                              const KVGenericRect<int>& page);
    // The fit on a page of the rectangle's size at the origin, its rectangle then moved onto the
    // page: the text stays centred on a page that does not start at the origin.
    std::optional<Fit> GetPlacedFit(const KVGraphics& graphics, const KVString& text,
                                    const KVGenericRect<int>& page);
    void Clear() { mEntries.clear(); }

    // The fitter the page drawer uses for every job.
    static KVWatermarkFitter& Shared();

private:
    struct Key {
        KVString text;
        std::string family;
        KVGenericRect<int> page;
        int zoom = 0;
        std::type_index measurer;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Entry {
        Key key;
        Fit fit;
    };

    static Key MakeKey(const KVGraphics& graphics, const KVString& text, const KVGenericRect<int>& page);

    std::vector<Entry> mEntries;
};
