/*
 * Each Execute here takes the text resolved by the constructor, turns its stored value into a
 * KVFontDesc or a line count, and leaves the edit and its undo step to KVSelectionFormat. The two
 * colour commands also report a usage event before they edit.
 */
#include "FolioText/Commands/KVFolioCommand.h"

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Commands/KVSelectionFormat.h"
#include "FolioText/Text/KVFolioText.h"

// The cast gives null for a null interface and for one that is not a KVFolioText, so Execute needs
// just one check for both.
KVFolioCommand::KVFolioCommand(KVTextInterface* text) : mText(dynamic_cast<KVFolioText*>(text)) {}

bool KVColorMenuCommand::Execute() {
    KVFolioText* text = GetText();
    if (!text) return false;
    KVSelectionFormat::Report("Color");
    KVSelectionFormat::ApplyFontDesc(*text, KVFolioCmdHandler::kColorUndo, KVFontDesc::MakeTextColor(mColor));
    return true;
}

bool KVHiliteColorMenuCommand::Execute() {
    KVFolioText* text = GetText();
    if (!text) return false;
    KVSelectionFormat::Report("Highlight");
    // Highlight and text colour share one undo type.
    KVSelectionFormat::ApplyFontDesc(*text, KVFolioCmdHandler::kColorUndo,
                                     KVFontDesc::MakeBackgroundColor(mColor));
    return true;
}

bool KVFontMenuCommand::Execute() {
    KVFolioText* text = GetText();
    if (!text) return false;
    KVSelectionFormat::ApplyFontDesc(*text, KVFolioCmdHandler::kFontUndo, KVFontDesc::MakeFont(mFontName));
    return true;
}

bool KVFontSizeMenuCommand::Execute() {
    KVFolioText* text = GetText();
    // Parsing needs no text, so one test below can refuse both a missing text and a bad size.
    const int size = KVString(mSizeText).ToInt();
    if (!text || !KVFolioCmdHandler::IsValidSize(size)) return false;
    KVSelectionFormat::ApplyFontDesc(*text, KVFolioCmdHandler::kSizeUndo, KVFontDesc::MakeSize(size));
    return true;
}

bool KVSpaceBeforeMenuCommand::Execute() {
    KVFolioText* text = GetText();
    return text && KVSelectionFormat::SetSpaceBefore(*text, mLines);
}
