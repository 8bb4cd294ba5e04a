#include "store/json_text.h"

namespace {

// U+FEFF as UTF-8, and as JSON escapes it.
const QByteArray kByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray kEscapedByteOrderMark = QByteArrayLiteral("\\ufeff");

} // namespace

QByteArray withByteOrderMarksEscaped(QByteArray json)
{
    return json.replace(kByteOrderMark, kEscapedByteOrderMark);
}

QJsonDocument parseJsonKeepingByteOrderMarks(QByteArray json)
{
    if (json.startsWith(kByteOrderMark))
        json.remove(0, kByteOrderMark.size());
    return QJsonDocument::fromJson(withByteOrderMarksEscaped(std::move(json)));
}
