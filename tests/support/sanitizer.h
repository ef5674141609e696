#pragma once
// Under AddressSanitizer freed memory waits in quarantine and shadow memory is mapped beside
// the heap: a process's peak resident memory then says nothing of what the code itself holds.

namespace kestrin::test {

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
