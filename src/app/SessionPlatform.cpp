#include "SessionPlatform.h"

#include <QProcessEnvironment>

namespace SessionPlatform {

bool prefersX11(const QProcessEnvironment& environment)
{
    // Qt 6 takes its Wayland platform exactly when the session type says Wayland.
    return environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty() &&
           environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland") &&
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
