/* high_memory.c: linked into a test build of the Windows game with
 * -Wl,--wrap=malloc,--wrap=calloc,--wrap=realloc,--wrap=free, so that the
 * game, the library and the C++ runtime get every block of memory from above
 * 4 GB, as 64-bit Windows hands it out: an address kept in 32 bits anywhere
 * then points elsewhere at once.
 *
 * Before the first block, every free range below 4 GB is reserved and a heap
 * of our own is made, which can then only lie above. Blocks the C runtime
 * allocated for itself (below) are freed by it. At exit high_memory.txt in
 * the current folder tells how many blocks were handed out and the lowest
 * address among them. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <malloc.h>

void *__real_realloc(void *block, size_t size);
void __real_free(void *block);
void *__wrap_malloc(size_t size);
void *__wrap_calloc(size_t count, size_t size);
void *__wrap_realloc(void *block, size_t size);
void __wrap_free(void *block);

#define FOUR_GB 0x100000000ULL

static HANDLE heap;
static volatile LONG64 blocks;
static volatile LONG64 lowest = -1;

static void reserve_below_4gb(void) {
   MEMORY_BASIC_INFORMATION info;
   ULONG_PTR at = 0x10000;
   while (at < FOUR_GB && VirtualQuery((void *)at, &info, sizeof info)) {
      ULONG_PTR end = (ULONG_PTR)info.BaseAddress + info.RegionSize;
      if (info.State == MEM_FREE) {
         ULONG_PTR base = ((ULONG_PTR)info.BaseAddress + 0xFFFF) & ~(ULONG_PTR)0xFFFF;
         ULONG_PTR top = end < FOUR_GB ? end : FOUR_GB;
         if (top > base)
            VirtualAlloc((void *)base, top - base, MEM_RESERVE, PAGE_NOACCESS);
      }
      at = end;
   }
}

static void write_record(void) {
   FILE *out = fopen("high_memory.txt", "w");
   if (!out)
      return;
   fprintf(out, "blocks %lld lowest %llx\n", (long long)blocks, (unsigned long long)lowest);
   fclose(out);
}

static BOOL CALLBACK make_heap(PINIT_ONCE once, PVOID parameter, PVOID *context) {
   (void)once, (void)parameter, (void)context;
   reserve_below_4gb();
   heap = HeapCreate(0, 0, 0);
   atexit(write_record);
   return heap != NULL;
}

static void *noted(void *block) {
   if (block) {
      InterlockedIncrement64(&blocks);
      LONG64 seen = lowest;
      while ((ULONG64)block < (ULONG64)seen &&
             InterlockedCompareExchange64(&lowest, (LONG64)block, seen) != seen)
         seen = lowest;
   }
   return block;
}

static HANDLE high_heap(void) {
   static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
   InitOnceExecuteOnce(&once, make_heap, NULL, NULL);
   return heap;
}

static int ours(void *block) {
   return (ULONG_PTR)block >= FOUR_GB;
}

void *__wrap_malloc(size_t size) {
   return noted(HeapAlloc(high_heap(), 0, size ? size : 1));
}

void *__wrap_calloc(size_t count, size_t size) {
   if (size && count > (size_t)-1 / size)
      return NULL;
   size_t bytes = count * size;
   return noted(HeapAlloc(high_heap(), HEAP_ZERO_MEMORY, bytes ? bytes : 1));
}

void __wrap_free(void *block) {
   if (!block)
      return;
   if (ours(block))
      HeapFree(high_heap(), 0, block);
   else
      __real_free(block);
}

void *__wrap_realloc(void *block, size_t size) {
   if (!block)
      return __wrap_malloc(size);
   if (!size) {
      __wrap_free(block);
      return NULL;
   }
   if (ours(block))
      return noted(HeapReAlloc(high_heap(), 0, block, size));
   /* A block of the C runtime's moves up. */
   void *moved = __wrap_malloc(size);
   if (moved) {
      size_t old = _msize(block);
      memcpy(moved, block, old < size ? old : size);
      __real_free(block);
   }
   return moved;
}
