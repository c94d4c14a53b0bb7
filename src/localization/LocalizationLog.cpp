/*
 * Defines the logging category for the localization code's warnings and debug notes.
 */
#include "localization/LocalizationLog.h"

Q_LOGGING_CATEGORY(lcLocalization, "snv.localization")
