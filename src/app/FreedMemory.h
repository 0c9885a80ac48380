#pragma once

// Hands the blocks the start used and freed (the font lists, the settings file's text, the
// picture's decoding) back to the system; the allocator would otherwise keep them for as long as
// the program sits in the tray.
void returnFreedMemory();
