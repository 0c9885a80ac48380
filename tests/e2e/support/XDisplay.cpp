/*
 * Talks to an X server through xcb, either one started and owned for the test or one already
 * running, and answers questions from the server's own state: the window tree, attributes,
 * properties and pixels. Each query sends a request and blocks on its reply, and own frees every
 * reply. A failed request gives an empty, false or none result rather than an error. The root is
 * found once at connect time and is used for searches, coordinates and root properties.
 * createWindow and requestClose write and flush at once. takeTopLevelMaps reports only after
 * watchTopLevelMaps has selected the events.
 */
#include "e2e/support/XDisplay.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// xcb hands replies over in malloc'd memory for the caller to free; this pointer frees them with
// std::free when it goes out of scope.
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> ReplyPtr<Reply> own(Reply* reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

// A window's pixels as the server holds them; none unless they are the 32-bit pixels of a 24-bit
// screen, the only kind read here.
struct WindowImage {
    int width = 0;
    int height = 0;
    // A null reply means no picture; it is what windowImage returns on any failure.
    ReplyPtr<xcb_get_image_reply_t> image{nullptr, &std::free};
    // Four bytes a pixel, blue, green, red and an unused one, as grab and picture read them.
    const std::uint8_t* bgrx() const { return xcb_get_image_data(image.get()); }
};

WindowImage windowImage(xcb_connection_t* connection, XWindow window)
{
    auto size =
        own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!size)
        return {};
    // The whole window, from its own origin, in Z-pixmap format with every plane.
    auto image =
        own(xcb_get_image_reply(connection,
                                xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              size->width, size->height, ~0u),
                                nullptr));
    // A reply shorter than four bytes a pixel is refused: a 100 by 50 window must bring at least
    // 20000 bytes, or bgrx() would be read past its end.
    if (!image || xcb_get_image_data_length(image.get()) < size->width * size->height * 4)
        return {};
    return {size->width, size->height, std::move(image)};
}
} // namespace

XDisplay::XDisplay()
    : m_server(std::make_unique<XServer>())
{
    connectTo(m_server->name());
}

XDisplay::XDisplay(const QString& running)
{
    connectTo(running);
}

void XDisplay::connectTo(const QString& name)
{
    if (name.isEmpty())
        return; // xcb would take $DISPLAY: the desktop the tests were started from
    m_name = name;
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // disconnected.
    xcb_connection_t* connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    // This is the first screen's root, which every search, coordinate translation and root
    // property here is taken against.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XDisplay::~XDisplay()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

QSize XDisplay::screenSize() const
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return {screen->width_in_pixels, screen->height_in_pixels};
}

std::uint32_t XDisplay::atom(const char* name) const
{
    auto reply = own(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name),
        nullptr));
    // With only_if_exists 0 a missing atom is created, so NONE comes back only when the request
    // itself fails.
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

QByteArray XDisplay::atomName(std::uint32_t atom) const
{
    auto reply =
        own(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr));
    if (!reply)
        return {};
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

QByteArray XDisplay::property(XWindow window, const char* name, std::uint32_t type) const
{
    // At most 4096 four-byte units are read from the start, so a value longer than 16384 bytes is
    // cut off.
    auto reply = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(name), type, 0, 4096),
        nullptr));
    // An unset property comes back with type NONE; one of another type than asked comes back with
    // no value, so both read as empty.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

void XDisplay::collectAllUnder(XWindow parent, QList<XWindow>& into) const
{
    auto reply =
        own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
    if (!reply)
        return;
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    // Depth first: each child is followed at once by its own descendants, so a parent always comes
    // before the windows under it.
    for (int i = 0; i < xcb_query_tree_children_length(reply.get()); ++i) {
        into.append(children[i]);
        collectAllUnder(children[i], into);
    }
}

QList<XWindow> XDisplay::windowsOf(qint64 pid) const
{
    QList<XWindow> all;
    collectAllUnder(m_root, all);
    QList<XWindow> owned;
    for (XWindow window : all) {
        if (pidOf(window) == pid)
            owned.append(window);
    }
    return owned;
}

qint64 XDisplay::pidOf(XWindow window) const
{
    const QByteArray value = property(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
    // Only the first CARDINAL counts; a short or missing value gives -1, which no process has.
    if (value.size() < 4)
        return -1;
    std::uint32_t pid = 0;
    std::memcpy(&pid, value.constData(), 4);
    return pid;
}

QString XDisplay::title(XWindow window) const
{
    // Only the UTF-8 _NET_WM_NAME is read, so a window that sets only WM_NAME has an empty title
    // here.
    return QString::fromUtf8(property(window, "_NET_WM_NAME", atom("UTF8_STRING")));
}

bool XDisplay::isViewable(XWindow window) const
{
    auto reply = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Viewable means mapped with every ancestor mapped too, so a mapped window under an unmapped
    // parent is not viewable.
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool XDisplay::isOverrideRedirect(XWindow window) const
{
    auto reply = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    return reply && reply->override_redirect;
}

bool XDisplay::exists(XWindow window) const
{
    auto reply = own(xcb_get_window_attributes_reply(
        m_connection, xcb_get_window_attributes(m_connection, window), nullptr));
    // Any reply means the server still knows the window; the request fails for a destroyed one.
    return reply != nullptr;
}

bool XDisplay::hasProperty(XWindow window, const char* name) const
{
    // A length of 0 asks for no data: the reply's type alone tells whether the property is set.
    auto reply = own(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(name), XCB_ATOM_ANY, 0, 0),
        nullptr));
    return reply && reply->type != XCB_ATOM_NONE;
}

QList<QByteArray> XDisplay::atomsIn(XWindow window, const char* name) const
{
    const QByteArray value = property(window, name, XCB_ATOM_ATOM);
    QList<QByteArray> names;
    // Each four bytes is one atom, looked up by name in turn; a trailing part shorter than four
    // bytes is dropped.
    for (qsizetype at = 0; at + 4 <= value.size(); at += 4) {
        std::uint32_t each = 0;
        std::memcpy(&each, value.constData() + at, 4);
        names.append(atomName(each));
    }
    return names;
}

std::optional<std::uint32_t> XDisplay::wmState(XWindow window) const
{
    // The type asked for is the atom named WM_STATE itself; only the first 32-bit value is read.
    const QByteArray value = property(window, "WM_STATE", atom("WM_STATE"));
    if (value.size() < 4)
        return std::nullopt;
    std::uint32_t state = 0;
    std::memcpy(&state, value.constData(), 4);
    return state;
}

QList<XWindow> XDisplay::ancestorsOf(XWindow window) const
{
    QList<XWindow> ancestors;
    for (;;) {
        auto reply =
            own(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr));
        // The walk stops below the root, which is left out, or at a failed query, and returns what
        // it has found so far: a window inside a frame that sits on the root gives just the frame.
        if (!reply || reply->parent == m_root || reply->parent == XCB_WINDOW_NONE)
            return ancestors;
        window = reply->parent;
        ancestors.append(window);
    }
}

XWindow XDisplay::selectionOwner(const char* selection) const
{
    auto reply = own(xcb_get_selection_owner_reply(
        m_connection, xcb_get_selection_owner(m_connection, atom(selection)), nullptr));
    return reply ? reply->owner : XWindow(XCB_WINDOW_NONE);
}

QRect XDisplay::geometry(XWindow window) const
{
    auto size =
        own(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    // Translating the window's origin gives its place on screen even when it is nested in a frame;
    // the geometry reply alone gives it relative to the parent.
    auto place = own(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    if (!size || !place)
        return {};
    return {place->dst_x, place->dst_y, size->width, size->height};
}

QRect XDisplay::frameGeometry(XWindow window) const
{
    const QByteArray value = property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    std::uint32_t extents[4] = {}; // left, right, top, bottom
    // Without all four extents the frame counts as zero, and the result is the bare geometry.
    if (value.size() >= 16)
        std::memcpy(extents, value.constData(), 16);
    // Left and top move the corner out, while right and bottom grow the size: extents 2, 3, 20, 4
    // on a 100 by 50 window at 10, 30 give 105 by 74 at 8, 10.
    return geometry(window).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                     int(extents[3]));
}

QList<XWindow> XDisplay::clientStacking() const
{
    const QByteArray value = property(m_root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW);
    QList<XWindow> clients;
    // The list is in the order the window manager set; a property it has not set gives an empty
    // list.
    for (qsizetype at = 0; at + 4 <= value.size(); at += 4) {
        XWindow each = 0;
        std::memcpy(&each, value.constData() + at, 4);
        clients.append(each);
    }
    return clients;
}

XWindow XDisplay::activeWindow() const
{
    const QByteArray value = property(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    XWindow active = 0;
    if (value.size() >= 4)
        std::memcpy(&active, value.constData(), 4);
    return active;
}

QList<std::uint32_t> XDisplay::values32(XWindow window, const char* name) const
{
    // Any type is accepted, so a hint property of a window manager's own type is read too.
    const QByteArray value = property(window, name, XCB_GET_PROPERTY_TYPE_ANY);
    QList<std::uint32_t> values;
    for (qsizetype at = 0; at + 4 <= value.size(); at += 4) {
        std::uint32_t each = 0;
        std::memcpy(&each, value.constData() + at, 4);
        values.append(each);
    }
    return values;
}

std::optional<std::uint32_t> XDisplay::cardinal(XWindow window, const char* name) const
{
    const QByteArray value = property(window, name, XCB_ATOM_CARDINAL);
    // Fewer than four bytes gives none, and so does a property of another type, which comes back
    // with no value.
    if (value.size() < 4)
        return std::nullopt;
    std::uint32_t first = 0;
    std::memcpy(&first, value.constData(), 4);
    return first;
}

XWindow XDisplay::createWindow(const QString& title, QRect place)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    const XWindow window = xcb_generate_id(m_connection);
    const std::uint32_t background = screen->white_pixel;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, std::int16_t(place.x()),
                      std::int16_t(place.y()), std::uint16_t(place.width()),
                      std::uint16_t(place.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL, &background);
    const QByteArray name = title.toUtf8();
    // The title is set before mapping, so a window manager sees it from the start.
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_NAME"),
                        atom("UTF8_STRING"), 8, std::uint32_t(name.size()), name.constData());
    xcb_map_window(m_connection, window);
    // Flushing sends the requests now; nothing here waits for the map to take effect.
    xcb_flush(m_connection);
    return window;
}

void XDisplay::requestClose(XWindow window) const
{
    // A WM_PROTOCOLS client message naming WM_DELETE_WINDOW is sent straight to the window with an
    // empty event mask, so it reaches the client that made the window.
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(m_connection);
}

GreyPicture XDisplay::grab(XWindow window) const
{
    const WindowImage image = windowImage(m_connection, window);
    if (!image.image)
        return {};
    const int pixelCount = image.width * image.height;
    GreyPicture picture{image.width, image.height, {}};
    picture.pixels.resize(std::size_t(pixelCount));
    const std::uint8_t* bgrx = image.bgrx();
    // Luma from the blue, green and red bytes, weighted 114, 587 and 299 in thousandths: pure red
    // 255 gives 76, and white gives 255.
    for (int i = 0; i < pixelCount; ++i) {
        const std::uint8_t* pixel = bgrx + 4 * i;
        picture.pixels[std::size_t(i)] =
            std::uint8_t((pixel[2] * 299 + pixel[1] * 587 + pixel[0] * 114) / 1000);
    }
    return picture;
}

QImage XDisplay::picture(XWindow window) const
{
    const WindowImage image = windowImage(m_connection, window);
    if (!image.image)
        return {};
    // A depth-24 picture of the X server is what Qt calls RGB32, byte for byte.
    return QImage(image.bgrx(), image.width, image.height, QImage::Format_RGB32).copy();
}

QList<QRect> placesOfColour(const QImage& picture,
                            const std::function<bool(int, int, int)>& matches)
{
    QList<QRect> places;
    bool inPlace = false;
    // Columns are scanned left to right. Adjacent columns that hold a match merge into one box,
    // and a column without one ends it: matches in columns 3, 4 and 7 give two boxes.
    for (int x = 0; x < picture.width(); ++x) {
        QRect column;
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb pixel = picture.pixel(x, y);
            // The box grows over each matching pixel, so it bounds the run of columns rather than
            // tracing its shape.
            if (matches(qRed(pixel), qGreen(pixel), qBlue(pixel)))
                column |= QRect(x, y, 1, 1);
        }
        if (column.isEmpty())
            inPlace = false;
        else if (inPlace)
            places.last() |= column;
        else
            places.append(column), inPlace = true;
    }
    return places;
}

void XDisplay::watchTopLevelMaps()
{
    // Substructure notify on the root reports a MapNotify for each of its direct children, and
    // those children are what top-level means here.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // Maps from before this call are drained and dropped, so only later ones are taken.
    takeTopLevelMaps();
}

QList<XWindow> XDisplay::takeTopLevelMaps()
{
    // A round trip makes every event the server has sent so far arrive.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    QList<XWindow> mapped;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
        // The top bit marks an event sent by SendEvent; masking it off lets such events count too.
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == m_root)
                mapped.append(map->window);
        }
        // Every event is freed, matched or not, so events of other kinds are lost here.
        std::free(event);
    }
    return mapped;
}
