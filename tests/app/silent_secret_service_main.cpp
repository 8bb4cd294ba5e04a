// Takes the Secret Service's name on the D-Bus session and never answers a call, like
// a keyring waiting behind a password prompt that nobody sees.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QTextStream>

namespace {

class SilentObject : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }
    // Taken and never replied to.
    bool handleMessage(const QDBusMessage&, const QDBusConnection&) override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    SilentObject silent;
    if (!bus.registerVirtualObject(QStringLiteral("/"), &silent, QDBusConnection::SubPath)
        || !bus.registerService(QStringLiteral("org.freedesktop.secrets")))
        return 1;
    QTextStream(stdout) << "ready" << Qt::endl;
    return app.exec();
}
