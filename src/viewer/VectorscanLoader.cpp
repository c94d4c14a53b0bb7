// Vectorscan loaded at the first search, not with the program: its library is large, and a start never
// searches. Each of its functions the search calls is defined here; the library's file name follows the
// version found at configure time.
#include "viewer/VectorscanLoader.h"

#include "controls/LateLibrary.h"

#include <QLoggingCategory>

#include <hs.h>
#include <mutex>

namespace {

Q_LOGGING_CATEGORY(lcSearchLibrary, "snv.viewer.search")

LateLibrary &Vectorscan()
{
    static LateLibrary library(SNV_LIBHS_SONAME, "SNV_VECTORSCAN_FILE");
    return library;
}

} // namespace

bool VectorscanLoaded(QString *error)
{
    const bool loaded = Vectorscan().Load();
    if (!loaded) {
        static std::once_flag told;
        std::call_once(told, [] {
            qCWarning(lcSearchLibrary).noquote() << "Searching without Vectorscan:" << Vectorscan().Error();
        });
        if (error)
            *error = Vectorscan().Error();
    }
    return loaded;
}

#define SNV_HS_FORWARD(name, ...) SNV_LATE_FORWARD(Vectorscan(), name, __VA_ARGS__)

extern "C" {

hs_error_t hs_alloc_scratch(const hs_database_t *db, hs_scratch_t **scratch)
{
    SNV_HS_FORWARD(hs_alloc_scratch, db, scratch);
}

hs_error_t hs_compile_lit_multi(const char *const *expressions, const unsigned *flags, const unsigned *ids,
                                const size_t *lens, unsigned elements, unsigned mode,
                                const hs_platform_info_t *platform, hs_database_t **db, hs_compile_error_t **error)
{
    SNV_HS_FORWARD(hs_compile_lit_multi, expressions, flags, ids, lens, elements, mode, platform, db, error);
}

hs_error_t hs_free_compile_error(hs_compile_error_t *error)
{
    SNV_HS_FORWARD(hs_free_compile_error, error);
}

hs_error_t hs_free_database(hs_database_t *db)
{
    SNV_HS_FORWARD(hs_free_database, db);
}

hs_error_t hs_free_scratch(hs_scratch_t *scratch)
{
    SNV_HS_FORWARD(hs_free_scratch, scratch);
}

hs_error_t hs_scan(const hs_database_t *db, const char *data, unsigned int length, unsigned int flags,
                   hs_scratch_t *scratch, match_event_handler onEvent, void *context)
{
    SNV_HS_FORWARD(hs_scan, db, data, length, flags, scratch, onEvent, context);
}
}
