/*
 * Chooses Alt+letter keys level by level and translates between plain titles and Qt's "&"
 * notation. Assign stores each letter on its action, and SetTitle later reads it from there to
 * mark a new title. Letters are compared in upper case throughout.
 */
#include "platform/UI/KMMenuMnemonics.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QVariant>

namespace {

bool CanMark(QChar c) {
    return c.isLetterOrNumber();
}

// The free letter the title marks: a word's first letter first, then any other.
QChar ChooseLetter(const QString& title, const QSet<QChar>& taken) {
    // For "Save As" with S taken, the first pass gives A, the start of the second word; with A
    // taken as well, the second pass gives V.
    bool wordStart = true;
    for (const QChar c : title) {
        if (wordStart && CanMark(c) && !taken.contains(c.toUpper())) return c.toUpper();
        wordStart = !c.isLetterOrNumber();
    }
    for (const QChar c : title)
        if (CanMark(c) && !taken.contains(c.toUpper())) return c.toUpper();
    return {};
}

void AssignLevel(const QList<QAction*>& actions) {
    // Titles that already mark a letter claim it in a first pass, whatever their place in the
    // menu. "Format" ahead of "&File" therefore gets O, not F.
    QSet<QChar> taken;
    QList<QAction*> unmarked;
    for (QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        const QChar marked = KMMenuMnemonics::MarkedLetter(action->text());
        if (marked.isNull()) {
            unmarked.append(action);
        } else {
            taken.insert(marked);
            action->setProperty(KMMenuMnemonics::kLetterProperty, QString(marked));
        }
    }
    for (QAction* action : unmarked) {
        const QString plain = action->text();
        const QChar letter = ChooseLetter(plain, taken);
        if (letter.isNull()) {
            action->setText(KMMenuMnemonics::Mark(plain, QChar()));
            continue;
        }
        taken.insert(letter);
        action->setProperty(KMMenuMnemonics::kLetterProperty, QString(letter));
        action->setText(KMMenuMnemonics::Mark(plain, letter));
    }
}

}  // namespace

void KMMenuMnemonics::Assign(QMenuBar& bar) {
    AssignLevel(bar.actions());
    // Each menu starts with an empty set of taken letters, so a letter may recur on another level.
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu()) Assign(*menu);
}

void KMMenuMnemonics::Assign(QMenu& menu) {
    AssignLevel(menu.actions());
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu()) Assign(*submenu);
}

// Mark("Save & Close", 'C') gives "Save && &Close". A null letter counts as already placed, so
// only the escaping happens.
QString KMMenuMnemonics::Mark(const QString& plainTitle, QChar letter) {
    QString marked;
    marked.reserve(plainTitle.size() + 2);
    bool done = letter.isNull();
    for (const QChar c : plainTitle) {
        if (c == u'&') {
            marked.append(u"&&");
            continue;
        }
        if (!done && c.toUpper() == letter.toUpper()) {
            marked.append(u'&');
            done = true;
        }
        marked.append(c);
    }
    return marked;
}

QString KMMenuMnemonics::Plain(const QString& title) {
    QString plain;
    plain.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        // "&&" stands for "&"; a lone "&" marks the character after it.
        if (title[i] == u'&') {
            if (i + 1 < title.size()) plain.append(title[++i]);
            continue;
        }
        plain.append(title[i]);
    }
    return plain;
}

QChar KMMenuMnemonics::MarkedLetter(const QString& title) {
    // Stops before the last character, since a final "&" has nothing to mark. Pairs are skipped
    // whole: in "&&&File" the third "&" marks F.
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != u'&') continue;
        if (title[i + 1] == u'&') {
            ++i;
            continue;
        }
        return title[i + 1].toUpper();
    }
    return {};
}

void KMMenuMnemonics::SetTitle(QAction& action, const QString& plainTitle) {
    // An action without the property gives an empty string here, and its title is then only
    // escaped.
    const QString letter = action.property(kLetterProperty).toString();
    // A new title that lacks the letter shows no mark, but the property stays, so a later title
    // containing it is marked again.
    const QString marked = Mark(plainTitle, letter.isEmpty() ? QChar() : letter.front());
    if (action.text() != marked) action.setText(marked);
}
