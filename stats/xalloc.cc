// The zero-filling allocator.
#include "stats/xalloc.h"

#include "stats/memory_reserve.h"

#include <cstdlib>
#include <new>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

#ifdef VEK_FAULT_INJECTION
// Test builds only: every allocation of the program, through xalloc or the global operator
// new, is counted, and the one numbered by VEK_FAIL_ALLOCATION fails ("N"), or that one and
// every later one ("N+", memory that stays exhausted). The product build has none of this
// and reads no environment variable.
#include <cstdint>
#include <cstring>

namespace {
struct FailurePlan {
  std::uint64_t failing = 0;  // 0: none fails
  bool onward = false;
};

FailurePlan read_failure_plan() {
  FailurePlan plan;
  const char* text = std::getenv("VEK_FAIL_ALLOCATION");
  if (text == nullptr) return plan;
  for (; *text >= '0' && *text <= '9'; ++text) plan.failing = plan.failing * 10 + static_cast<unsigned>(*text - '0');
  plan.onward = std::strcmp(text, "+") == 0;
  return plan;
}

// True when the allocation about to be made is to fail.
bool allocation_fails() {
  static const FailurePlan plan = read_failure_plan();
  static std::uint64_t count = 0;
  ++count;
  if (plan.failing == 0) return false;
  return plan.onward ? count >= plan.failing : count == plan.failing;
}

void* checked_malloc(std::size_t size) {
  if (allocation_fails()) throw_out_of_memory();
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw_out_of_memory();
  return block;
}

void* unchecked_malloc(std::size_t size) noexcept {
  if (allocation_fails()) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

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

void* xalloc(std::size_t size) {
#ifdef VEK_FAULT_INJECTION
  if (allocation_fails()) throw_out_of_memory();
#endif
  void* block = std::calloc(1, size == 0 ? 1 : size);
  if (block == nullptr) throw_out_of_memory();
  return block;
}

void xfree(void* block) { std::free(block); }

void* xalloc_pages(std::size_t size) {
#ifdef VEK_FAULT_INJECTION
  if (allocation_fails()) throw_out_of_memory();
#endif
#if defined(_WIN32)
  void* block = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (block == nullptr) throw_out_of_memory();
  return block;
#elif defined(__unix__) || defined(__APPLE__)
  void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw_out_of_memory();
  return block;
#else
  // Elsewhere the C library's zeroed allocation, which for a block this large usually
  // comes from the system's pages as well.
  return xalloc(size);
#endif
}

void xfree_pages(void* block, std::size_t size) {
#if defined(_WIN32)
  static_cast<void>(size);
  VirtualFree(block, 0, MEM_RELEASE);
#elif defined(__unix__) || defined(__APPLE__)
  munmap(block, size);
#else
  static_cast<void>(size);
  xfree(block);
#endif
}
