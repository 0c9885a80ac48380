#include "platform/TrayHost.h"

TrayHost::Kind TrayHost::kind()
{
    return Kind::Windows;
}
