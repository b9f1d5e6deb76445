// Starting one installation step as its own process, without a shell, and waiting for its end.
#include "setup/StepRunner.h"

#include <QProcess>

StepOutcome runStep(const StepCommand& command)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start();
    if (!process.waitForStarted(-1))
        return {StepOutcome::NotStarted, 0};
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return {StepOutcome::Crashed, 0};
    return {StepOutcome::Exited, process.exitCode()};
}
