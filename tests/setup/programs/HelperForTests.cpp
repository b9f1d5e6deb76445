// LumoraSetupHelper as the tests start it: the same helper, with apt-get, its lists folder, dpkg and its
// folder, the os-release file, apt's lock and the lock wait taken from the test's environment. Without them it finds
// no dpkg at all: a test never runs the machine's own.
#include "setup/InstallHelper.h"

#include <cstdlib>
#include <string>

namespace {

std::string fromEnvironment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

int main(int argc, char* argv[])
{
    HelperOptions options;
    options.aptGet = fromEnvironment("LUMORA_TEST_APT_GET", options.aptGet);
    options.listsFolder = fromEnvironment("LUMORA_TEST_APT_LISTS", options.listsFolder);
    options.dpkg = fromEnvironment("LUMORA_TEST_DPKG", "/nonexistent/dpkg");
    options.dpkgFolder = fromEnvironment("LUMORA_TEST_DPKG_FOLDER", "/nonexistent");
    options.osReleaseFiles = {fromEnvironment("LUMORA_TEST_OS_RELEASE", options.osReleaseFiles.front())};
    options.lockWait.retryMs = std::stoi(fromEnvironment("LUMORA_TEST_LOCK_RETRY_MS", "50"));
    options.lockWait.limitMs = std::stoi(fromEnvironment("LUMORA_TEST_LOCK_LIMIT_MS", "5000"));
    // The machine's own apt locks are none of a test's business: a file of the test's stands for them.
    const std::string lockFile = fromEnvironment("LUMORA_TEST_DPKG_LOCK", "/nonexistent/lock");
    options.lookAtLock = [lockFile] { return lookAtLocks({lockFile}); };
    return installHelperMain(argc, argv, options);
}
