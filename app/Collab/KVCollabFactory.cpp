/*
 * Builds the one factory on first use and answers no for a null document.
 */
#include "app/Collab/KVCollabFactory.h"

KVCollabFactory& KVCollabFactory::GetInstance() {
    static KVCollabFactory factory;
    return factory;
}

bool KVCollabFactory::IsSessionDocument(const KVDocument* document) const {
    return document != nullptr && IsSessionActive();
}
