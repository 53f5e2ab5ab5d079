/*
 * Takes the settings' session pointer once, at construction, and never replaces it.
 */
#include "platform/Print/KMPrintSession.h"

#include <QPrinter>

#include "platform/Print/KMPrintInfo.h"

KMPrintSession::KMPrintSession(KMPrintInfo& info) : mSession(info.GetSession()) {}

KMPrintSession::~KMPrintSession() = default;
