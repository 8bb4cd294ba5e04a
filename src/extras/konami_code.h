#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The keys that set the geese marching: up, up, down, down, left, right, left, right, B, A.
inline const QStringList konamiSequence = {QStringLiteral("Up"),    QStringLiteral("Up"),   QStringLiteral("Down"),
                                           QStringLiteral("Down"),  QStringLiteral("Left"), QStringLiteral("Right"),
                                           QStringLiteral("Left"),  QStringLiteral("Right"), QStringLiteral("b"),
                                           QStringLiteral("a")};

// The token of a pressed key (a Qt::Key and the text it typed): "Up", "Down", "Left" or
// "Right" for an arrow whatever modifiers are held; "b" or "a" for a key whose text is that
// letter in either case, or, when a modifier leaves no letter in the text, for the B or A
// key itself. None for every other key.
std::optional<QString> konamiToken(int key, const QString& text);

// The last ten recorded tokens, oldest first. Tokens that are not in the sequence are
// recorded too and break it; keys without a token never reach the buffer.
class KonamiKeyBuffer
{
public:
    // Records a token. True when the last ten now are the sequence, which empties the
    // buffer, so a second march needs the whole sequence again.
    bool record(const QString& token);

    const QStringList& tokens() const { return m_tokens; }

    // The one buffer of the program: it outlives the window, and keys typed during a
    // march count towards the next one.
    static KonamiKeyBuffer& shared();

private:
    QStringList m_tokens;
};
