/*
 * Turns key presses into tokens and matches the newest tokens against the sequence in a sliding
 * window. The window is kept in one buffer shared by the whole program.
 */
#include "extras/konami_code.h"

std::optional<QString> konamiToken(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Up:
        return QStringLiteral("Up");
    case Qt::Key_Down:
        return QStringLiteral("Down");
    case Qt::Key_Left:
        return QStringLiteral("Left");
    case Qt::Key_Right:
        return QStringLiteral("Right");
    default:
        break;
    }
    // Control and Alt turn a letter's text into a control character or nothing; the key
    // still names the letter.
    const bool typedLetter = text.size() == 1 && text.at(0).isLetter();
    // A typed letter comes first; failing that, only the B and A key codes are named. Any other
    // key leaves an empty string, which matches neither letter.
    const QString letter = typedLetter ? text.toLower()
                           : key == Qt::Key_B ? QStringLiteral("b")
                           : key == Qt::Key_A ? QStringLiteral("a")
                                              : QString();
    if (letter == QLatin1String("b") || letter == QLatin1String("a"))
        return letter;
    return std::nullopt;
}

bool KonamiKeyBuffer::record(const QString& token)
{
    // Drops the oldest token once ten are held, so the window never holds more than ten.
    if (m_tokens.size() >= konamiSequence.size())
        m_tokens.removeFirst();
    m_tokens.append(token);
    if (m_tokens != konamiSequence)
        return false;
    m_tokens.clear();
    return true;
}

KonamiKeyBuffer& KonamiKeyBuffer::shared()
{
    static KonamiKeyBuffer buffer;
    return buffer;
}
