// The in-place editing half of KMScenePaneWidget: the heading, title and summary fields opened over
// a scene's item, their keys (Tab to the next field, the summary's styles) and their commit as one
// undo step.
#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <memory>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Panes/KVScenePaneFonts.h"

namespace {

// The styles a summary keeps, used both as each run's valid styles and as the mask when
// neighbouring runs are compared.
constexpr int kSummaryStyles = KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline;

// Sets all three properties even when a bit is off, so an inserted character never takes bold,
// italic or underline from the text before it.
QTextCharFormat FormatOfStyle(int style) {
    QTextCharFormat format;
    format.setFontWeight(style & KVFontSpec::kBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style & KVFontSpec::kItalic);
    format.setFontUnderline(style & KVFontSpec::kUnderline);
    return format;
}

// The reverse of FormatOfStyle. Any weight from DemiBold up counts as bold, so a heavier face
// still comes back as kBold.
int StyleOfFormat(const QTextCharFormat& format) {
    return (format.fontWeight() >= QFont::DemiBold ? KVFontSpec::kBold : 0) |
           (format.fontItalic() ? KVFontSpec::kItalic : 0) |
           (format.fontUnderline() ? KVFontSpec::kUnderline : 0);
}

// The summary into the text box: its lines apart with line feeds where the summary has carriage
// returns (a CR LF pair one break), each character with the bold, italic and underline its runs give.
void FillSummaryEditor(QTextEdit& editor, const KVAttributedString& summary) {
    // The loop walks UTF-16 units and looks up each unit's style at the same index.
    const QString source = QString::fromStdString(summary.GetText());
    const std::vector<int> styles = KVScenePane::SummaryStyles(summary);
    QTextCursor cursor(editor.document());
    for (qsizetype unit = 0; unit < source.size(); ++unit) {
        const QChar c = source[unit];
        // The LF of a pair makes the break and its CR is passed over, but the index still
        // advances, so the styles stay in step: in "A\r\nB" the break takes styles[2] and B takes
        // styles[3].
        if (c == u'\r' && unit + 1 < source.size() && source[unit + 1] == u'\n') continue;
        // Units beyond the end of the style list are plain.
        const int style =
            static_cast<std::size_t>(unit) < styles.size() ? styles[static_cast<std::size_t>(unit)] : 0;
        cursor.insertText(QString(c == u'\r' || c == u'\n' ? QChar(u'\n') : c), FormatOfStyle(style));
    }
    editor.setCurrentCharFormat(FormatOfStyle(styles.empty() ? 0 : styles.front()));
    editor.moveCursor(QTextCursor::Start);
}

// The text box's text as a summary: carriage returns between its lines, and one run of each stretch
// of characters that share bold, italic and underline, naming just those three.
KVAttributedString SummaryFromEditor(const QTextEdit& editor) {
    // The text grows in UTF-8 bytes while offset and the run ranges count UTF-16 units: "é" adds
    // two bytes to the text but moves offset by one.
    std::string text;
    std::vector<KVAttributedString::Run> runs;
    int offset = 0;
    const auto add = [&](const QString& piece, int style) {
        if (piece.isEmpty()) return;
        text += piece.toStdString();
        const int end = offset + static_cast<int>(piece.size());
        KVFontDesc font;
        font.SetStyle(style);
        font.SetValidStyles(kSummaryStyles);
        // A piece that touches the last run and has its style lengthens that run. Bold "ab", a
        // return and bold "cd" make one run from 0 to 5, not three.
        if (!runs.empty() && runs.back().range.end == offset &&
            (runs.back().font.GetStyle() & kSummaryStyles) == style)
            runs.back().range.end = end;
        else
            runs.emplace_back(KVGenericRange<int>{offset, end}, font);
        offset = end;
    };
    // The return goes before each block but the first, so no return is added at the end, and an
    // empty block still counts: the lines "A", "" and "B" give "A\r\rB". The return borrows the
    // style of the run before it so that it does not split a run.
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        if (block != editor.document()->begin())
            add(QStringLiteral("\r"), runs.empty() ? 0 : runs.back().font.GetStyle());
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            add(fragment.fragment().text(), StyleOfFormat(fragment.fragment().charFormat()));
    }
    return KVAttributedString(text, runs);
}

// Ctrl+B, Ctrl+I and Ctrl+U in a summary switch bold, italic and underline of the selection (or of
// what is typed next), as the character under the selection's start has them.
bool ToggleSummaryStyle(QTextEdit& editor, const QKeyEvent& key) {
    // Only Ctrl by itself counts, so Ctrl+Shift+B is refused. A false return lets the key go on to
    // the text box as usual.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
    QTextCursor cursor = editor.textCursor();
    const int style = StyleOfFormat(cursor.charFormat());
    // Holds just the property being switched, so merging it leaves the other two alone: Ctrl+B on
    // italic text gives bold italic.
    QTextCharFormat change;
    switch (key.key()) {
        case Qt::Key_B:
            change.setFontWeight(style & KVFontSpec::kBold ? QFont::Normal : QFont::Bold);
            break;
        case Qt::Key_I:
            change.setFontItalic(!(style & KVFontSpec::kItalic));
            break;
        case Qt::Key_U:
            change.setFontUnderline(!(style & KVFontSpec::kUnderline));
            break;
        default:
            return false;
    }
    cursor.mergeCharFormat(change);
    editor.mergeCurrentCharFormat(change);
    return true;
}

// The field's font as the item draws it, at the pane's size in pixels (one per point on screen).
QFont FieldFont(const KVFontSpec& spec) {
    QFont font(QString::fromStdString(spec.GetName()));
    // The size is cut to whole pixels and kept at 1 or more, since Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(spec.GetSize())));
    font.setBold(spec.GetStyle() & KVFontSpec::kBold);
    font.setItalic(spec.GetStyle() & KVFontSpec::kItalic);
    font.setUnderline(spec.GetStyle() & KVFontSpec::kUnderline);
    return font;
}

}  // namespace

// Summary and title exclude each other: cards have a heading and perhaps a summary, outline rows a
// heading and perhaps a title. FieldRect and BeginEdit both refuse a field this turns down.
bool KMScenePaneWidget::ShowsField(Field field) const {
    switch (field) {
        case Field::kHeading:
            return true;
        case Field::kSummary:
            return mGrid && mPane.GetPaneType() == KVScenePane::kSummaryCards;
        case Field::kTitle:
            return !mGrid && mPane.IsTitleShown();
        default:
            return false;
    }
}

// Builds the same item that painting builds, at the same size, and asks it where the field lies,
// so the editor covers the drawn text. The result is in viewport coordinates; an empty one means
// there is nothing to edit there.
QRect KMScenePaneWidget::FieldRect(int index, Field field) {
    const QRect rect = GetItemRect(index);
    if (rect.isEmpty() || !ShowsField(field)) return {};
    KVGraphics graphics = mPane.CreateGraphics();
    std::unique_ptr<KVSceneItemImp> item =
        mPane.CreateItemForDrawing(graphics, index, {rect.width(), rect.height()}, false);
    if (!item) return {};
    KVGenericRect<int> area;
    if (field == Field::kHeading)
        area = item->GetSceneHeadingRect();
    else if (field == Field::kSummary)
        area = item->GetBodyRect();
    else
        area = item->GetTitleRect();
    if (area.width <= 0 || area.height <= 0) return {};
    // The item's areas start at its own corner. An area at y 10 in an item at content y 300, with
    // the view scrolled by 120, lands at 190.
    return QRect(area.x, area.y, area.width, area.height)
        .translated(rect.topLeft() - QPoint(0, verticalScrollBar()->value()));
}

KMScenePaneWidget::Field KMScenePaneWidget::FieldAt(int index, const QPoint& contentPoint) {
    // FieldRect answers in viewport coordinates, so the content point is brought there first. A
    // field that is not shown has an empty rectangle, which contains no point.
    const QPoint point = contentPoint - QPoint(0, verticalScrollBar()->value());
    for (const Field field : {Field::kHeading, Field::kSummary, Field::kTitle})
        if (FieldRect(index, field).contains(point)) return field;
    return Field::kNone;
}

QWidget* KMScenePaneWidget::GetEditor() const {
    if (mLineEditor) return mLineEditor.data();
    return mTextEditor.data();
}

// Opens one field at a time. On false no field is open, yet an earlier one has already been
// committed, and the selection may have moved if the field proved to have no area.
bool KMScenePaneWidget::BeginEdit(int index, Field field) {
    EndEdit();
    if (index < 0 || index >= GetItemCount() || mPane.IsSecured() || !ShowsField(field)) return false;
    // Scrolling has to come before FieldRect, whose result depends on the scroll bar's value.
    ScrollToScene(index);
    SelectOnly(index);
    QRect rect = FieldRect(index, field);
    if (rect.isEmpty()) return false;
    const KVScene scene = mPane.GetSceneAt(index);
    QWidget* editor = nullptr;
    if (field == Field::kSummary) {
        auto* text = new QTextEdit(viewport());
        // Pasted text arrives plain, without the fonts and colours of its source.
        text->setAcceptRichText(false);
        // Filled before textChanged is connected below; otherwise merely opening the field would
        // mark the document modified.
        FillSummaryEditor(*text, scene.GetSummary());
        text->setTabChangesFocus(false);
        mTextEditor = text;
        editor = text;
    } else {
        auto* line = new QLineEdit(viewport());
        line->setFrame(false);
        line->setText(
            QString::fromStdString(field == Field::kHeading ? scene.GetHeading() : scene.GetTitle()));
        if (field == Field::kHeading) {
            // A heading is typed in capitals; the caret stays where it was.
            connect(line, &QLineEdit::textEdited, line, [line](const QString& typed) {
                // textEdited reports the user's edits only, so the setText below does not call
                // this again. It does send the caret to the end, which is why the caret is saved
                // and put back.
                const QString upper = typed.toUpper();
                if (upper == typed) return;
                const int caret = line->cursorPosition();
                line->setText(upper);
                line->setCursorPosition(caret);
            });
        }
        mLineEditor = line;
        editor = line;
    }
    // Typing marks the document modified at once, as typing in the script does; the scene itself
    // changes when the field ends.
    if (mTextEditor)
        connect(mTextEditor, &QTextEdit::textChanged, this, [this] { mPane.SetModified(); });
    else
        connect(mLineEditor, &QLineEdit::textEdited, this, [this] { mPane.SetModified(); });
    // The field is edited in the font the pane draws it in.
    using Form = KVScenePaneFonts::FieldForm;
    const KVFontSpec& base = mPane.GetFont();
    editor->setFont(FieldFont(field == Field::kSummary   ? KVScenePaneFonts::Summary(base, Form::kText)
                              : field == Field::kHeading ? KVScenePaneFonts::SceneHeading(base, Form::kText)
                                                         : KVScenePaneFonts::Title(base, Form::kText)));
    // A line editor lower than its size hint would clip its text, so the field may reach below the
    // drawn area: a 14 pixel area with a hint of 20 becomes 20 high.
    if (mLineEditor) rect.setHeight(std::max(rect.height(), mLineEditor->sizeHint().height()));
    mEditField = field;
    mEditIndex = index;
    editor->setGeometry(rect);
    editor->installEventFilter(this);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

// Takes the text out of the editor, forgets and hides the editor, then commits. The order matters:
// during the commit the widget already counts as not editing, and mEnding turns away any call that
// comes back in.
void KMScenePaneWidget::EndEdit() {
    if (mEnding || mEditField == Field::kNone) return;
    mEnding = true;
    const Field field = mEditField;
    const int index = mEditIndex;
    QWidget* editor = GetEditor();
    const QString edited = mLineEditor ? mLineEditor->text() : QString();
    const KVAttributedString summary = mTextEditor ? SummaryFromEditor(*mTextEditor) : KVAttributedString();
    mEditField = Field::kNone;
    mEditIndex = -1;
    mLineEditor.clear();
    mTextEditor.clear();
    if (editor) {
        // The filter goes first, because hiding a focused editor sends it a FocusOut that would
        // queue another end of editing.
        editor->removeEventFilter(this);
        // Read before hide(), which takes the focus away. The pane takes the focus back only if
        // the editor had it, so a click into another widget keeps its focus there.
        const bool hadFocus = editor->hasFocus();
        editor->hide();
        // Deleted later because this can run inside the editor's own key event, as with Return in
        // eventFilter.
        editor->deleteLater();
        if (hadFocus) setFocus(Qt::OtherFocusReason);
    }
    if (field == Field::kHeading)
        mPane.CommitSceneHeading(index, edited.toStdString(), !mGrid);
    else if (field == Field::kTitle)
        mPane.CommitSceneTitle(index, edited.toStdString());
    else if (field == Field::kSummary)
        mPane.CommitSceneSummary(index, summary);
    mEnding = false;
    viewport()->update();
}

// With summary cards, Tab goes from heading 2 to summary 2 to heading 3, and Shift+Tab takes the
// same way back. On cards without summaries it goes from heading to heading.
void KMScenePaneWidget::EditNextField(bool forward) {
    const Field field = mEditField;
    const int current = mEditIndex;
    if (field == Field::kNone || current < 0) return;
    const bool summaries = mGrid && mPane.GetPaneType() == KVScenePane::kSummaryCards;
    int target = -1;
    Field next = Field::kNone;
    if (mGrid) {
        if (forward) {
            if (field == Field::kHeading && summaries)
                target = current, next = Field::kSummary;
            else if (current + 1 < GetItemCount())
                target = current + 1, next = Field::kHeading;
        } else {
            if (field == Field::kSummary)
                target = current, next = Field::kHeading;
            else if (current > 0)
                target = current - 1, next = summaries ? Field::kSummary : Field::kHeading;
        }
    } else {
        // With titles shown, the outline goes from heading 4 to title 4 to heading 5, and back in
        // reverse.
        const bool titles = ShowsField(Field::kTitle);
        if (forward) {
            if (field == Field::kTitle && current + 1 < GetItemCount())
                target = current + 1, next = Field::kHeading;
            else if (field == Field::kHeading && titles)
                target = current, next = Field::kTitle;
        } else {
            if (field == Field::kTitle)
                target = current, next = Field::kHeading;
            else if (current > 0)
                target = current - 1, next = titles ? Field::kTitle : Field::kHeading;
        }
    }
    // With no field to go to, as at the first heading going back, the current one stays open and
    // uncommitted.
    if (target < 0) return;
    // BeginEdit commits the current field before it opens the next.
    BeginEdit(target, next);
}

bool KMScenePaneWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != GetEditor()) return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride && mTextEditor) {
        // The style keys are the summary's while it is edited, before the window's Format menu.
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
            (key->key() == Qt::Key_B || key->key() == Qt::Key_I || key->key() == Qt::Key_U)) {
            // Accepting the override makes Qt send the key as an ordinary KeyPress, which
            // ToggleSummaryStyle then handles below.
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
            EditNextField(true);
            return true;
        }
        // Qt usually reports Shift+Tab as Key_Backtab; a Tab that carries Shift is taken the same
        // way.
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
            EditNextField(false);
            return true;
        }
        if (mTextEditor && ToggleSummaryStyle(*mTextEditor, *key)) return true;
        // Return ends a heading or title only; in a summary it reaches the text box and starts a
        // new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mLineEditor) {
            EndEdit();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Giving up the focus (a click elsewhere, another window) commits the field.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Runs from the event loop, once the focus has settled, and looks up the editor
                // afresh: after Tab the newly opened field has the focus, so it is not ended.
                if (GetEditor() && !GetEditor()->hasFocus()) EndEdit();
            },
            Qt::QueuedConnection);
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
