#pragma once

class QProcessEnvironment;

// In a Wayland session the program runs through Xwayland when it is there: a Wayland client can
// neither centre its window nor bring a minimised one back, and without a notification area the
// taskbar is the only place the user can find the window again. A platform the user chose, in
// QT_QPA_PLATFORM or with -platform, is kept.
namespace SessionPlatform {

// True when Qt, left alone, would pick its Wayland platform although an X server is at hand.
bool prefersX11(const QProcessEnvironment& environment);

// Set for the QApplication alone: programs started later (the browser) keep the session's own
// choice.
void chooseX11ForQt();
void forgetChoiceAfterStart();

} // namespace SessionPlatform
