// LumoraDemoData: makes the delivered study database of the standard learner "000" and the demo lesson file.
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
