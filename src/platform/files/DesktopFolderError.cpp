/*
 * Keeps the folder for display; the message becomes std::runtime_error's UTF-8 text.
 */
#include "platform/files/DesktopFolderError.h"

DesktopFolderError::DesktopFolderError(QString folder, const QString &message)
    : std::runtime_error(message.toStdString()), mFolder(std::move(folder)) {}
