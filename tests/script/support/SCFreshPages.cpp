/*
 * Captures what a laid-out text shows, its placed lines and the marks of each page, and puts the
 * first difference between two such captures into words. PageAsNewScript gives a script the page
 * settings under which its capture can be compared with another's. The marks are gathered by
 * drawing each page through a recording graphics imp.
 */
#include "tests/script/support/SCFreshPages.h"

#include <algorithm>
#include <sstream>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCMarkGraphics.h"

namespace ScriptTesting {

namespace {

// A letter page and the gap below it, in document units.
constexpr int kPageStep = 806;

}  // namespace

void PageAsNewScript(KVScript& script, bool breakAtSentences) {
    KVSPText& text = *script.GetText();
    text.SetPaperSize(8.5, 11.0);
    text.SetPageView();
    script.DefineElementStyles(KVScript::Restyle::kYes);
    text.SetBreakDialogueAndActionAtSentences(breakAtSentences);
}

// The graphics must draw through the given imp, or no marks are seen. The imp's earlier records
// are lost once a page is drawn, and the last page's remain in it afterwards.
SCPages PagesOfText(KVSPText& text, KVGraphics& graphics, SCMarkGraphicsImp& marks) {
    SCPages pages;
    pages.lines = PlacedLinesOf(text);
    const int count = text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut);
    for (int page = 0; page < count; ++page) {
        // Only this page's drawing is kept: a long run draws every page after every edit.
        marks.marks.clear();
        marks.calls.clear();
        // The marks' texts do not depend on where the page is drawn.
        text.DrawPageExtras(graphics, page, {0, page * kPageStep, 612, 792}, KVFolioText::PageKind::kOther);
        std::vector<std::string> texts;
        for (const SCMark& mark : marks.marks) texts.push_back(mark.text);
        // A page without marks adds an empty list, so that the index stays the page number.
        pages.marks.push_back(texts);
    }
    return pages;
}

std::string DifferenceOfPages(const SCPages& edited, const SCPages& fresh) {
    std::ostringstream out;
    const std::size_t lines = std::min(edited.lines.size(), fresh.lines.size());
    for (std::size_t i = 0; i < lines; ++i) {
        if (edited.lines[i] == fresh.lines[i]) continue;
        out << "line " << i << ": edited ";
        PrintTo(edited.lines[i], &out);
        out << ", fresh ";
        PrintTo(fresh.lines[i], &out);
        return out.str();
    }
    if (edited.lines.size() != fresh.lines.size()) {
        out << edited.lines.size() << " lines edited, " << fresh.lines.size() << " fresh";
        return out.str();
    }
    if (edited.marks.size() != fresh.marks.size()) {
        out << edited.marks.size() << " pages edited, " << fresh.marks.size() << " fresh";
        return out.str();
    }
    // The page counts are equal from here on, so one index serves both.
    for (std::size_t page = 0; page < edited.marks.size(); ++page) {
        if (edited.marks[page] == fresh.marks[page]) continue;
        // Pages are named from 1 here, while lines above are named from 0.
        out << "marks of page " << page + 1 << ":";
        for (const std::string& mark : edited.marks[page]) out << " \"" << mark << "\"";
        out << " edited,";
        for (const std::string& mark : fresh.marks[page]) out << " \"" << mark << "\"";
        out << " fresh";
        return out.str();
    }
    return {};
}

}  // namespace ScriptTesting
