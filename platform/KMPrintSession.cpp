/*
 * Takes its session from the print info once, at construction.
 */
#include "platform/KMPrintSession.h"

#include <QPrinter>

#include "platform/KMPrintInfo.h"

KMPrintSession::KMPrintSession(KMPrintInfo& info) : mSession(info.GetSession()) {}

KMPrintSession::~KMPrintSession() = default;
