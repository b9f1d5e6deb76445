// LumoraSetupHelper's entry point: the elevated half of the installer, started once by LumoraSetup
// through pkexec (or directly as root), with apt-get and the lists where Debian keeps them.
#include "setup/InstallHelper.h"

int main(int argc, char* argv[])
{
    return installHelperMain(argc, argv, HelperOptions{});
}
