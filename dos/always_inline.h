// VEK_ALWAYS_INLINE: for the few functions of the per-record path that must be inlined
// into the analysis loop; VEK_ALWAYS_INLINE_LAMBDA the same for a lambda, written after
// its parameter list; VEK_NEVER_INLINE for a function that must stay one of its own.
#pragma once

// Such a function is large enough that compilers decline to inline it on their own, while
// a call per record costs a fifth of the run's instructions: those that take the hint are
// made to inline it.
#if defined(__GNUC__)
#define VEK_ALWAYS_INLINE [[gnu::always_inline]] inline
#define VEK_ALWAYS_INLINE_LAMBDA __attribute__((always_inline))
#define VEK_NEVER_INLINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define VEK_ALWAYS_INLINE inline
#define VEK_ALWAYS_INLINE_LAMBDA
#define VEK_NEVER_INLINE __declspec(noinline)
#else
#define VEK_ALWAYS_INLINE inline
#define VEK_ALWAYS_INLINE_LAMBDA
#define VEK_NEVER_INLINE
#endif
