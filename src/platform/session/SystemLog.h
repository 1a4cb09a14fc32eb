#pragma once

#include <QString>
#include <functional>

// Writes entries to the operating system's log.
namespace SystemLog {

// One entry at informational level, tagged with the program's name.
void Write(const QString &entry);

// Tests capture the entries instead of sending them to the system log; an
// empty function restores the system log.
void SetSinkForTesting(std::function<void(const QString &)> sink);

} // namespace SystemLog
