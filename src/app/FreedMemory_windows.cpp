#include "app/FreedMemory.h"

// The Windows heap gives whole free regions back by itself.
void returnFreedMemory() {}
