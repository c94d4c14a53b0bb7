#pragma once

#include <QString>

/// Opens Vectorscan at the first call, from any thread (VectorscanLoader.cpp). False when it cannot be opened,
/// with the loader's reason in `error`: the search then matches every tip through RE2.
bool VectorscanLoaded(QString *error = nullptr);
