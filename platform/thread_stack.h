// Stack size for the program's own threads (protocol, port watcher, command
// workers): 64 KiB is what they need, but the sanitizers' own bookkeeping
// needs far more, so sanitized builds give every such thread 1 MiB.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LP_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LP_SANITIZED_BUILD 1
#endif
#endif

#ifdef LP_SANITIZED_BUILD
inline constexpr size_t kThreadStackSize = 1024 * 1024;
#else
inline constexpr size_t kThreadStackSize = 64 * 1024;
#endif
