// Plays the desktop's prompter, which GNOME Keyring asks over the D-Bus session to show
// its password prompts ("Choose password for new keyring", "Unlock Keyring"), for a user
// who presses Cancel: at once, or with --when-told only once a line comes on standard
// input, a line for each prompt.
// Usage: app_cancelling_prompter [--when-told]; prints "ready" once it serves.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QSocketNotifier>
#include <QTextStream>
#include <QVariantMap>

#include <unistd.h>

namespace {

const QString CallbackInterface = QStringLiteral("org.gnome.keyring.internal.Prompter.Callback");

class CancellingPrompter : public QDBusVirtualObject
{
public:
    CancellingPrompter(QDBusConnection bus, bool whenTold)
        : m_bus(std::move(bus))
        , m_cancelsAllowed(whenTold ? 0 : -1)
    {
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        m_bus.send(message.createReply());
        m_keyring = message.service();
        m_callback = qvariant_cast<QDBusObjectPath>(message.arguments().value(0)).path();
        if (message.member() == QLatin1String("BeginPrompting")) {
            callBack(QStringLiteral("PromptReady"), {QString(), QVariantMap(), exchange()});
        } else if (message.member() == QLatin1String("PerformPrompt")) {
            m_waiting = true;
            cancelIfAllowed();
        } else if (message.member() == QLatin1String("StopPrompting")) {
            callBack(QStringLiteral("PromptDone"), {});
        }
        return true;
    }

    void allowOneCancel()
    {
        ++m_cancelsAllowed;
        cancelIfAllowed();
    }

private:
    // The prompter's half of the secret exchange. Nothing is ever sent under it: every
    // prompt is cancelled.
    static QString exchange()
    {
        return QStringLiteral("[sx-aes-1]\npublic=%1\n").arg(QString::fromLatin1(QByteArray(128, 'Z').toBase64()));
    }

    void cancelIfAllowed()
    {
        if (!m_waiting || m_cancelsAllowed == 0)
            return;
        m_waiting = false;
        if (m_cancelsAllowed > 0)
            --m_cancelsAllowed;
        callBack(QStringLiteral("PromptReady"), {QStringLiteral("no"), QVariantMap(), exchange()});
    }

    void callBack(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(m_keyring, m_callback, CallbackInterface, method);
        call.setArguments(arguments);
        m_bus.send(call);
    }

    QDBusConnection m_bus;
    int m_cancelsAllowed; // -1: every prompt at once
    bool m_waiting = false;
    QString m_keyring;
    QString m_callback;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool whenTold = app.arguments().contains(QStringLiteral("--when-told"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    CancellingPrompter prompter(bus, whenTold);
    if (!bus.registerVirtualObject(QStringLiteral("/org/gnome/keyring/Prompter"), &prompter)
        || !bus.registerService(QStringLiteral("org.gnome.keyring.SystemPrompter")))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char text[64];
        const ssize_t length = read(STDIN_FILENO, text, sizeof text);
        if (length <= 0) {
            input.setEnabled(false);
            return;
        }
        for (ssize_t i = 0; i < length; ++i)
            if (text[i] == '\n')
                prompter.allowOneCancel();
    });
    QTextStream(stdout) << "ready" << Qt::endl;
    return app.exec();
}
