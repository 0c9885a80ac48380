#pragma once

// Which kind of notification area hosts the icon; asked when the first icon is made, the moment
// Qt makes the same choice.
namespace TrayHost {
enum class Kind {
    XEmbed,         // an X11 tray: reports a click before a double-click, shows no menu itself
    StatusNotifier, // a StatusNotifierItem host: draws the menu, reports no double-click
    Windows,        // the Windows notification area: opens the menu on the right button's release
};

Kind kind();

// Whether a notification area is there now, asked anew each time. Qt asks the session bus only
// once, when the first icon is made, and never uses a StatusNotifierItem host that comes later:
// at a login the program may start before the panel.
bool isThere();
} // namespace TrayHost
