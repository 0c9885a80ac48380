#pragma once

#include <vector>

class QProcessEnvironment;

// In a Wayland session the program runs through Xwayland when it is there: a Wayland client can
// neither centre its window nor bring a minimised one back, and without a notification area the
// taskbar is the only place the user can find the window again. A platform the user chose, in
// QT_QPA_PLATFORM or with -platform, is kept.
namespace SessionPlatform {

// True when Qt, left alone, would pick its Wayland platform although an X server is at hand.
bool prefersX11(const QProcessEnvironment& environment);

// The command line the QApplication is given. Choosing X11 puts "-platform xcb" before the
// user's own arguments, where a -platform of the user's still wins; Qt takes the option out
// again. The environment stays as it is, for the programs started later (the browser).
class QtCommandLine {
public:
    QtCommandLine(int argc, char* argv[], bool x11);
    int& count() { return m_count; }
    char** values() { return m_values.data(); }

private:
    std::vector<char*> m_values; // ends in a null pointer, as main's does
    int m_count = 0; // Qt lowers it as it takes its own options out
};

} // namespace SessionPlatform
