#pragma once

#include <QLoggingCategory>

// Failures of the file system that a developer must see beside the error box the user gets.
Q_DECLARE_LOGGING_CATEGORY(lcArchive)
