/*
 * Runs the service installers one after another in a fixed order; an exception from one of them
 * ends the sequence, so the later ones do not run.
 */
#include "platform/App/KMPlatform.h"

namespace KMPlatform {

void Install() {
    InstallMemory();
    InstallFileSystem();
    InstallStreams();
    InstallFonts();
    InstallPreferences();
    InstallStrings();
    InstallTimers();
    InstallNotifications();
    InstallMainQueue();
    InstallColors();
    InstallDialogs();
    InstallAutoSaveServices();
    InstallCommands();
    InstallGraphics();
    InstallDesktop();
    InstallPrinting();
    InstallSpeech();
}

}  // namespace KMPlatform
