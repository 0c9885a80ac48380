#pragma once

#include <QString>

// Message box styles as the program names them.
enum class MessageStyle {
    Ok = 0,                // OK only, no icon
    OkStop = 16,           // OK, stop icon
    YesNoExclamation = 52, // Yes/No, exclamation icon
    OkInformation = 64,    // OK, information icon
    YesNoInformation = 68, // Yes/No, information icon
};

enum class MessageAnswer { Ok, Yes, No };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal; an empty title shows the program's title.
    virtual MessageAnswer show(const QString& text, MessageStyle style,
                               const QString& title = {}) = 0;
};
