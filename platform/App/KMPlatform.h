#pragma once
// Installs the Linux implementations of the framework's platform services into their singleton
// slots. Called once at start-up, before any service is used (the application and the platform
// test suite do so). Each group of services has its own installer in platform/install/.

namespace KMPlatform {
void Install();

void InstallMemory();            // the allocator's limits: large buffers reused, not mapped anew
void InstallTimers();            // periodic-action factory, idle timer, key-held flag
void InstallNotifications();     // main-thread notifier, notification mirror
void InstallStreams();           // file-stream factory
void InstallFileSystem();        // file-system and directory factories
void InstallStrings();           // XML string manager, numeric string resources
void InstallPreferences();       // preferences factory and data store
void InstallMainQueue();         // main-queue dispatch
void InstallFonts();             // the application's own faces, installed font families
void InstallColors();            // system colours (selected-text colour)
void InstallDialogs();           // dialog factory (progress dialogs)
void InstallAutoSaveServices();  // automatic-save question and folder dialogs, modal/mouse queries
void InstallCommands();          // context menus, undo failure reports
void InstallGraphics();          // graphics factory (drawing, screens), built-in pictures, text drawing port
void InstallDesktop();           // clipboards, alerts and dialog types, link and file opener
void InstallPrinting();          // print factory (print areas, settings, contexts, PDF), text page printer
void InstallSpeech();            // speech engine (espeak-ng, loaded when first asked for its voices)
}  // namespace KMPlatform
