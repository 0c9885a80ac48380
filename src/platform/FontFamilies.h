#pragma once

// Whether the system has a font of that family, by the family's own name and not an alias.
bool isFontInstalled(const char* family);
