#include "app/platform/Windows/KMTextDocumentWindow.h"

KMTextDocumentWindow::KMTextDocumentWindow(QWidget* parent) : KMKorvelDocumentWindow(parent) {}

KMTextDocumentWindow::~KMTextDocumentWindow() = default;
