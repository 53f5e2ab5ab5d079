/*
 * Runs the platform's installers one after another in a fixed order, file system first and
 * graphics last.
 */
#include "platform/KMPlatform.h"

namespace KMPlatform {

void Install() {
    InstallFileSystem();
    InstallStreams();
    InstallPreferences();
    InstallStrings();
    InstallTimers();
    InstallNotifications();
    InstallMainQueue();
    InstallColors();
    InstallDialogs();
    InstallGraphics();
}

}  // namespace KMPlatform
