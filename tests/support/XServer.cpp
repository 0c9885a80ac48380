#include "support/XServer.h"

#include "support/ChildProcess.h"

namespace {
constexpr int ServerStartMs = 15000;
}

XServer::XServer()
{
    // -displayfd picks a display nobody uses and says which once the server takes connections.
    // Without -noreset it resets whenever its last client leaves, refusing whoever comes
    // meanwhile.
    m_server.setStandardErrorFile(QProcess::nullDevice());
    startChild(m_server, QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray said;
    while (!said.contains('\n') && m_server.waitForReadyRead(ServerStartMs))
        said += m_server.readAllStandardOutput();
    if (said.contains('\n'))
        m_name = QLatin1Char(':') + QString::fromLatin1(said.trimmed());
    else
        qWarning("Xvfb (Debian package xvfb) did not start");
}

XServer::~XServer()
{
    endProcess(m_server);
}
