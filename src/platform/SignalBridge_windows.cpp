#include "platform/SignalBridge.h"

// A Windows program without a console gets no termination signal: the end of the session reaches
// it as WM_QUERYENDSESSION and WM_ENDSESSION, which Qt turns into the save request and the quit
// that the program already answers. So nothing here ever asks for the end.
SignalBridge::SignalBridge(QObject* parent)
    : QObject(parent)
{}

SignalBridge::~SignalBridge() = default;
