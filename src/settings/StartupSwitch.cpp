#include "settings/StartupSwitch.h"

#include <algorithm>

namespace StartupSwitch {

bool isIn(const QStringList& arguments)
{
    // The command line is searched as one text. The switch holds no blank, so it can only be
    // found inside a single argument, and each is searched on its own.
    return std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& argument) {
        return argument.contains(Text, Qt::CaseSensitive);
    });
}

} // namespace StartupSwitch
