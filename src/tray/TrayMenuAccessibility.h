#pragma once

class QMenu;

// Qt leaves every popup out of the application's accessible children, reachable only from the
// control that opened it; the menu of an icon drawn by Qt has no such control, so a screen
// reader walking the application would never find it. Exposed here, it is listed as one more
// child of the application while it is open.
namespace TrayMenuAccessibility {
// The menu to list from now on; nullptr lists none. Takes effect for an application whose
// accessible root nobody has asked for yet.
void expose(QMenu* menu);
} // namespace TrayMenuAccessibility
