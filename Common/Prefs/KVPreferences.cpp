#include "Common/Prefs/KVPreferences.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPreferencesFactory.h"

KVPreferences::KVPreferences() : mImp(KVPreferencesFactory::GetInstance().CreatePreference()) {}

std::optional<KVPreferences> KVPreferences::TryOpen() {
    if (!KVPreferencesFactory::TryGetInstance()) return std::nullopt;
    return KVPreferences();
}

bool KVPreferences::GetInstalledBool(const std::string& key, bool fallback) {
    bool value = fallback;
    if (const std::optional<KVPreferences> preferences = TryOpen()) preferences->GetBool(key, value);
    return value;
}

void KVPreferences::SetInstalledBool(const std::string& key, bool value) {
    if (std::optional<KVPreferences> preferences = TryOpen()) preferences->SetBool(key, value);
}

KVPreferences::KVPreferences(std::shared_ptr<KVPreferenceImp> store) : mImp(std::move(store)) {
    KV_ASSERT(mImp != nullptr);
}

void KVPreferences::GetDirectorySpec(const std::string& key, KVDirectorySpec& out) const {
    mImp->GetDirectorySpec(key, out);
}
void KVPreferences::GetFileSpec(const std::string& key, KVFileSpec& out) const {
    mImp->GetFileSpec(key, out);
}
void KVPreferences::GetBool(const std::string& key, bool& out) const {
    mImp->GetBool(key, out);
}
void KVPreferences::GetColor(const std::string& key, KVColor& out) const {
    mImp->GetColor(key, out);
}
void KVPreferences::GetRect(const std::string& key, KVGenericRect<int>& out) const {
    mImp->GetRect(key, out);
}
void KVPreferences::GetInt(const std::string& key, std::int32_t& out) const {
    mImp->GetInt(key, out);
}
void KVPreferences::GetString(const std::string& key, std::string& out) const {
    mImp->GetString(key, out);
}
void KVPreferences::GetDictionary(const std::string& key, KVPreferenceDictionary& out) const {
    mImp->GetDictionary(key, out);
}
void KVPreferences::GetUInt64(const std::string& key, std::uint64_t& out) const {
    mImp->GetUInt64(key, out);
}
void KVPreferences::GetWindowFrame(const std::string& key, KVGenericRect<int>& out) const {
    mImp->GetWindowFrame(key, out);
}
bool KVPreferences::HasValue(const std::string& key) const {
    return mImp->HasValue(key);
}
std::vector<std::string> KVPreferences::GetKeysWithPrefix(const std::string& prefix) const {
    return mImp->GetKeysWithPrefix(prefix);
}

void KVPreferences::SetDirectorySpec(const std::string& key, const KVDirectorySpec& value) {
    mImp->SetDirectorySpec(key, value);
}
void KVPreferences::SetFileSpec(const std::string& key, const KVFileSpec& value) {
    mImp->SetFileSpec(key, value);
}
void KVPreferences::SetBool(const std::string& key, bool value) {
    mImp->SetBool(key, value);
}
void KVPreferences::SetColor(const std::string& key, const KVColor& value) {
    mImp->SetColor(key, value);
}
void KVPreferences::SetRect(const std::string& key, const KVGenericRect<int>& value) {
    mImp->SetRect(key, value);
}
void KVPreferences::SetInt(const std::string& key, std::int32_t value) {
    mImp->SetInt(key, value);
}
void KVPreferences::SetString(const std::string& key, const std::string& value) {
    mImp->SetString(key, value);
}
void KVPreferences::SetString(const std::string& key, const char* value) {
    mImp->SetString(key, value ? std::string(value) : std::string());
}
void KVPreferences::SetDictionary(const std::string& key, const KVPreferenceDictionary& value) {
    mImp->SetDictionary(key, value);
}
void KVPreferences::SetUInt64(const std::string& key, std::uint64_t value) {
    mImp->SetUInt64(key, value);
}
void KVPreferences::SetWindowFrame(const std::string& key, const KVGenericRect<int>& frame) {
    mImp->SetWindowFrame(key, frame);
}
void KVPreferences::RemoveValue(const std::string& key) {
    mImp->RemoveValue(key);
}
