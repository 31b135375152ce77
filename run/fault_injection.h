// Allocations that fail on demand, for the fault tests.
#pragma once

#ifdef VEK_FAULT_INJECTION
// Test builds only: every allocation of the program, through xalloc or the global operator
// new, is counted, and the one numbered by VEK_FAIL_ALLOCATION fails ("N"), or that one and
// every later one ("N+", memory that stays exhausted). The product build has none of this
// and reads no environment variable.

// Counts one allocation; true when it is the one to fail.
bool allocation_fails();
#endif
