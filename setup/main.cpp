// LumoraSetup's entry point: GTK and the one window.
#include "setup/Form1.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (!gtk_init_check(&argc, &argv)) {
        std::fputs("LumoraSetup: 画面（ディスプレイ）に接続できません。デスクトップから起動してください。\n", stderr);
        return 1;
    }
    g_set_application_name("LumoraSetup");
    Form1 form;
    if (startSetup(form))
        gtk_main();
    return 0;
}
