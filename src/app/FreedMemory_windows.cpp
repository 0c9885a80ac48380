#include "app/FreedMemory.h"

// The process heap serves every thread already.
void shareOneHeap() {}

// The Windows heap gives whole free regions back by itself.
void returnFreedMemory() {}
