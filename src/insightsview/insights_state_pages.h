#pragma once

class QWidget;

// The two pages the insights sheet shows instead of a tab: while the statistics are
// calculated, and when the board holds no games (whatever tab is chosen).
QWidget* makeCalculatingPage(QWidget* parent);
QWidget* makeNoDataPage(QWidget* parent);
