// Memory kept back so that running out of memory can always be reported.
#pragma once

// Sets a small block aside and makes every failed allocation of the global operator new
// give it back before std::bad_alloc is thrown: the exception, the unwinding to the run
// wrapper and the out-of-memory message then find the memory they need, however little
// there was. Without it, an exception that cannot be allocated ends the process from
// inside the C++ runtime. Returns false when not even the block can be had; the caller
// then reports exhausted memory without throwing. Call it once, before anything else.
bool hold_memory_reserve();

// Gives the reserve back (the first call; later ones do nothing) and throws
// std::bad_alloc: for allocations of the programs' own that failed.
[[noreturn]] void throw_out_of_memory();
