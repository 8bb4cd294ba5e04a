#pragma once

#include <QString>

#include <array>
#include <optional>

// Console generations in display order; comparison follows this order.
enum class ConsoleGeneration { Gen1, Gen2, Gen3, Gen4, Gen5, Gen6, Gen7, Gen8, Gen9, PC, Unknown };

QString rawValue(ConsoleGeneration generation);
std::optional<ConsoleGeneration> consoleGenerationFromRawValue(const QString& text);
const std::array<ConsoleGeneration, 11>& allConsoleGenerations();

// Classification of a free platform text ("PlayStation 4, PC"), first matching rule wins.
ConsoleGeneration consoleGenerationOf(const QString& platforms);
bool isHandheldPlatform(const QString& platforms);
