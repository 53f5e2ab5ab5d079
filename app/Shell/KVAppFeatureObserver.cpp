/*
 * Fills a set of query functions with lookups in the application's own classes and hands them to a
 * new feature observer. Each query about a sender receives an untyped pointer, casts it back and
 * answers with an empty or false value when the sender is of another kind. The queries capture
 * nothing and look everything up when called.
 */
#include "app/Shell/KVAppFeatureObserver.h"

#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "analytics/KVFeatureObserver.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "script/Document/KVRTDocument.h"
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

namespace {

// The table notifications' sender is the table as a subject.
const KVDynamicTable* Table(const void* sender) {
    // A void pointer carries no type, so the static cast must name the very base the sender was
    // posted as; only from there can the dynamic cast find the table or give null.
    return dynamic_cast<const KVDynamicTable*>(static_cast<const KVSubject*>(sender));
}

}  // namespace

std::unique_ptr<KVFeatureObserver> KVAppFeatureObserver::Make() {
    KVFeatureObserver::Queries queries;
    queries.tableIdentifier = [](const void* sender) {
        const KVDynamicTable* table = Table(sender);
        return table ? table->GetName() : std::string();
    };
    queries.primarySortKey = [](const void* sender) {
        const KVDynamicTable* table = Table(sender);
        return table ? table->GetSortColumn() : std::string();
    };
    queries.hasDelegate = [](const void* sender) {
        const KVDynamicTable* table = Table(sender);
        return table && table->GetDelegate();
    };
    queries.hasCharactersDelegate = [](const void* sender) {
        const KVDynamicTable* table = Table(sender);
        return table && dynamic_cast<const KVCharactersDynamicTableDelegate*>(table->GetDelegate().get());
    };
    queries.addedTagColumns = [](const void* sender) {
        const KVDynamicTable* table = Table(sender);
        const auto* tags =
            table ? dynamic_cast<const KVTagsDynamicTableDelegate*>(table->GetDelegate().get()) : nullptr;
        return tags ? tags->GetTagColumnIds() : std::vector<std::string>{};
    };
    queries.isRichTextDocument = [](const void* sender) {
        // Here the sender must have been posted as a KVDocument pointer, not as a KVSubject one
        // like the tables.
        return dynamic_cast<const KVRTDocument*>(static_cast<const KVDocument*>(sender)) != nullptr;
    };
    queries.builtInTemplatesFolder = []() -> std::string {
        // Assertions pass through to the caller; their clause comes first because handlers are
        // tried in order and a broader one would win.
        try {
            return KVDirectoryFactory::GetTemplatesDirectorySpec().GetPath();
        } catch (const KVAssert&) {
            throw;
        } catch (const std::exception&) {
            return {};  // no folder known: no template event
        }
    };
    return std::make_unique<KVFeatureObserver>(KVNotificationCenter::GetInstance(), std::move(queries));
}
