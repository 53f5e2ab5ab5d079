#pragma once
// KVNewScriptDefaults: the content every new screenplay starts from.

#include <string>

#include "script/Elements/KVElementUtils.h"

class KVFolioText;
class KVScript;
class KVSPText;

// The set-up of a script that has just been made (never of one read from a file, whose stored
// values replace these): the default elements, the title page, note definitions, revision sets,
// macros, MORE/CONTINUED marks, SmartType lists, voice actors and a first Scene Heading
// paragraph. Also the title page the version-4 reader builds and the element set of imported
// plain text. Main thread only.
namespace KVNewScriptDefaults {

// When the title page's template words go in: at once, or when the caller has FillTitlePage put
// them in (a document being read drops them unmade when its file brings a title page).
enum class TitlePageWords { kNow, kLater };

// The whole set-up of the script and its title page, reported to nobody: the script's text
// tells its listener of no edit and records no undo step, so the new document is not modified.
void InitializeNewScript(KVScript& script, KVFolioText& titlePage,
                         TitlePageWords words = TitlePageWords::kNow);

// The template's words on a title page that InitializeNewScript placed with TitlePageWords::kLater,
// as BuildTitlePage without a title, byline or contact puts them in.
void FillTitlePage(KVFolioText& titlePage);
// What that page holds once the template's words, had they gone in, are all removed: nothing, in
// the template's indents and face.
void EmptyTitlePage(KVFolioText& titlePage);

// Replaces the title page's content by the template: the six placeholder blocks at their lines,
// a non-empty title, byline or contact in place of its placeholder, and the title selected.
void BuildTitlePage(KVFolioText& titlePage, const std::string& title, const std::string& byline,
                    const std::string& contact);

// Whether a title page's text holds nothing the writer wrote: only blanks and paragraph ends, or
// the template's placeholders alone (white space aside), as BuildTitlePage leaves them without a
// title, byline or contact.
bool IsUnwrittenTitlePageText(const std::string& text);

// Each appends to (or sets) its part of the script text's data.
void AddDefaultNoteMarkers(KVSPText& text);
void AddDefaultRevisionSets(KVSPText& text);
void AddDefaultMacros(KVSPText& text);
void SetDefaultMoreContinued(KVScript& script);
void AddDefaultSmartTypeLists(KVSPText& text);

// Replaces the text's element set by the ten elements of imported plain text, with the usual
// notification; keys says whether their shortcuts are the digits or the function keys.
void ApplyImportedTextElements(KVSPText& text, KVShortcutKeys keys = KVShortcutKeys::kDigits);

}  // namespace KVNewScriptDefaults
