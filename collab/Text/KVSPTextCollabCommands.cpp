// The handlers of the text commands a session's participants send each other. Each reads its
// command's arguments in the order the issuing operation wrote them and calls that operation
// again on this copy of the script, which issues the command once more for the delegate to decide.

#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Tokens/KVTextCommandNames.h"
#include "script/Elements/KVElement.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

namespace {

using Names = KVTextCommandNames;
using Range = KVSPTextCollabCommandDelegate::Range;

// The two character format commands: one replaces the range's format, one applies over it.
enum class FontEdit { kReplace, kApplyOver };

// A flag takes two bytes in the stream. With fewer left nothing is read and the caller's fallback
// stands, so each caller picks the value that a missing flag means.
bool ReadBool(KVIStream& stream, bool fallback) {
    if (stream.GetBytesLeft() < 2) return fallback;
    bool value = fallback;
    stream >> value;
    return value;
}

// Hands back the fallback when the count cannot be read, so a value left behind by a failed read
// never reaches the caller.
int ReadInt(KVIStream& stream, int fallback) {
    std::int32_t value = fallback;
    if (!stream.ReadCount(value)) return fallback;
    return value;
}

// The string's length word takes four bytes; with fewer left the result is the empty string and
// the stream stays where it was.
std::string ReadString(KVIStream& stream) {
    std::string value;
    if (stream.GetBytesLeft() >= 4) stream >> value;
    return value;
}

// Three four-byte channels, so 12 bytes must be left or the answer is black with nothing consumed.
// Each channel is held to 0..65535: a received 70000 becomes 65535 and -5 becomes 0.
KVColor ReadColor(KVIStream& stream) {
    std::int32_t channels[3] = {0, 0, 0};
    if (stream.GetBytesLeft() < 12) return KVColor(0, 0, 0);
    for (std::int32_t& channel : channels) stream.ReadCount(channel);
    return KVColor(std::clamp(channels[0], 0, 65535), std::clamp(channels[1], 0, 65535),
                   std::clamp(channels[2], 0, 65535));
}

// A nested record read into the object only when the record's length word is there.
template <class Object>
void ReadRecord(KVIStream& stream, Object& object) {
    // Without a length word the object keeps its default-constructed value, and the handler goes
    // on with that.
    if (stream.GetBytesLeft() >= 4) stream.ReadObject(object);
}

// The alternate commands carry no position. They work on the paragraph holding the start of this
// text's selection, so the selection must already be in place when their handlers run.
int ParagraphStartAtSelection(KVSPText& text) {
    return text.GetParagraphRange(text.GetSelection().start).start;
}

}  // namespace

// The name joins the ordered list only when the map took it, which keeps the list and the map the
// same size.
void KVSPTextCollabCommandDelegate::AddHandler(const char* name, std::function<void()> handler) {
    // A name registered twice keeps its first handler.
    if (mHandlers.emplace(name, std::move(handler)).second) mHandlerNames.emplace_back(name);
}

Range KVSPTextCollabCommandDelegate::ReadRange(Range fallback) {
    Range range = fallback;
    // A range is two four-byte integers. When they are not there the fallback goes through the
    // same moving and clamping as a range that was read.
    if (CanRead(8)) Stream().ReadPair(range);
    // Moving comes before clamping because the sent positions describe the sender's text, not this
    // one. In a text of length 20, a sent 22..24 that moves to 17..19 is kept whole; clamped
    // first, it would have shrunk to 20..20.
    range = RebaseRange(range);
    // Returned before the clamp, which would turn it into an ordinary position; the handlers' own
    // IsUnresolved tests depend on still seeing it.
    if (range.IsUnresolved()) return range;
    // A position outside the text is brought inside it, never handed to the engine.
    const int length = Text().GetTextLength();
    range.start = std::clamp(range.start, 0, length);
    // The end is clamped from the new start, so the result never runs backwards. With length 10,
    // 8..14 becomes 8..10, 12..15 becomes 10..10, and 6..3 becomes 6..6.
    range.end = std::clamp(range.end, range.start, length);
    return range;
}

// The handlers take no parameters: they reach the packet and the script through mCommandContext,
// by way of Stream() and Text(), so they may run only while a context is set. The order of the
// reads in each handler is the command's wire format and must change together with what writes it.
void KVSPTextCollabCommandDelegate::InitializeCommandHandlers() {
    AddHandler(Names::kCharTyped, [this] {
        const bool command = ReadBool(Stream(), false);
        const bool option = ReadBool(Stream(), false);
        const bool shift = ReadBool(Stream(), false);
        KVString key;
        if (CanRead(4)) Stream().ReadString(key);
        KVFontDesc font;
        ReadRecord(Stream(), font);
        // Tested before anything is changed, so a dropped space leaves the selection's format, the
        // recorded typed font and the SmartType lists as they were.
        if (key.IsEmpty() || DropsReceivedSpace(key)) return;
        // Unrecorded, so that setting the format adds no undo step beside the typing itself.
        Text().ApplyFontDesc(font, KVSelectionRangeSpec(), KVFolioText::UndoRecording::kNone);
        // Kept in the context for the relay: an owner passes the key on with this font rather than
        // one read back from its own text.
        mCommandContext->typedFont = font;
        // Must come before CharTyped, since Return or Tab may move the selection out of the
        // paragraph that is to be learned.
        LearnLeftParagraph(Text(), IsLeavingKey(key));
        KVKeyEvent event(command, option, shift, KVClock::Now(), KVKey(key.ToStdString()));
        Text().CharTyped(event);
    });
    AddHandler(Names::kTypeText, [this] {
        const std::string typed = ReadString(Stream());
        // Learned before the text goes in, while the selection is still in the paragraph being
        // left. Only a carriage return counts: "INT. HOUSE\r" teaches, "INT. HOUSE" does not.
        LearnLeftParagraph(Text(), BreaksParagraph(typed));
        Text().TypeText(KVString(typed));
    });
    AddHandler(Names::kApplyElement, [this] {
        KVElement element;
        ReadRecord(Stream(), element);
        const Range range = ReadRange(Range());
        const bool noFixups = ReadBool(Stream(), false);
        if (range.IsUnresolved()) return;
        // Only the choice of fixups comes from the sender; restyling and the clearing of scene
        // numbers are the same for every received element.
        Text().ApplyElement(element, KVRangeSpec(range),
                            noFixups ? KVElementFixups::kNone : KVElementFixups::kApply,
                            KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
    });
    AddHandler(Names::kParagraphDesc, [this] {
        KVParagraphDesc desc;
        ReadRecord(Stream(), desc);
        const Range range = ReadRange(Range());
        if (!range.IsUnresolved()) Text().SetParagraphDesc(desc, KVRangeSpec(range));
    });
    AddHandler(Names::kBackgroundColor, [this] { Text().SetBackgroundColor(ReadColor(Stream())); });
    // A character format, its range and whether the edit is undoable: the range's format replaced
    // or the format applied over it, once the range resolves.
    const auto fontEdit = [this](FontEdit edit) {
        // The returned handler outlives the fontEdit local, so it holds its own copy of edit and
        // refers to nothing on this function's stack.
        return [this, edit] {
            KVFontDesc font;
            ReadRecord(Stream(), font);
            const Range range = ReadRange(Range());
            // A command without this flag counts as undoable.
            const bool undo = ReadBool(Stream(), true);
            if (range.IsUnresolved()) return;
            const auto recording =
                undo ? KVFolioText::UndoRecording::kRecord : KVFolioText::UndoRecording::kNone;
            if (edit == FontEdit::kReplace)
                Text().SetFontDesc(font, KVRangeSpec(range), recording);
            else
                Text().ApplyFontDesc(font, KVRangeSpec(range), recording);
        };
    };
    AddHandler(Names::kFontDesc, fontEdit(FontEdit::kReplace));
    AddHandler(Names::kTheFontDesc, fontEdit(FontEdit::kApplyOver));
    AddHandler(Names::kForegroundColor, [this] { Text().SetForegroundColor(ReadColor(Stream())); });
    AddHandler(Names::kInvisiblesColor, [this] { Text().SetInvisiblesColor(ReadColor(Stream())); });
    // A switch missing from the command leaves the setting as it is.
    AddHandler(Names::kSmartQuotes, [this] {
        if (CanRead(2)) Text().SetSmartQuotes(ReadBool(Stream(), false));
    });
    AddHandler(Names::kShowInvisibles, [this] {
        if (CanRead(2)) Text().SetShowInvisibles(ReadBool(Stream(), false));
    });
    AddHandler(Names::kSetText, [this] {
        const std::string replacement = ReadString(Stream());
        const Range range = ReadRange(Range());
        const bool keepStyle = ReadBool(Stream(), false);
        if (range.IsUnresolved()) return;
        Text().SetText(KVString(replacement), KVRangeSpec(range),
                       keepStyle ? KVSPText::KeepStyle::kYes : KVSPText::KeepStyle::kNo);
    });
    AddHandler(Names::kPasteText, [this] {
        KVFolioText pasted;
        if (!CanRead(4)) return;
        Stream().ReadObject(pasted);
        // No range is read here: the paste goes to the text's current selection.
        Text().PasteText(pasted, KVSelectionRangeSpec());
    });
    // The name is known but does nothing, so one participant's scrolling does not move another's
    // view.
    AddHandler(Names::kScrollTo, [] {});
    AddHandler(Names::kScrapMemoryPaste, [this] {
        KVMemObject block;
        if (CanRead(4)) Stream() >> block;
        const Range range = ReadRange(Range());
        // An empty block, whether missing or sent with no bytes, is not pasted, so it cannot
        // disturb the text in the range.
        if (!range.IsUnresolved() && block.GetLength() > 0)
            Text().PasteScrapMemory(block, KVRangeSpec(range));
    });
    AddHandler(Names::kScrapPaste, [this] {
        KVFolioScrapText scrap;
        ReadRecord(Stream(), scrap);
        const Range range = ReadRange(Range());
        if (!range.IsUnresolved()) Text().PasteScrap(scrap, KVRangeSpec(range));
    });
    AddHandler(Names::kDeleteText, [this] {
        const Range range = ReadRange(Range());
        if (!range.IsUnresolved()) Text().DeleteText(KVRangeSpec(range));
    });
    AddHandler(Names::kInsertDualDialogue, [this] {
        const int offset = ReadInt(Stream(), 0);
        // The offset serves as an empty range when no pair follows it, so it too is moved and
        // clamped. An offset of 40 that no logged change moves becomes 30 in a text of length 30.
        const Range range = ReadRange(Range(offset, offset));
        Text().InsertDualDialogue(KVRangeSpec(range.start));
    });
    AddHandler(Names::kExpandDualDialogue, [this] {
        const int offset = ReadInt(Stream(), 0);
        const Range range = ReadRange(Range(offset, offset));
        Text().ExpandDualDialogueAt(KVRangeSpec(range.start));
    });
    AddHandler(Names::kRedo, [this] {
        if (KVUndoMgr* undo = Text().GetUndoMgr()) undo->Redo();
    });
    AddHandler(Names::kUndo, [this] {
        if (KVUndoMgr* undo = Text().GetUndoMgr()) undo->Undo();
    });
    AddHandler(Names::kStartUndoRecording, [this] {
        // One scope at a time: a second start while one is open is ignored, and the first stop
        // then closes the scope.
        if (mRemoteUndoScope) return;
        const int action = ReadInt(Stream(), 0);
        const bool coalesce = ReadBool(Stream(), false);
        // Held in a member because the scope has to outlast this handler and cover the commands
        // that arrive until the stop.
        mRemoteUndoScope = std::make_unique<KVUndoScope>(Text().GetUndoable(), action, coalesce);
    });
    // Destroying the scope is what ends it; a stop with no scope open does nothing.
    AddHandler(Names::kStopUndoRecording, [this] { mRemoteUndoScope.reset(); });
    AddHandler(Names::kChooseAlt, [this] {
        // Without an index nothing is chosen, rather than falling back to alternate 0.
        if (!CanRead(4)) return;
        KVAltCommands::ChooseAlt(Text(), ParagraphStartAtSelection(Text()), ReadInt(Stream(), 0));
    });
    AddHandler(Names::kAddAlt, [this] { KVAltCommands::AddAlt(Text(), ParagraphStartAtSelection(Text())); });
    AddHandler(Names::kRemoveAlt,
               [this] { KVAltCommands::RemoveCurrentAlt(Text(), ParagraphStartAtSelection(Text())); });
    AddHandler(Names::kNextAlt,
               [this] { KVAltCommands::ShowNextAlt(Text(), ParagraphStartAtSelection(Text())); });
    AddHandler(Names::kPrevAlt,
               [this] { KVAltCommands::ShowPreviousAlt(Text(), ParagraphStartAtSelection(Text())); });
    AddHandler(Names::kInsertScriptNote, [this] {
        // Two bytes for the flag and four for the id. Both must be there, so no note is made with
        // a made-up id.
        if (!CanRead(6)) return;
        const bool anchored = ReadBool(Stream(), false);
        const int id = ReadInt(Stream(), 0);
        // The id is the one the command carries, not one picked here, so copies applying the same
        // command create the note under the same id. Its place is the start of the current
        // selection.
        Text().GetScriptNoteMgr().CreateNote(
            anchored ? KVScriptNoteMgr::Anchoring::kAnchored : KVScriptNoteMgr::Anchoring::kGeneral, id,
            Text().GetSelection().start);
    });
    // Moving a participant's navigator to a note is that participant's own business.
    AddHandler(Names::kNavigateToScriptNote, [] {});
    // No copy of the program issues these two yet; they are known so that they are not taken for
    // unknown names, and change nothing.
    AddHandler(Names::kInsertImage, [] {});
    AddHandler(Names::kResizeImage, [] {});
}
