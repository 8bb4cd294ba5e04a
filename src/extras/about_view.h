#pragma once

#include <QWidget>

class AboutBackdrop;
class QAbstractButton;
class QLabel;
class SecretMessage;
class SpringAnimation;

// The content of the About window: the application's icon, name and version, two
// links (a line below them says so when one cannot be opened), a close button and two
// closing lines. Five taps on the icon spin it and
// reveal a secret, whatever the Fun Mode setting says.
class AboutView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal iconScale READ iconScale WRITE setIconScale)
    Q_PROPERTY(qreal iconRotation READ iconRotation WRITE setIconRotation)
    Q_PROPERTY(qreal revealProgress READ revealProgress WRITE setRevealProgress)

public:
    static inline const QString developerName = QStringLiteral("Brindlemoor");
    // The maker's pages. These are stand-ins on reserved example domains until the real
    // addresses are known.
    static inline const QString websiteURL = QStringLiteral("https://brindlemoor.example/");
    static inline const QString twitterURL = QStringLiteral("https://social.example/@brindlemoor");

    explicit AboutView(QWidget* parent = nullptr);

    // Taps since the last surprise.
    int iconTapCount() const { return m_iconTapCount; }
    bool showEasterEgg() const { return m_showEasterEgg; }
    qreal iconScale() const { return m_iconScale; }
    void setIconScale(qreal scale);
    // Degrees.
    qreal iconRotation() const { return m_iconRotation; }
    void setIconRotation(qreal degrees);
    // Whether a tap's bounce is scaling the icon, and whether a surprise spin turns it.
    bool isIconBouncing() const;
    bool isIconSpinning() const;
    // How far the secret and its glow have come in: 0 hidden, 1 shown.
    qreal revealProgress() const { return m_revealProgress; }
    void setRevealProgress(qreal progress);

    void handleIconTap();

    // Says why the last link did not open; empty when it did.
    QString linkProblem() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openLink(const QString& address);

    int m_iconTapCount = 0;
    bool m_showEasterEgg = false;
    qreal m_iconScale = 1.0;
    qreal m_iconRotation = 0;
    qreal m_revealProgress = 0;

    QAbstractButton* m_iconButton;
    AboutBackdrop* m_backdrop;
    SecretMessage* m_secretMessage;
    QLabel* m_linkProblem;
    SpringAnimation* m_scaleAnimation;
    SpringAnimation* m_rotationAnimation;
    SpringAnimation* m_revealAnimation;
};
