/*
 * Puts an editable field around an engine text: it lays the text out in a frame, draws it, routes
 * keys, clicks and commands to it and reports edits. The text is held by shared pointer and
 * ShareText can swap it, so the pane, paint surface, mouse listener and observers tied to it have
 * to move along. Typing goes through TypeKey, which inserts, refits a single line and announces
 * the change, while Notify sets the modified flag when the text reports a change. SetText,
 * SetAttributedText and a copy from another text finish with MarkLinks, which turns web and mail
 * addresses into links.
 */
#include "panes/Edit/KVFolioTextEdit.h"

#include <algorithm>
#include <utility>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/Events/KVEvent.h"
#include "Common/Fonts/KVCharsetDetector.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "engine/format/TELinks.h"
#include "engine/select/TESelection.h"

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Commands/KVFolioCmdHandler.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Messages/KVTabKeyMessage.h"

namespace {

// The edit's command ids, as in the application's command table.
constexpr char16_t kReturnCharacter = 13;
constexpr char16_t kEnterCharacter = 3;

// Not a control character of either range, nor the unit of a key without characters.
bool IsPrintableUnit(char16_t unit) {
    return unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0) && unit != 0xFFFF;
}

// The blanks that end an address: the Unicode White_Space characters.
bool IsBlank(char16_t unit) {
    return (unit >= 0x09 && unit <= 0x0D) || unit == 0x20 || unit == 0x85 || unit == 0xA0 || unit == 0x1680 ||
           (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 || unit == 0x2029 || unit == 0x202F ||
           unit == 0x205F || unit == 0x3000;
}

char16_t Lower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// Whether the text has the (lower-case) prefix at the position, in any case.
bool HasPrefixAt(const std::u16string& text, std::size_t at, std::u16string_view prefix) {
    // The position must not lie past the end, since the subtraction is unsigned. Checking the
    // remaining length first keeps text[at + i] inside the text.
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[at + i]) != prefix[i]) return false;
    return true;
}

// The length of the scheme (or "www.") an address starts with at the position; 0 for none. The
// alternatives are tried in the order of the address pattern.
std::size_t SchemeAt(const std::u16string& text, std::size_t at) {
    for (const std::u16string_view scheme : {u"http://", u"https://", u"mailto:", u"www."})
        if (HasPrefixAt(text, at, scheme)) return scheme.size();
    return 0;
}

// Every occurrence of the scheme, in any case, written in lower case.
void LowerScheme(std::u16string& address, std::u16string_view scheme) {
    for (std::size_t at = 0; at < address.size(); ++at)
        if (HasPrefixAt(address, at, scheme)) {
            address.replace(at, scheme.size(), scheme);
            // Together with the loop's ++at this goes on right after the match: "http:" found at 0
            // has 5 units, so the next position tried is 5.
            at += scheme.size() - 1;
        }
}

// The link procedure of the edit's addresses: opens the address at the end of a click that left the
// caret inside it, through the application launcher (never a shell), which takes web and mail
// addresses only.
void OpenLink(TextEngine::Document* doc, TextEngine::LinkRecord* link, std::int64_t verb, std::int64_t,
              const char16_t* name) {
    if (!doc || !link || !name) return;
    std::int64_t first = 0;
    std::int64_t last = 0;
    TextEngine::GetSelectionBounds(doc, &first, &last);
    if (!KVFolioTextEdit::OpensLink(verb, {static_cast<int>(first), static_cast<int>(last)},
                                    {static_cast<int>(link->start), static_cast<int>(link->end)},
                                    KVEvent::GetLastEventKind()))
        return;
    if (KVApplicationLauncher* launcher = KVApplicationLauncher::TryGetInstance())
        launcher->OpenURL(KVString::FromUTF16(std::u16string(name)));
}

}  // namespace

std::vector<KVFolioTextEdit::Link> KVFolioTextEdit::FindLinks(const std::string& utf8) {
    const std::u16string text = KVString(utf8).ToUTF16();
    std::vector<Link> links;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t scheme = SchemeAt(text, at);
        std::size_t end = at + scheme;
        while (scheme > 0 && end < text.size() && !IsBlank(text[end])) ++end;
        // The scheme alone, without a character after it, is no address.
        if (scheme == 0 || end == at + scheme) {
            ++at;
            continue;
        }
        // Only this copy is rewritten. The range still covers the characters as they stand in the
        // text, so the address can be longer than its range.
        std::u16string address = text.substr(at, end - at);
        if (HasPrefixAt(address, 0, u"www.")) {
            address.insert(0, u"http://");
        } else {
            for (const std::u16string_view name : {u"http:", u"https:", u"mailto:"})
                LowerScheme(address, name);
        }
        links.push_back(
            {{static_cast<int>(at), static_cast<int>(end)}, KVString::FromUTF16(address).StdString()});
        // Scanning resumes at the blank or the end of the text, so links never overlap and a
        // scheme inside an address starts no second link.
        at = end;
    }
    return links;
}

// The caret has to lie strictly between the link's ends: for a link from 4 to 13, offsets 5 to 12
// open it, while 4 and 13 do not. A selection that is not empty opens nothing, and neither does a
// click's end when the last event was a key.
bool KVFolioTextEdit::OpensLink(std::int64_t verb, KVGenericRange<int> selection, KVGenericRange<int> link,
                                std::int32_t lastEventKind) {
    return verb == TextEngine::kLinkClickEnded && selection.start == selection.end &&
           link.start < selection.start && selection.start < link.end && lastEventKind != KVEvent::kKeyEvent;
}

void KVFolioTextEdit::SetText(const std::string& utf8) {
    KVCharsetDetector detector(utf8);
    mText->ReplaceWithAttributedString(detector.GetAttributedString(), KVDocumentRangeSpec());
    // The caret is put at the start, hidden, so new text does not inherit a selection made in the
    // text before.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    MarkLinks(utf8);
}

std::string KVFolioTextEdit::GetText() const {
    return mText->GetText(KVDocumentRangeSpec(), false, true).StdString();
}

void KVFolioTextEdit::SetAttributedText(const KVAttributedString& text) {
    mText->SetAttributedText(text);
    MarkLinks(text.GetText());
}

void KVFolioTextEdit::SetTextFrom(KVFolioText* source) {
    if (!source) {
        mText->SetText(KVSelectionRangeSpec(), KVString());
        mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
        return;
    }
    mText->PasteText(*source, KVDocumentRangeSpec());
    MarkLinks(source->GetText(KVDocumentRangeSpec(), false, true).StdString());
}

// The ranges go to the engine unchanged, so the string passed must be the one the text now holds;
// another would put the links over the wrong characters. That is why callers mark the links after
// they have set the text.
void KVFolioTextEdit::MarkLinks(const std::string& utf8) {
    for (const Link& link : FindLinks(utf8)) {
        const std::u16string address = KVString(link.address).ToUTF16();
        const TextEngine::OffsetRange range{link.range.start, link.range.end};
        TextEngine::AddLinkSource(mText->GetEngineRef(), &range, address.c_str(), nullptr, OpenLink, 0, 0, 0,
                                  TextEngine::LinkRedraw::kNo);
    }
}

KVFolioTextEdit::KVFolioTextEdit(KVUndoMgr* undoMgr)
    : KVFolioTextEdit(std::make_shared<KVFolioText>(undoMgr)) {}

// The text is dereferenced here at once, so it must not be null, and it has to be in mText before
// the listener is built on it.
KVFolioTextEdit::KVFolioTextEdit(std::shared_ptr<KVFolioText> text) : mText(std::move(text)) {
    mPlaceholderFont.SetName(KVFontSpec::GetDefaultFontName());
    SetMouseListener(std::make_unique<KVFolioMouseListener>(*mText));
    // The edit follows its text's changes, whoever makes them.
    RegisterObservers();
}

KVFolioTextEdit::~KVFolioTextEdit() {
    // What the text posts from here on reaches no platform edit any more; only its end is heard.
    mEnding = true;
    // The text may be shared beyond the edit: it keeps no pointer to the edit.
    if (mText->KVFolioText::GetPane() == static_cast<KVDisplayPane*>(this))
        mText->SetPane(static_cast<KVDisplayPane*>(nullptr));
    mText->SetPaintSurface(KVPaintSurface());
    // The listener on the text goes while the text is there: the edit may be its last owner, and
    // the pane below would let the listener go only after the text.
    SetMouseListener(nullptr);
}

void KVFolioTextEdit::Init(const KVGenericRect<int>& frame, const std::string& utf8, Lines lines,
                           Redraw redraw) {
    // The line mode is set before the edit is placed, because LayoutText reads it to choose the
    // text's width.
    SetMultiLine(lines == Lines::kMulti);
    SetText(utf8);
    PlaceInFrame(frame, redraw);
}

void KVFolioTextEdit::Init(const KVGenericRect<int>& frame, const std::shared_ptr<KVFolioText>& text,
                           Lines lines, Redraw redraw) {
    SetMultiLine(lines == Lines::kMulti);
    // A null text keeps the one the edit already has; only the line mode and the frame are then
    // applied.
    if (text) {
        ShareText(text);
        mPlaceholderFont = KVFontSpec(mText->GetFontDesc(KVSelectionRangeSpec()));
        mPlaceholderFont.SetTextColor(kPlaceholderGrey);
    }
    PlaceInFrame(frame, redraw);
}

// The order matters: the edit first lets go of the old text, then swaps mText, then attaches to
// the new one, since the listener is built on whatever mText holds at that moment. The new text
// must not be null. Sharing the text already held does nothing.
void KVFolioTextEdit::ShareText(const std::shared_ptr<KVFolioText>& text) {
    if (text == mText) return;
    // The text before keeps nothing of the edit: no pane, surface, click listener or observer.
    if (mText->KVFolioText::GetPane() == static_cast<KVDisplayPane*>(this))
        mText->SetPane(static_cast<KVDisplayPane*>(nullptr));
    // Another view of the same text may have put its own listener on it, so only this edit's
    // listener is taken off.
    if (mText->GetMouseListener() == &GetMouseListener())
        mText->SetMouseListener(static_cast<KVMouseListener*>(nullptr));
    mText->SetPaintSurface(KVPaintSurface());
    UnregisterTextObservers(*mText);
    // The text before stays until the listener on it is gone: it may be the last owner of it.
    const std::shared_ptr<KVFolioText> before = std::exchange(mText, text);
    SetMouseListener(std::make_unique<KVFolioMouseListener>(*mText));
    RegisterObservers();
}

void KVFolioTextEdit::SetFont(const KVFontSpec& font, const KVRangeSpec& range) {
    // Sizes are whole points already; the copy is the font as it goes on the text.
    const KVFontSpec whole = font;
    mPlaceholderFont = whole;
    mPlaceholderFont.SetTextColor(kPlaceholderGrey);
    mText->ApplyFontDesc(KVFontDesc(whole), range, KVFolioText::UndoRecording::kNone);
}

void KVFolioTextEdit::Draw(KVGraphics& graphics, Background background) {
    const KVGenericRect<int> area = GetViewBounds();
    // Without the background only the frame can be drawn, in the dark tone; the text and the
    // placeholder are left out as well.
    if (background == Background::kYes) {
        graphics.FillRect(area, mText->GetBackgroundColor());
        mText->DrawWithGraphics(graphics);
        // The placeholder needs a document of length 0, so even a single space in the text hides
        // it.
        if (DrawsPlaceholder() && !mPlaceholder.IsEmpty() && mText->GetRange(KVDocumentRangeSpec()).end == 0)
            graphics.DrawTextInRect(mPlaceholder, mText->GetViewRect(), KVParagraphSpec::kAlignLeft,
                                    mPlaceholderFont, false);
    }
    // The frame runs one unit below the area's top edge and along its other three edges, inside it.
    if (mDrawFrame)
        graphics.FrameRect(
            {area.x, area.y + 1, area.width, area.height - 1},
            background == Background::kYes ? KVGraphics::FrameTone::kLight : KVGraphics::FrameTone::kDark);
}

void KVFolioTextEdit::FrameChanged() {
    SetFrame(GetViewBounds());
}

void KVFolioTextEdit::SetFrame(const KVGenericRect<int>& frame) {
    // The scope object lives to the end of the method, so both calls below fall inside the same
    // update.
    const KVTextUpdateScope batch(*mText, false);
    WillChangeFrame(frame);
    LayoutText(frame);
}

void KVFolioTextEdit::LayoutText(const KVGenericRect<int>& frame) {
    mEditRect = frame;
    KVGenericRect<int> textRect = TextRectFromBounds(mEditRect);
    // A single line is as wide as its measured text, with kMinSingleLineWidth as the least,
    // whatever the width of the frame. A text of several lines keeps the width that the frame
    // gives it.
    if (!mMultiLine)
        textRect.width = std::max(kMinSingleLineWidth,
                                  MeasureTextWidth(mText->GetText(KVDocumentRangeSpec(), false, true)));
    mText->SetViewRect(textRect);
    AttachPaintSurface();
    KVNotificationCenter::GetInstance().PostNotification(
        kMaxScrollMayHaveChanged, static_cast<KVTextInterface&>(*mText).GetSubjectSender());
}

bool KVFolioTextEdit::IsReturnKey(const KVKeyEvent& event) {
    const KVKey& key = event.GetKey();
    // Return can come as the Enter key code or as a character key carrying 13 or 3, and each of
    // these counts.
    if (key.GetKeyCode() == KVKey::kEnter) return true;
    return key.IsCharacterKey() &&
           (key.GetCharacter() == kReturnCharacter || key.GetCharacter() == kEnterCharacter);
}

// A single-line edit drops return altogether. Keys that are neither return nor printable go to the
// key handler, and this method announces no modification for them. For the rest the font at the
// caret is read before the insertion and put back after it, without an undo record.
void KVFolioTextEdit::TypeKey(const KVKeyEvent& event) {
    const bool isReturn = IsReturnKey(event);
    if (isReturn && !mMultiLine) return;
    if (!isReturn && !IsCharacterKey(event)) {
        RunKeyHandler(event);
        return;
    }
    // What is typed keeps the font that was at the caret.
    const KVFontDesc font = mText->GetFontDesc(KVSelectionRangeSpec());
    KVKeyEvent typed(false, false, false, KVClock::Now(), isReturn ? KVKey(KVKey::kEnter) : event.GetKey());
    mText->CharTyped(typed);
    mText->ApplyFontDesc(font, KVSelectionRangeSpec(), KVFolioText::UndoRecording::kNone);
    // The width is fitted once the font is back in place, and before the announcement, so whoever
    // is told of the change finds the line already wide enough.
    if (!mMultiLine) FitSingleLineWidth();
    AnnounceModified();
}

void KVFolioTextEdit::AnnounceModified() {
    SendMessage(KVGenericMessage(kEditModified));
    KVNotificationCenter::GetInstance().PostNotification(
        kEditModified, static_cast<const KVDisplayPane*>(this)->GetSubjectSender());
}

void KVFolioTextEdit::SendEscapeKey() {
    SendMessage(KVGenericMessage(kEditEscapeKeyPressed));
}

void KVFolioTextEdit::SendTabKey(int shift) {
    SendMessage(KVTabKeyMessage(shift != 0));
}

void KVFolioTextEdit::FitSingleLineWidth() {
    const int width = MeasureTextWidth(mText->GetText(KVDocumentRangeSpec(), false, true));
    KVGenericRect<int> rect = mText->GetViewRect();
    // This only widens the line: shorter text keeps the present width until LayoutText measures it
    // again.
    if (rect.width >= width) return;
    rect.width = width;
    mText->SetViewRect(rect);
}

bool KVFolioTextEdit::HasSelectedText() const {
    const KVGenericRange<int> selection = mText->GetSelection();
    return selection.start != selection.end;
}

// The answer tells whether the command was carried out, not whether it is known: copying with
// nothing selected gives false, just like an id the switch lacks. Cut, paste and clear also refuse
// a read-only text.
bool KVFolioTextEdit::DoCommand(std::int32_t commandID) {
    KVFolioCmdHandler handler(mText.get());
    switch (commandID) {
        case KVCommandIDs::kCut:
            if (!HasSelectedText() || handler.IsReadOnly()) return false;
            handler.Cut();
            return true;
        case KVCommandIDs::kCopy:
            if (!HasSelectedText()) return false;
            handler.Copy();
            return true;
        case KVCommandIDs::kPaste: {
            if (handler.IsReadOnly()) return false;
            const KVGenericRange<int> pasted = handler.Paste();
            // A start past the end is read as a paste that did not happen, while an equal start
            // and end still counts as done.
            return pasted.start <= pasted.end;
        }
        case KVCommandIDs::kClear:
            if (!HasSelectedText() || handler.IsReadOnly()) return false;
            handler.DeleteRange(mText->GetSelection());
            return true;
        case KVCommandIDs::kSelectAll:
            mText->SetSelection(KVDocumentRangeSpec(), KVFolioText::CaretDisplay::kShown);
            return true;
        default:
            return false;
    }
}

// Unlike in DoCommand, true here means that the item was recognized and set, even if it ends up
// disabled. The conditions mirror the guards in DoCommand, so a change to one side needs the same
// change on the other. Paste asks for more here: plain text on the clipboard.
bool KVFolioTextEdit::UpdateCommand(KVCommandUIObject& item) {
    KVFolioCmdHandler handler(mText.get());
    switch (item.GetTag()) {
        case KVCommandIDs::kUndo:
            item.SetEnabled(false);
            item.SetTitle(KVStrings::Korvel::kUndoWord.GetString());
            return true;
        case KVCommandIDs::kRedo:
            item.SetEnabled(false);
            item.SetTitle(KVStrings::Korvel::kRedoWord.GetString());
            return true;
        case KVCommandIDs::kCut:
        case KVCommandIDs::kClear:
            item.SetEnabled(HasSelectedText() && !handler.IsReadOnly());
            return true;
        case KVCommandIDs::kCopy:
            item.SetEnabled(HasSelectedText());
            return true;
        case KVCommandIDs::kPaste:
            item.SetEnabled(!handler.IsReadOnly() &&
                            KVClipboard::HasData(KVClipboardType::GetPlainTextType()));
            return true;
        case KVCommandIDs::kSelectAll:
            item.SetEnabled(true);
            return true;
        default:
            return false;
    }
}

// A key pressed with Command is left out even if it carries a printable character, so TypeKey
// hands it to the key handler instead of inserting it.
bool KVFolioTextEdit::IsCharacterKey(const KVKeyEvent& event) const {
    const KVKey& key = event.GetKey();
    return !event.IsCommandDown() && key.IsCharacterKey() && IsPrintableUnit(key.GetCharacter());
}

bool KVFolioTextEdit::RunKeyHandler(const KVKeyEvent& event) {
    // Without a key handler factory the key is reported as not handled, and the paint surface is
    // left alone.
    if (!GetKeyHandlerFactory()) return false;
    AttachPaintSurface();
    return HandleKeyEvent(event);
}

void KVFolioTextEdit::HandleNavigation(const KVKeyEvent& event) {
    RunKeyHandler(event);
}

void KVFolioTextEdit::HandleEscape() {
    // A handler that ends the editing may destroy the edit.
    const std::weak_ptr<const bool> life = mLife;
    SendEscapeKey();
    // The life check has to come first: once the edit is gone, its mOwner member may not be read
    // either.
    if (!life.expired() && mOwner) mOwner->EndEditing(*this);
}

void KVFolioTextEdit::HandleTab(KVFolioTextEditOwner::Direction direction) {
    // The same guard as in HandleEscape is needed, because the handlers of the tab message run
    // before the owner is asked to move on.
    const std::weak_ptr<const bool> life = mLife;
    SendTabKey(direction == KVFolioTextEditOwner::Direction::kPrevious ? 1 : 0);
    if (!life.expired() && mOwner) mOwner->MoveToField(*this, direction);
}

void KVFolioTextEdit::BeginFocus() {
    AttachPaintSurface();
    Activate();
}

void KVFolioTextEdit::EndFocus() {
    // The next editing starts at the top of the text, scrolled to its origin.
    mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
    UpdateSelection();
    const KVGenericPoint<int> scrolled = mText->GetScrollPosition();
    if (scrolled.x != 0 || scrolled.y != 0) mText->ScrollBy(scrolled.x, scrolled.y);
    // A text shared with another view may have that view as its pane by now.
    if (mText->KVFolioText::GetPane() == static_cast<KVDisplayPane*>(this))
        mText->SetPane(static_cast<KVDisplayPane*>(nullptr));
    mText->SetActive(false);
}

// Unlike EndFocus, this leaves the caret, the scroll position and the pane as they are, so editing
// can go on from the same place.
void KVFolioTextEdit::SuspendFocus() {
    UpdateSelection();
    mText->SetActive(false);
}

void KVFolioTextEdit::ClickAt(const KVGenericPoint<int>& point) {
    AttachPaintSurface();
    mText->SelectAtPoint(point);
    UpdateSelection();
}

void KVFolioTextEdit::SelectWordAt(const KVGenericPoint<int>& point) {
    // The point becomes an offset, and the word range around that offset becomes the selection;
    // going through ChangeSelection also brings UpdateSelection with it.
    const int offset = mText->GetOffsetAtPoint(point);
    ChangeSelection(KVWordRangeSpec(KVRangeSpec(offset), false), Caret::kShown);
}

void KVFolioTextEdit::MouseDragged(const KVMouseEvent& event) {
    // The overload that does the work takes an event it may modify, so it gets a copy and the
    // caller's event stays as it was. Passing the const event on would call this method again.
    KVMouseEvent drag = event;
    MouseDragged(drag);
}

void KVFolioTextEdit::ChangeSelection(const KVRangeSpec& range, Caret caret) {
    mText->ChangeSelection(range, caret == Caret::kShown ? KVFolioText::CaretDisplay::kShown
                                                         : KVFolioText::CaretDisplay::kHidden);
    UpdateSelection();
}

KVGenericRange<int> KVFolioTextEdit::GetSelection() const {
    return mText->GetSelection();
}

KVGenericPoint<int> KVFolioTextEdit::GetScrollPosition() {
    return static_cast<KVScrollable&>(*mText).GetScrollPosition();
}

// This getter and the three after it hand out the same text object under different interfaces,
// without ownership. ShareText swaps that object, so a pointer fetched earlier then no longer
// refers to the edit's text.
KVTextInterface* KVFolioTextEdit::GetTextInterface() {
    return mText.get();
}

KVScrollable* KVFolioTextEdit::GetScrollable() {
    return mText.get();
}

KVUndoable* KVFolioTextEdit::GetTextUndoable() {
    return mText.get();
}

KVKeyListener* KVFolioTextEdit::GetTextKeyListener() {
    return mText.get();
}

void KVFolioTextEdit::Notify(const KVNotification& notification) {
    // While the edit is being destroyed only the end of a subject still reaches the base class,
    // and the second test of mEnding returns before mText is used.
    if (mEnding && notification.GetName() != kKVSubjectWasDestroyed) return;
    KVTextDisplay::Notify(notification);
    if (mEnding) return;
    const void* textSender = static_cast<KVTextInterface&>(*mText).GetSubjectSender();
    if (notification.GetName() != kTextChanged || notification.GetSender() != textSender) return;
    // The flag is set whoever changed the text, by typing or from code, whereas TextChanged runs
    // only while the edit is without focus.
    mModified = true;
    if (!HasFocus()) TextChanged();
}

void KVFolioTextEdit::ViewResized() {
    FrameChanged();
}

void KVFolioTextEdit::AttachPaintSurface() {
    mText->SetPaintSurface(GetPaintSurface(), false);
}
