#include "app/FreedMemory.h"

#include <cstdlib> // says which C library this is

#ifdef __GLIBC__
#include <malloc.h>
#endif

void limitHeaps()
{
#ifdef __GLIBC__
    ::mallopt(M_ARENA_MAX, 2); // the main thread's and the others'
#endif
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}
