#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Number and date texts of the exchange table. They read and write the same way in any
// locale the application runs in: the C library's conversions follow the locale, and a
// German session would read "12,5" as a number.

// The shortest decimal text that reads back as the same double, always with a fractional
// part: positional below 1e16 in magnitude ("12.0", "100000.0", "1620000000.0",
// "0.00001"), an exponent allowed only from there on ("1e+17"); empty for infinities
// and NaN.
QString formatCSVDouble(double value);
// Seconds since 1970-01-01 00:00:00 UTC, milliseconds kept ("1700000000.123").
QString formatCSVDate(const QDateTime& date);

// An optional "+" or "-" and decimal digits, nothing else, within the signed 64-bit range.
std::optional<qint64> parseCSVInteger(QStringView text);
// One finite floating-point number in the C locale's syntax with nothing around it.
std::optional<double> parseCSVNumber(QStringView text);
// The instant so many seconds after 1970 began; absent when no date holds it.
std::optional<QDateTime> dateFromCSVSeconds(double seconds);
