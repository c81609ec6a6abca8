// test_alloc.h: the score labels' memory under a test's control.
#pragma once
#include <stddef.h>

// Every allocation fails from now on when fail is set.
void test_alloc_fail_all(int fail);
// Each allocation fails with this chance (0..1), drawn from a seeded generator.
void test_alloc_fail_randomly(double chance, unsigned seed);
// Labels allocated and not yet freed, and allocations attempted.
int test_alloc_live();
int test_alloc_attempts();
void test_alloc_reset();
