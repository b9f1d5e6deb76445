// LumoraDemoData: makes the delivered study databases of the standard learners "000" and "001" and the demo lesson file.
#include "tools/demo/DemoData.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return runDemoData(app.arguments().mid(1), out, err);
}
