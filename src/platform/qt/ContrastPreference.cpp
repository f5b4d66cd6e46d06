/*
 * Keeps one process-wide flag for whether texts need more contrast, fed over D-Bus from two
 * settings of the desktop portal. The constructor subscribes to changes and then sends one
 * asynchronous read per setting. Replies and change signals both end in Take, which combines the
 * two answers and emits Changed only when the result flips. TextColor reads the flag at the moment
 * of the call, so texts already coloured must be styled again after Changed.
 */
#include "ContrastPreference.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

#include "Contrast.h"

namespace {

bool g_moreContrast = false;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kContrast = QStringLiteral("contrast");
const QString kGnomeAccessibility = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kHighContrast = QStringLiteral("high-contrast");

// Only a session bus that is there: asking for one that is not would have
// the D-Bus library start one.
bool SessionBusRunning()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(QDir(runtime).filePath("bus")).exists();
}

// The portal's Read wraps its value in one variant more than it declares.
QVariant Unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return value;
}

}  // namespace

ContrastPreference::ContrastPreference(QObject* parent) : QObject(parent)
{
    if (!SessionBusRunning()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Subscribed before the reads go out, so that a change made in between is not missed.
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(SettingChanged(QDBusMessage)));
    Ask(kAppearance, kContrast);
    Ask(kGnomeAccessibility, kHighContrast);
}

// The flag outlives the object, while a new object's two answers start as false; without the reset
// it would begin with the old one's result.
ContrastPreference::~ContrastPreference() { g_moreContrast = false; }

void ContrastPreference::Ask(const QString& group, const QString& key)
{
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << group << key;
    // The watcher is a child of this object and goes with it, so the handler cannot run on a
    // destroyed preference. An error reply leaves the setting's answer as it was.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError()) Take(group, key, reply.value().variant());
        call->deleteLater();
    });
}

void ContrastPreference::SettingChanged(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();  // namespace, key, value
    if (arguments.size() == 3) Take(arguments[0].toString(), arguments[1].toString(), arguments[2]);
}

void ContrastPreference::Take(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant v = Unwrapped(value);
    // contrast: 0 no preference, 1 higher contrast.
    if (group == kAppearance && key == kContrast) appearance_ = v.toUInt() == 1;
    else if (group == kGnomeAccessibility && key == kHighContrast) gnome_ = v.toBool();
    else return;
    const bool more = appearance_ || gnome_;
    // With both switches on, turning one off leaves more true, and no restyling is triggered.
    if (more == g_moreContrast) return;
    g_moreContrast = more;
    Q_EMIT Changed();
}

TColor ContrastPreference::TextColor(TColor color) { return g_moreContrast ? WithMoreContrast(color) : color; }
