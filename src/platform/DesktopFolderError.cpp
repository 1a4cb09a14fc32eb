/*
 * An exception whose what() is the message, keeping the folder it concerns.
 */
#include "platform/DesktopFolderError.h"

DesktopFolderError::DesktopFolderError(const QString &folder, const QString &message)
    : std::runtime_error(message.toStdString()), mFolder(folder) {}
