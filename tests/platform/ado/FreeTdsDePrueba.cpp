// Setting up the SQL Server road of a test (FreeTdsDePrueba.h).

#include "FreeTdsDePrueba.h"

#include <QFile>
#include <QSqlDatabase>

namespace FreeTdsDePrueba {

QString Biblioteca()
{
    // The first path that exists wins, in the order written here.
    for (const char* ruta : {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
                             "/usr/lib/odbc/libtdsodbc.so", "/usr/lib64/libtdsodbc.so", "/usr/local/lib/libtdsodbc.so"})
        if (QFile::exists(QString::fromLatin1(ruta)))
            return QString::fromLatin1(ruta);
    return QString();
}

QString Preparar(const QString& carpeta)
{
    // Each check returns its reason as text; the empty string returned at the end is the only sign
    // of success.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        return QStringLiteral("Qt's ODBC plugin (QODBC, Debian package libqt6sql6-odbc) is not installed");
    const QString biblioteca = Biblioteca();
    if (biblioteca.isEmpty())
        return QStringLiteral("the FreeTDS ODBC driver (libtdsodbc.so, Debian package tdsodbc) is not installed");
    QFile lista(carpeta + QStringLiteral("/odbcinst.ini"));
    // The list names one driver, FreeTDS, whose Driver key points at the library that was found.
    const QByteArray texto = "[FreeTDS]\nDescription=FreeTDS\nDriver=" + biblioteca.toUtf8() + "\n";
    // A short write counts as a failure, so the driver manager never reads a partial list.
    if (!lista.open(QIODevice::WriteOnly) || lista.write(texto) != texto.size())
        return QStringLiteral("cannot write the driver list in ") + carpeta;
    lista.close();
    // The list is written before the variables point at its folder, so the driver manager finds it
    // complete.
    qputenv("ODBCSYSINI", carpeta.toLocal8Bit());
    qputenv("ODBCINI", (carpeta + QStringLiteral("/odbc.ini")).toLocal8Bit());
    qunsetenv("CONCCUENTAS_ODBC_SQLSERVER");   // the default driver, FreeTDS
    return QString();
}

} // namespace FreeTdsDePrueba
