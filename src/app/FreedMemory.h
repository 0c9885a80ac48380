#pragma once

// The program's few threads allocate little, and one of them reads the whole font configuration
// once. With a heap each, the blocks one frees would never serve another, and each heap keeps
// pages of its own for as long as the program sits in the tray. Called before any thread starts.
void shareOneHeap();

// Hands the blocks the start used and freed (the font lists, the settings file's text, the
// picture's decoding) back to the system; the allocator would otherwise keep them for as long as
// the program sits in the tray.
void returnFreedMemory();
