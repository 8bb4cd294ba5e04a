#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// `count` distinct cover pictures written to `folder` as JPEG files of `size`, each a
// gradient with its number; their "file://" addresses, in order.
QStringList writeCoverFiles(const QString& folder, int count, QSize size = QSize(600, 900));
