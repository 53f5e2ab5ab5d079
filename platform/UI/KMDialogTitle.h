#pragma once
// KMDialogTitle: the window title of the program's dialogs, questions and alerts.

#include <QString>

class QWidget;

namespace KMDialogTitle {

// The application's name, the title of an alert or question that has no name of its own.
QString ApplicationName();

// Gives the dialog `title`, or the application's name when `title` is empty.
void Give(QWidget& dialog, const QString& title = QString());

// From now on every dialog the application shows without a title gets the application's name
// (the window manager would show nothing, or the program file's name). Needs the Qt
// application; installing again changes nothing.
void InstallFallback();

}  // namespace KMDialogTitle
