#include "app/FreedMemory.h"

// The process heap serves every thread already.
void limitHeaps() {}

// The Windows heap gives whole free regions back by itself.
void returnFreedMemory() {}
