/*
 * Reads back, over the bus the watcher serves, what a registered item offers: whether its service
 * is still owned, and the labels of its menu. menuLabels makes two blocking calls in order. The
 * item's Menu property gives the menu's object path, then GetLayout on that path gives the whole
 * tree, which collectLabels walks depth first. If either call fails or times out, the result is an
 * empty list.
 */
#include "e2e/support/TrayWatcher.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {
// Each blocking call gives up after ten seconds, so an item that never answers cannot hold a test
// forever.
constexpr int CallMs = 10000;
const QString Item = QStringLiteral("org.kde.StatusNotifierItem");

// The labels of a menu layout, depth first: (id, {property: value}, [child layouts]).
void collectLabels(const QDBusArgument& layout, QStringList& labels)
{
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    if (properties.contains(QStringLiteral("label")))
        labels.append(properties.value(QStringLiteral("label")).toString());
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        // Each child is itself a layout wrapped in a variant, so the walk recurses: an unlabelled
        // root holding A and B, with C under B, gives A, B, C.
        collectLabels(child.variant().value<QDBusArgument>(), labels);
    }
    layout.endArray();
    layout.endStructure();
}
} // namespace

bool TrayWatcher::isItemOnBus(const QDBusConnection& bus) const
{
    // With no item registered yet, the answer is false without asking the bus.
    return !m_service.isEmpty() && bus.interface()->isServiceRegistered(m_service).value();
}

QStringList TrayWatcher::menuLabels(QDBusConnection& bus) const
{
    QDBusMessage getMenu = QDBusMessage::createMethodCall(
        m_service, m_path, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    getMenu << Item << QStringLiteral("Menu");
    const QDBusReply<QDBusVariant> menuPath = bus.call(getMenu, QDBus::Block, CallMs);
    if (!menuPath.isValid())
        return {};
    QDBusMessage getLayout = QDBusMessage::createMethodCall(
        m_service, menuPath.value().variant().value<QDBusObjectPath>().path(),
        QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    // Parent 0 is the root, depth -1 asks for every level, and only the label property is asked
    // for.
    getLayout << 0 << -1 << QStringList{QStringLiteral("label")};
    const QDBusMessage layout = bus.call(getLayout, QDBus::Block, CallMs);
    if (layout.type() != QDBusMessage::ReplyMessage)
        return {};
    QStringList labels;
    // The reply's arguments are the revision and then the layout, so the layout is the second one.
    collectLabels(layout.arguments().value(1).value<QDBusArgument>(), labels);
    return labels;
}
