#pragma once

// The program's few threads allocate little, and each heap keeps pages of its own for as long as
// the program sits in the tray, so there are two: the main thread's and one more. The first
// thread, which reads the font configuration while the main thread builds the toolkit, gets the
// second; on one heap the two would take turns for every block. Called before any thread starts.
void limitHeaps();

// Hands the blocks the start used and freed (the font lists, the settings file's text, the
// picture's decoding) back to the system; the allocator would otherwise keep them for as long as
// the program sits in the tray.
void returnFreedMemory();
