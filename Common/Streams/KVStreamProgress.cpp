#include "Common/Streams/KVStreamProgress.h"

KVStreamProgress::KVStreamProgress() = default;
KVStreamProgress::~KVStreamProgress() = default;

void KVStreamProgress::Start(const std::string&, int) {}
void KVStreamProgress::Update(int) {}
void KVStreamProgress::Stop() {}
