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

void chooseX11ForQt()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void forgetChoiceAfterStart()
{
    qunsetenv("QT_QPA_PLATFORM");
}

} // namespace SessionPlatform
