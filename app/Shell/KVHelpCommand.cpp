/*
 * Passes one fixed id to KVHelpLinks and answers true whatever came of it.
 */
#include "app/Shell/KVHelpCommand.h"

#include "app/Shell/KVHelpLinks.h"

bool KVHelpCommand::Execute() {
    KVHelpLinks::OpenLink(KVHelpLinks::kUserGuide);
    return true;
}
