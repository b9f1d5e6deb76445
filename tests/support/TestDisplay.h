// An X display of a test's own (Xvfb) and runs of this test program on it, for what only a real window
// system shows: the helper run is one case of the program, chosen with a filter and told its task in an
// environment variable.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

class TestDisplay {
public:
    // Starts Xvfb with one screen of `screen` ("320x240x24"); `available()` is false without Xvfb.
    explicit TestDisplay(const QString& screen)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return;
        server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), screen});
        if (server_.waitForReadyRead(10000))
            name_ = u':' + QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~TestDisplay()
    {
        server_.terminate();
        server_.waitForFinished(5000);
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    // ":N" once the server answered, else empty.
    QString name() const { return name_; }

    // This test program running the case `testCase` on the display (Qt on X11), with `variable` set to
    // `task`.
    std::unique_ptr<QProcess> run(const char* testCase, const char* variable, const QString& task) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), name_);
        env.insert(QString::fromLatin1(variable), task);
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(testCase)});
        return p;
    }

private:
    QProcess server_;
    QString name_;
};
