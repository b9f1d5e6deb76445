// Run-time loading of the SQLCipher engine library.
#include "platform/db/SqlCipherApi.h"

#include <dlfcn.h>

namespace platform::sqlcipher {

std::shared_ptr<const Api> load(const QString& path, QString* why)
{
    // RTLD_NOW resolves the library's own dependencies at load, so a broken library fails here.
    // RTLD_LOCAL keeps its sqlite3 symbols out of the global namespace.
    void* handle = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (why)
            *why = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    auto api = std::make_shared<Api>();
    api->handle = handle;
    api->libraryPath = path;
// Expands once per listed function: the first one that cannot be found closes the handle and
// returns nullptr, with `why` naming it.
#define LUMORA_SQLCIPHER_RESOLVE(name)                                                   \
    api->name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));               \
    if (!api->name) {                                                                    \
        if (why)                                                                         \
            *why = QStringLiteral("%1 lacks %2").arg(path, QStringLiteral(#name));       \
        dlclose(handle);                                                                 \
        return nullptr;                                                                  \
    }
    LUMORA_SQLCIPHER_FUNCTIONS(LUMORA_SQLCIPHER_RESOLVE)
#undef LUMORA_SQLCIPHER_RESOLVE
    // The library stays loaded for the life of the process: databases may outlive a reset.
    return api;
}

}  // namespace platform::sqlcipher
