#pragma once

#include <QString>

// Writes entries to the operating system's log.
namespace SystemLog {

// One entry at informational level, tagged with the program's name.
void Write(const QString &entry);

} // namespace SystemLog
