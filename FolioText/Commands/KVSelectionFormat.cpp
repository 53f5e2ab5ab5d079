/*
 * Reads and edits the format of a text's current selection. The edits open a KVUndoScope on the
 * text's undoable and change the text while it lives. SetSpaceBefore also reports usage and posts
 * the change notification itself, whereas ApplyFontDesc leaves both to its callers.
 */
#include "FolioText/Commands/KVSelectionFormat.h"

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"

namespace KVSelectionFormat {

KVFontDesc GetFontDesc(KVFolioText& text) {
    KVGenericRange<int> range = text.GetSelection();
    // This trims a local copy and leaves the selection alone: 500 to 25000 is read as 500 to
    // 10500.
    if (range.end - range.start > kFontDescLimit) range.end = range.start + kFontDescLimit;
    return text.GetFontDesc(KVRangeSpec(range));
}

void ApplyFontDesc(KVFolioText& text, int undoType, const KVFontDesc& desc) {
    // The scope must be a named local: a temporary would end before the edit below.
    const KVUndoScope undo(text.GetUndoable(), undoType);
    text.SetFontDesc(desc, KVSelectionRangeSpec(), KVFolioText::UndoRecording::kRecord);
}

bool SetSpaceBefore(KVFolioText& text, int lines) {
    // Refusal comes first, so a bad count leaves no event, undo step or notification behind.
    if (lines < 0 || lines > kMaxSpaceBeforeLines) return false;
    if (lines <= 3) Report("Space Before " + KVString::FromInt(lines).StdString());
    {
        // The inner block closes the undo scope before the notification goes out, so observers are
        // not called inside it.
        const KVUndoScope undo(text.GetUndoable(), KVFolioCmdHandler::kSpaceBeforeUndo);
        text.GetStyleSheetParagraphs().SetSpaceBeforeLines(lines, KVPositionSpec(KVRangeSpecStartOrEnd()));
    }
    PostTextChanged(text);
    return true;
}

void PostTextChanged(KVFolioText& text) {
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged, text.GetSubjectSender());
}

void Report(const std::string& eventName) {
    KVUsageAnalytics::TrackEvent(eventName, std::string(), std::string());
}

}  // namespace KVSelectionFormat
