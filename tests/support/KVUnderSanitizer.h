#pragma once
// KORVEL_UNDER_SANITIZER is defined in a build with an address, thread or memory sanitizer: each
// has an allocator and address space of its own (shadow memory, a quarantine of freed blocks), so
// tests of the process's memory or address space skip there.

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
#define KORVEL_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer) || __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define KORVEL_UNDER_SANITIZER 1
#endif
#endif
