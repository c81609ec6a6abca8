/* fail_alloc.c: preloaded into the game by the allocation fault test, so that
 * one heap allocation fails as memory running out would make it fail.
 *
 * TOLVANE_FAIL_ALLOC=N: the Nth call of malloc, calloc or realloc, counted
 * over all threads from the start of the process, returns NULL with errno
 * ENOMEM; every other call is glibc's own. N = 0 fails none. At the end of
 * the process one line on standard error says how many calls there were:
 * "fail_alloc: K allocations". Not for a sanitized game, whose allocator is
 * its runtime's. */
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

extern void *__libc_malloc(size_t size);
extern void *__libc_calloc(size_t count, size_t size);
extern void *__libc_realloc(void *block, size_t size);

static unsigned long calls, fail_at;
static int read_setting;

/* Whether this call is the one that fails. getenv takes no memory. */
static int fails_now(void) {
   if (!__atomic_load_n(&read_setting, __ATOMIC_ACQUIRE)) {
      const char *n = getenv("TOLVANE_FAIL_ALLOC");
      __atomic_store_n(&fail_at, n ? strtoul(n, NULL, 10) : 0, __ATOMIC_RELAXED);
      __atomic_store_n(&read_setting, 1, __ATOMIC_RELEASE);
   }
   unsigned long call = __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
   if (call != __atomic_load_n(&fail_at, __ATOMIC_RELAXED))
      return 0;
   errno = ENOMEM;
   return 1;
}

void *malloc(size_t size) {
   return fails_now() ? NULL : __libc_malloc(size);
}

void *calloc(size_t count, size_t size) {
   return fails_now() ? NULL : __libc_calloc(count, size);
}

void *realloc(void *block, size_t size) {
   return fails_now() ? NULL : __libc_realloc(block, size);
}

__attribute__((destructor)) static void say_count(void) {
   char line[64];
   /* Annex K's snprintf_s, which the analyzer asks for, is not in glibc. */
   /* NOLINTNEXTLINE(clang-analyzer-security.insecureAPI.DeprecatedOrUnsafeBufferHandling) */
   int n = snprintf(line, sizeof line, "fail_alloc: %lu allocations\n",
                    __atomic_load_n(&calls, __ATOMIC_RELAXED));
   if (n > 0 && write(2, line, (size_t)n) < 0)
      return;
}
