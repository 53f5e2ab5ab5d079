/*
 * Shows a row of tool buttons as one segmented control, in which each button's group id is its
 * command id. A click goes from the button group through ChooseSegment to the command handler. In
 * the other direction, Validate checks where the focus is, picks a validator, gathers its answers
 * in a KMSegmentStates and then shows them on the buttons. The style, alignment, revision and
 * bookmark items differ in their segments, in who validates them and in what they show while the
 * focus is outside the text.
 */
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"

#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include <memory>

#include "Common/App/KVApp.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "platform/UI/KMSegmentedControlCommandUIObject.h"

KMSegmentedControlToolbarItem::KMSegmentedControlToolbarItem(const QString& label, bool exclusive,
                                                             QObject* parent)
    : KMToolbarItem(label, parent) {
    auto* view = new QWidget;
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mControl = new QButtonGroup(view);
    mControl->setExclusive(exclusive);
    setDefaultWidget(view);
    // buttonClicked comes from clicks, not from setChecked, so showing a validated state never
    // runs a command. The index is the button's position in the order of adding.
    connect(mControl, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* segment) {
        ChooseSegment(static_cast<int>(mControl->buttons().indexOf(segment)));
    });
}

KMSegmentedControlToolbarItem::~KMSegmentedControlToolbarItem() = default;

QAbstractButton* KMSegmentedControlToolbarItem::GetSegment(int index) const {
    const QList<QAbstractButton*> segments = mControl->buttons();
    return index >= 0 && index < segments.size() ? segments[index] : nullptr;
}

int KMSegmentedControlToolbarItem::GetSegmentCount() const {
    return static_cast<int>(mControl->buttons().size());
}

// The order of the calls fixes the segment indexes. A tag of -1 cannot be used: QButtonGroup takes
// that id as a request to assign one itself.
QAbstractButton& KMSegmentedControlToolbarItem::AddSegment(std::int32_t tag, const QString& title,
                                                           bool checkable) {
    auto* segment = new QToolButton(GetView());
    segment->setText(title);
    segment->setCheckable(checkable);
    segment->setAutoRaise(false);
    segment->setFocusPolicy(Qt::NoFocus);  // choosing a segment leaves the focus in the text
    GetView()->layout()->addWidget(segment);
    mControl->addButton(segment, tag);
    return *segment;
}

// Changes the control as well as answering, so a caller that only wants to know still enables or
// disables the whole row. Without an application object nothing is vetoed.
bool KMSegmentedControlToolbarItem::IsClipped(const KVCommandUIObject& command) {
    KVApp* app = KVApp::GetApp();
    if (app && app->IsCommandDisabled(command.GetTag())) {
        DisableControl(true);
        return true;
    }
    SetControlEnabled(true);
    return false;
}

void KMSegmentedControlToolbarItem::ChooseSegment(int index) {
    // Turns the position into the command id: index 2 of the revisions control runs 2206. An index
    // outside the row is ignored.
    if (QAbstractButton* segment = GetSegment(index)) RunCommand(mControl->id(segment));
}

void KMSegmentedControlToolbarItem::ValidateCommands(KMCommandValidator& validator,
                                                     std::span<const SegmentCommand> commands) {
    if (commands.empty()) return;
    KVApp* app = KVApp::GetApp();
    // Only the first command is checked for a veto, and its answer stands for the entire row.
    if (app && app->IsCommandDisabled(commands.front().commandID)) {
        DisableControl(true);
        return;
    }
    // The answers are gathered first and shown after, so that a segment whose state stays the same
    // is not touched (and does not repaint).
    KMSegmentStates shown = KMSegmentStates::Of(*mControl);
    for (KMSegmentStates::Segment& segment : shown.segments) segment.enabled = false;
    try {
        for (const SegmentCommand& command : commands) {
            // The UI object is given a pointer to the local states, so a validator must not keep
            // it beyond the call.
            KVCommandUIObject item(std::make_shared<KMSegmentedControlCommandUIObject>(
                &shown, command.commandID, command.segment));
            validator.UpdateCommand(item);
        }
    } catch (...) {
        // Answers gathered before the exception are dropped: the row is shown disabled rather than
        // half validated, and the exception goes on to the caller.
        for (KMSegmentStates::Segment& segment : shown.segments) segment.enabled = false;
        shown.ShowIn(*mControl);
        throw;
    }
    // DisableControl may have disabled the view, and a child of a disabled widget stays disabled
    // whatever it is set to. The view is therefore enabled before the segments are shown.
    GetView()->setEnabled(true);
    shown.ShowIn(*mControl);
}

KMFolioTextView* KMSegmentedControlToolbarItem::GetTextViewResponder() const {
    return qobject_cast<KMFolioTextView*>(GetFirstResponder());
}

void KMSegmentedControlToolbarItem::DisableControl(bool deselect) {
    if (deselect) DeselectAll();
    SetControlEnabled(false);
}

void KMSegmentedControlToolbarItem::SetControlEnabled(bool enabled) {
    GetView()->setEnabled(enabled);
    // The segments are disabled one by one as well, so that enabling the view later does not bring
    // them all back before the validator's answers are shown.
    for (QAbstractButton* segment : mControl->buttons()) segment->setEnabled(enabled);
}

void KMSegmentedControlToolbarItem::DeselectAll() {
    const bool exclusive = mControl->exclusive();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is suspended
    // while clearing and then restored.
    mControl->setExclusive(false);
    for (QAbstractButton* segment : mControl->buttons()) segment->setChecked(false);
    mControl->setExclusive(exclusive);
}

// ---- Style and alignment ---------------------------------------------------------------------

namespace {

// A style segment shows the style it sets.
QFont StyleSegmentFont(const QFont& base, std::int32_t bits) {
    QFont font = base;
    font.setBold((bits & KVFontSpec::kBold) != 0);
    font.setItalic((bits & KVFontSpec::kItalic) != 0);
    font.setUnderline((bits & KVFontSpec::kUnderline) != 0);
    // Unlike the three settings above, capitalization is changed only when its bit is set;
    // otherwise the base font's own stays.
    if (bits & KVFontSpec::kUpperCase) font.setCapitalization(QFont::AllUppercase);
    return font;
}

// The first matching bit decides, so bold together with italic would give "B". Bits outside these
// four, such as the 0x800 style, give "Ab".
QString StyleSegmentTitle(std::int32_t bits) {
    if (bits & KVFontSpec::kBold) return QStringLiteral("B");
    if (bits & KVFontSpec::kItalic) return QStringLiteral("I");
    if (bits & KVFontSpec::kUnderline) return QStringLiteral("U");
    if (bits & KVFontSpec::kUpperCase) return QStringLiteral("Aa");
    return QStringLiteral("Ab");
}

// Indexed by the number AlignmentForCommand returns, so the order must not change on its own.
const char* const kAlignmentTitles[] = {"Left", "Center", "Right", "Justify"};

// The text view's command validator, when the focus is in a text view that validates.
KMCommandValidator* ValidatingTextView(KMFolioTextView* view) {
    // The cast gives null for a null view as well as for a view that is no validator.
    return dynamic_cast<KMCommandValidator*>(view);
}

}  // namespace

void KMSegmentedControlToolbarItem::ValidateInTextView(std::span<const SegmentCommand> commands,
                                                       Validators validators, WhenAway away) {
    KMFolioTextView* view = GetTextViewResponder();
    if (!view) {
        // With kDisabled the segments keep their check marks and are only disabled.
        DisableControl(away == WhenAway::kClearedAndDisabled);
        return;
    }
    // An installed validator takes precedence only when the caller allows it. If neither it nor
    // the view can answer, the control is left as it was.
    KMCommandValidator* validator = validators == Validators::kInstalledOrTextView && GetValidator()
                                        ? GetValidator()
                                        : ValidatingTextView(view);
    if (validator) ValidateCommands(*validator, commands);
}

// The group is not exclusive, since several styles can be on at once. Segments are added in the
// order of kCommands, and the indexes there must match it: {1906, 3} is the fourth entry. Moving
// an entry without renumbering would show one style's state on another's button.
KMSegmentedControlStyleItem::KMSegmentedControlStyleItem(QObject* parent)
    : KMSegmentedControlToolbarItem(QStringLiteral("Style"), false, parent) {
    for (const SegmentCommand& command : kCommands) {
        const std::int32_t bits = KVFolioCommandTables::StyleBitsForCommand(command.commandID);
        QAbstractButton& segment = AddSegment(command.commandID, StyleSegmentTitle(bits), true);
        segment.setFont(StyleSegmentFont(segment.font(), bits));
    }
}

void KMSegmentedControlStyleItem::Validate() {
    ValidateInTextView(kCommands, Validators::kTextView, WhenAway::kClearedAndDisabled);
}

KMAlignmentToolbarItem::KMAlignmentToolbarItem(QObject* parent)
    : KMSegmentedControlToolbarItem(QStringLiteral("Alignment"), true, parent) {
    for (const SegmentCommand& command : kCommands) {
        const int alignment = KVFolioCommandTables::AlignmentForCommand(command.commandID);
        // The mask keeps the index within the four titles: 5 would give 1, "Center". Validation
        // finds these segments by tag, so their order in the row is free.
        AddSegment(command.commandID, QString::fromLatin1(kAlignmentTitles[alignment & 3]), true);
    }
}

void KMAlignmentToolbarItem::Validate() {
    ValidateInTextView(kCommands, Validators::kTextView, WhenAway::kClearedAndDisabled);
}

// ---- Revisions and bookmarks -----------------------------------------------------------------

KMRevisionsCtrlToolbarItem::KMRevisionsCtrlToolbarItem(QObject* parent)
    : KMSegmentedControlToolbarItem(QStringLiteral("Revisions"), false, parent) {
    // The tags must match those in kCommands, as validation finds each segment by tag and leaves
    // disabled any that no command answers for. Previous stands before next, which is why 2206
    // precedes 2205.
    AddSegment(2200, QStringLiteral("Mark Revised"), false);
    AddSegment(2201, QStringLiteral("Clear Revised"), false);
    AddSegment(2206, QStringLiteral("Previous Revision"), false);
    AddSegment(2205, QStringLiteral("Next Revision"), false);
}

void KMRevisionsCtrlToolbarItem::Validate() {
    ValidateInTextView(kCommands, Validators::kInstalledOrTextView, WhenAway::kDisabled);
}

KMBookmarkCtrlToolbarItem::KMBookmarkCtrlToolbarItem(QObject* parent)
    : KMSegmentedControlToolbarItem(QStringLiteral("Bookmarks"), false, parent) {
    AddSegment(2303, QStringLiteral("Previous"), false);
    AddSegment(2300, QStringLiteral("Add"), false);
    AddSegment(2302, QStringLiteral("Next"), false);
}

// These segments are not checkable, so clearing them changes nothing and the control simply ends
// up disabled when the focus is elsewhere.
void KMBookmarkCtrlToolbarItem::Validate() {
    ValidateInTextView(kCommands, Validators::kInstalledOrTextView, WhenAway::kClearedAndDisabled);
}
