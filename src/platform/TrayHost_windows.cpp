#include "platform/TrayHost.h"

TrayHost::Kind TrayHost::kind()
{
    return Kind::Windows;
}

// The taskbar's notification area; Qt adds the icon again if the shell restarts.
bool TrayHost::isThere()
{
    return true;
}
