/*
 * Defines the logging category that the history code logs under.
 */
#include "history/HistoryLog.h"

Q_LOGGING_CATEGORY(lcHistory, "snv.history")
