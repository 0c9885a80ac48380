#include "app/SessionPlatform.h"

#include <QProcessEnvironment>

namespace SessionPlatform {

bool prefersX11(const QProcessEnvironment& environment)
{
    // Qt 6 takes its Wayland platform when a Wayland display is named, whatever the session
    // type says, and in a session whose type is Wayland.
    const bool wayland =
        !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() ||
        environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    return wayland && environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() &&
           !environment.value(QStringLiteral("DISPLAY")).isEmpty();
}

QtCommandLine::QtCommandLine(int argc, char* argv[], bool x11)
{
    static char platformOption[] = "-platform";
    static char xcb[] = "xcb";
    m_values.assign(argv, argv + argc);
    if (x11 && !m_values.empty())
        m_values.insert(m_values.begin() + 1, {platformOption, xcb});
    m_count = int(m_values.size());
    m_values.push_back(nullptr);
}

} // namespace SessionPlatform
