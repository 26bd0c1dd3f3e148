#pragma once

// LUMETTA_ADDRESS_SANITIZER is defined when this is built with AddressSanitizer: gcc says so by a
// macro, clang only through its feature test.
#if defined(__SANITIZE_ADDRESS__)
#define LUMETTA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMETTA_ADDRESS_SANITIZER 1
#endif
#endif
