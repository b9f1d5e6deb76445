// Registration program of the database engine: records the library given as the one Lumora loads.
#include "startup/EngineHelp.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: LumoraRegisterEngine <engine library>\n";
        return 2;
    }
    QString why;
    const int rc = recordEngineLibrary(args.at(1), why);
    if (rc != 0)
        err << why << '\n';
    return rc;
}
