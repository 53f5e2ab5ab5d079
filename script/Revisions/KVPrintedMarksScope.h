#pragma once
// KVPrintedMarksScope: the revision marks of a printed page, drawn together once the page is done.

#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGraphicsImp.h"

class KVGraphics;

// A print writer sets every line of text it is handed as a text object of its own, with the
// painter state written around it; a revised page has a mark beside nearly every line. While a
// scope lives, the marks drawn into its graphics are kept, by font, and drawn when it ends, each
// where it would have been drawn alone (marks stand in the margin, where nothing else is drawn),
// all of one font in one go (KVGraphics::DrawTexts). A scope left by an exception draws nothing.
// Scopes nest: the innermost one of a graphics keeps its marks. Main thread only.
class KVPrintedMarksScope {
public:
    explicit KVPrintedMarksScope(KVGraphics& graphics);
    ~KVPrintedMarksScope();
    KVPrintedMarksScope(const KVPrintedMarksScope&) = delete;
    KVPrintedMarksScope& operator=(const KVPrintedMarksScope&) = delete;

    // Keeps the mark for the scope of the graphics, if one lives; answers false (the caller draws
    // it) when none does.
    static bool Keep(KVGraphics& graphics, const KVString& text, const KVGenericPoint<int>& point,
                     const KVFontSpec& font);

private:
    struct Kept {
        KVFontSpec font;
        std::vector<KVGraphicsImp::PlacedText> texts;
    };

    KVGraphics& mGraphics;
    KVPrintedMarksScope* mOuter;
    int mExceptions;
    std::vector<Kept> mKept;  // in the order their fonts were first met
};
