#pragma once
// KMMenuMnemonics: the Alt+letter keys of a menu bar's menus and of their items.

#include <QString>

class QAction;
class QMenu;
class QMenuBar;

// Each title of one menu level (the bar's menus, or the items and submenus of one menu) gets a
// letter no other title of that level has: the first letter of one of its words when one is
// free, else any free letter or digit of it; a title that already marks one ("&File") keeps it.
// The letter is kept in the action's property kLetterProperty, so that a title the validation
// rewrites ("Show ScriptNotes" for "Hide ScriptNotes") marks it again. A literal "&" in a title
// is written "&&". Main thread only.
namespace KMMenuMnemonics {

inline constexpr const char* kLetterProperty = "korvelMnemonic";

// The bar's menus, then every menu below them, recursively.
void Assign(QMenuBar& bar);
// The items and submenus of the menu, then every submenu below it.
void Assign(QMenu& menu);
// The title with "&" before the first occurrence of the letter (case ignored), and every
// literal "&" doubled; without the letter in it (or with a null letter), the title escaped only.
QString Mark(const QString& plainTitle, QChar letter);
// The title without its markers: "&&" gives "&", a lone "&" goes.
QString Plain(const QString& title);
// The marked letter of a title (upper case); null when none.
QChar MarkedLetter(const QString& title);
// Gives the action the plain title, marked with the action's kept letter.
void SetTitle(QAction& action, const QString& plainTitle);

}  // namespace KMMenuMnemonics
