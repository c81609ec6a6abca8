// test_alloc.cpp: the label allocator that tests link in place of malloc.
#include "test_alloc.h"
#include "rules/labels.h"
#include <random>
#include <stdlib.h>

static int fail_all;
static double fail_chance;
static std::mt19937 generator;
static int live;
static int attempts;

void test_alloc_fail_all(int fail) {
   fail_all = fail;
}

// Seeding on each call lets a test repeat the same failures.
void test_alloc_fail_randomly(double chance, unsigned seed) {
   fail_chance = chance;
   generator.seed(seed);
}

int test_alloc_live() {
   return live;
}
int test_alloc_attempts() {
   return attempts;
}

// The generator keeps its state here; a repeatable sequence needs a new test_alloc_fail_randomly.
void test_alloc_reset() {
   fail_all = 0;
   fail_chance = 0;
   live = 0;
   attempts = 0;
}

// Refused requests count as attempts, but not as live labels.
void *label_alloc(size_t size) {
   attempts++;
   if (fail_all)
      return NULL;
   // The draw lies in [0, 1), so a chance of 1 refuses every request.
   if (fail_chance > 0 && std::uniform_real_distribution<double>(0, 1)(generator) < fail_chance)
      return NULL;
   void *p = malloc(size);
   if (p)
      live++;
   return p;
}

void label_free(void *label) {
   if (label)
      live--;
   free(label);
}
