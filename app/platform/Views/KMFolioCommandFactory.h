#pragma once
// KMFolioCommandFactory: the Linux text menu command factory, which finds a window's text view.

#include <memory>
#include <string>

#include "FolioText/Commands/KVFolioCommandFactory.h"

class KMFolioTextView;
class QWidget;

// Makes the commands of KVFolioCommandFactory; a Qt window stands for the text view in it that has
// the focus, else its first text view. Installed at start-up as the factory's instance maker.
class KMFolioCommandFactory : public KVFolioCommandFactory {
public:
    // Makes this factory the one KVFolioCommandFactory answers.
    static void Install();

    // The display and text of the window's text view; both null when it has none (or for null).
    static Window WindowOf(QWidget* window);
    // The command for the id over the window's text view.
    std::unique_ptr<KVCommandImp> CreateCommandForWindow(int commandID, QWidget* window,
                                                         const std::string& title);

private:
    static KMFolioTextView* FindTextView(QWidget* window);
};
