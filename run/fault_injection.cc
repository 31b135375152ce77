// Allocations that fail on demand, for the fault tests; the global operator new of a test build.
#include "run/fault_injection.h"

#ifdef VEK_FAULT_INJECTION
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "run/memory_reserve.h"

namespace {
// Replaces the global operator new and delete so that a chosen allocation fails. Each form of new
// asks allocation_fails() first, and xalloc shares that counter, so a number means a place in the
// order of all these allocations. The throwing forms give back the memory reserve themselves
// through throw_out_of_memory().
struct FailurePlan {
  std::uint64_t failing = 0;  // 0: none fails
  bool onward = false;
};

FailurePlan read_failure_plan() {
  FailurePlan plan;
  const char* text = std::getenv("VEK_FAIL_ALLOCATION");
  if (text == nullptr) return plan;
  // "12+" gives failing 12 and leaves text at the "+", so onward becomes true; any other ending
  // leaves it false.
  for (; *text >= '0' && *text <= '9'; ++text) plan.failing = plan.failing * 10 + static_cast<unsigned>(*text - '0');
  plan.onward = std::strcmp(text, "+") == 0;
  return plan;
}

void* checked_malloc(std::size_t size) {
  if (allocation_fails()) throw_out_of_memory();
  // malloc(0) may return null, which would pass for exhausted memory, so an empty request takes
  // one byte.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw_out_of_memory();
  return block;
}

void* unchecked_malloc(std::size_t size) noexcept {
  // The callers are noexcept: a throw here would end the process, so failure is a null result.
  if (allocation_fails()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

bool allocation_fails() {
  // Read once, at the first counted allocation. Reading the plan must not use operator new, which
  // would re-enter this function while the static is still being initialised.
  static const FailurePlan plan = read_failure_plan();
  static std::uint64_t count = 0;
  ++count;
  if (plan.failing == 0) return false;
  return plan.onward ? count >= plan.failing : count == plan.failing;
}

void* operator new(std::size_t size) { return checked_malloc(size); }
void* operator new[](std::size_t size) { return checked_malloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return unchecked_malloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return unchecked_malloc(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
#endif
