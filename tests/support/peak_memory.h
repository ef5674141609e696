#pragma once
// The peak resident memory of the test process, and whether it means anything: under
// AddressSanitizer freed memory waits in quarantine and shadow memory is mapped beside the heap,
// so the peak then says nothing of what the code itself holds.

#include <sys/resource.h>

#include <cstddef>

namespace kestrin::test {

// The peak resident memory of this process, in bytes.
inline std::size_t peakMemory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPeakMemoryMeansAnything = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPeakMemoryMeansAnything = false;
#else
inline constexpr bool kPeakMemoryMeansAnything = true;
#endif
#else
inline constexpr bool kPeakMemoryMeansAnything = true;
#endif

}  // namespace kestrin::test
