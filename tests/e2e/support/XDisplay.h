#pragma once

#include "support/XServer.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
using XWindow = std::uint32_t;

// A grey picture of a window, one byte a pixel, row by row.
struct GreyPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Where in a picture the pixels of a colour (red, green, blue) lie: one box for each run of
// columns that hold some, left to right.
QList<QRect> placesOfColour(const QImage& picture,
                            const std::function<bool(int red, int green, int blue)>& matches);

// A private X server on a free display (or one given), looked at from the outside as a window
// manager or a tray would: only what the X server itself knows about the program's windows.
class XDisplay {
public:
    XDisplay();
    // An X server somebody else runs (Xwayland under a compositor); it is left running.
    explicit XDisplay(const QString& running);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool isReady() const { return m_connection != nullptr; }
    XWindow root() const { return m_root; }
    QString name() const { return m_name; }
    QSize screenSize() const;

    // Every window, at any depth, whose _NET_WM_PID is pid, in stacking order.
    QList<XWindow> windowsOf(qint64 pid) const;
    qint64 pidOf(XWindow window) const;
    QString title(XWindow window) const;
    bool isViewable(XWindow window) const;
    bool isOverrideRedirect(XWindow window) const; // popups and tooltips
    bool exists(XWindow window) const;
    bool hasProperty(XWindow window, const char* name) const;
    QList<QByteArray> atomsIn(XWindow window, const char* property) const;
    XWindow selectionOwner(const char* selection) const;
    std::optional<std::uint32_t> wmState(XWindow window) const; // 1 normal, 3 iconic
    QList<XWindow> ancestorsOf(XWindow window) const;           // parent first, root excluded
    QRect geometry(XWindow window) const;                       // in root coordinates
    // A client's outline with the frame its window manager says it drew (_NET_FRAME_EXTENTS).
    QRect frameGeometry(XWindow window) const;
    // What the window manager says on the root window: its clients bottom to top, the active one.
    QList<XWindow> clientStacking() const;
    XWindow activeWindow() const;
    // A property of 32-bit values of any type (_MOTIF_WM_HINTS); empty when it is not set.
    QList<std::uint32_t> values32(XWindow window, const char* name) const;
    // A CARDINAL property's first value (_NET_CURRENT_DESKTOP on the root, _NET_WM_DESKTOP).
    std::optional<std::uint32_t> cardinal(XWindow window, const char* name) const;

    // A plain top-level window of the test's own, for the program's window to be raised above.
    XWindow createWindow(const QString& title, QRect place);

    // What a close box does: WM_DELETE_WINDOW to the client.
    void requestClose(XWindow window) const;
    GreyPicture grab(XWindow window) const;
    QImage picture(XWindow window) const; // in colour; null when it cannot be read

    // Top-level windows mapped from now on, collected until taken.
    void watchTopLevelMaps();
    QList<XWindow> takeTopLevelMaps();

private:
    void connectTo(const QString& name);
    std::uint32_t atom(const char* name) const;
    QByteArray atomName(std::uint32_t atom) const;
    QByteArray property(XWindow window, const char* name, std::uint32_t type) const;
    void collectAllUnder(XWindow parent, QList<XWindow>& into) const;

    std::unique_ptr<XServer> m_server; // none for a server somebody else runs
    QString m_name;
    xcb_connection_t* m_connection = nullptr;
    XWindow m_root = 0;
};
