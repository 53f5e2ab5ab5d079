#pragma once
// A graphics fake for the screenplay's page-break marks: it records every text drawn in a
// rectangle and measures a font's line as high as its size.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace ScriptTesting {

// One text drawn in a rectangle, with the colour of its font.
struct SCMark {
    std::string text;
    KVGenericRect<int> rect;
    int alignment = 0;
    KVColor color;
};

class SCMarkGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    std::vector<SCMark> marks;
    int metricsAsked = 0;
    KVGenericRect<int> clip{-10000, -10000, 100000, 100000};

    void DrawTextInRect(const KVString& text, const KVGenericRect<int>& rect, int alignment,
                        const KVFontSpec& font, bool truncate) override {
        FakeGraphicsImp::DrawTextInRect(text, rect, alignment, font, truncate);
        marks.push_back({text.StdString(), rect, alignment, font.GetTextColor()});
    }
    KVFontMetrics GetFontMetrics(const KVFontSpec& font) override {
        ++metricsAsked;
        return KVFontMetrics(font.GetSize() - 3, 3, 0);
    }
    KVGenericRect<int> GetClipRect() const override { return clip; }
};

}  // namespace ScriptTesting
