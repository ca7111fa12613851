#pragma once
// Marks a printf-style function so that the compiler checks its calls: formatIndex is the
// format's argument number, firstArgument the first value's (counting this for members).
#if defined(__GNUC__)
#define QUELLAX_PRINTF(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define QUELLAX_PRINTF(formatIndex, firstArgument)
#endif
