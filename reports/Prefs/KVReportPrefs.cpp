/*
 * Moves preference records between typed field pointers and streams, and between objects and the
 * preferences store. A record carries no field names or tags, so position alone ties a value to
 * its field, and ReadFields and WriteFields must treat each type alike. Load and Store hand the
 * object to the store under its key, and both do nothing when there is no store.
 */
#include "reports/Prefs/KVReportPrefs.h"

#include <exception>
#include <type_traits>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "script/Elements/KVElementList.h"

void KVReportPrefs::ReadFields(KVIStream& stream, std::span<const Field> fields) {
    for (const Field& field : fields) {
        // Checked only between fields: a record ending after the second of four fields sets two
        // and leaves the other two at their defaults.
        if (stream.GetBytesLeft() == 0) return;
        std::visit(
            [&stream](auto target) {
                using T = std::remove_pointer_t<decltype(target)>;
                // The pointer's type picks the encoding at compile time. The last branch takes
                // whatever is not named before it, so a type added to Field needs its own branch
                // here and in WriteFields.
                if constexpr (std::is_same_v<T, bool>) {
                    // Any nonzero value counts as true; a stored 2 reads as true and is written
                    // back as 1.
                    std::int16_t value = 0;
                    stream >> value;
                    *target = value != 0;
                } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::string>) {
                    stream >> *target;
                } else if constexpr (std::is_same_v<T, KVReportElementPrefs>) {
                    stream.ReadObject(*target);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    KVStreamObjectVector<std::string> vector(*target);
                    stream.ReadObject(vector);
                } else {
                    // Decoded into a local list first, so the target keeps its old elements if
                    // reading throws.
                    std::vector<KVElement> elements;
                    KVStreamObjectVector<KVElement> vector(elements);
                    stream.ReadObject(vector);
                    *target = KVElementList(std::move(elements));
                }
            },
            field);
    }
}

void KVReportPrefs::WriteFields(KVOStream& stream, std::span<const Field> fields) {
    for (const Field& field : fields) {
        std::visit(
            [&stream](auto target) {
                using T = std::remove_pointer_t<decltype(target)>;
                if constexpr (std::is_same_v<T, bool>) {
                    stream << static_cast<std::int16_t>(*target ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::string>) {
                    stream << *target;
                } else if constexpr (std::is_same_v<T, KVReportElementPrefs>) {
                    stream.WriteObject(*target);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                    KVStreamObjectVector<std::string> vector(*target);
                    stream.WriteObject(vector);
                } else {
                    std::vector<KVElement> elements = target->GetElements();
                    KVStreamObjectVector<KVElement> vector(elements);
                    stream.WriteObject(vector);
                }
            },
            field);
    }
}

void KVReportPrefs::Load(KVStreamObject& object, const std::string& key) {
    if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) store->Load(object, key);
}

void KVReportPrefs::Store(KVStreamObject& object, const std::string& key) noexcept {
    // The function is noexcept, so an exception leaving it would end the program; a failed save is
    // logged and the stored options are simply not updated.
    try {
        if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) store->Save(object, key);
    } catch (const KVException& failure) {
        KVLogStream::Log("The report options \"" + key + "\" could not be stored: " + failure.GetMessage());
    } catch (const std::exception& failure) {
        KVLogStream::Log("The report options \"" + key + "\" could not be stored: " + failure.what());
    }
}
