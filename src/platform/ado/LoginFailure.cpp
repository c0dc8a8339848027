// The sentences of a failed connection to a server. The drivers say why in English, and mostly only by their text
// (unixODBC when it cannot load a driver, FreeTDS for the network); a server's refusal of the login comes with its
// number (a wrong user or password, an expired or disabled login) and, before it, the reason the server gave (a
// database the user may not open). These are the causes an operator meets every day; anything else is told as a
// failure to connect, naming where.

#include "LoginFailure.h"

namespace ado {

namespace {

// What tells a client a named instance's port.
const QString kInstanceLookup = QStringLiteral("la búsqueda de instancias, SQL Server Browser en el puerto UDP 1434");

enum class Cause {
    DriverNotLoaded, UnknownHost, Unavailable, ClosedAtOnce,
    // The server's refusals of the login.
    WrongLogin, DatabaseRefused, PasswordExpired, PasswordMustChange, LoginDisabled,
    Other
};

Cause causeOf(const QString& driverText, qint64 native)
{
    const auto has = [&driverText](const char* phrase) {
        return driverText.contains(QLatin1String(phrase), Qt::CaseInsensitive);
    };
    // The server's number reaches us only for the driver's last message: a refusal of the login is told last,
    // after the reason the server gave for it, if any. A database that cannot be opened is told before the
    // refusal (4060, in the server's language: English, or Spanish on a server installed so).
    if (native == 4060 || has("Cannot open database") || has("No se puede abrir la base de datos"))
        return Cause::DatabaseRefused;
    switch (native) {
    case 18456: return Cause::WrongLogin;
    case 18487: return Cause::PasswordExpired;
    case 18488: return Cause::PasswordMustChange;
    case 18470: return Cause::LoginDisabled;
    default: break;
    }
    // unixODBC: a driver name that is neither registered nor a library it can open.
    if (has("Can't open lib") || has("Data source name not found"))
        return Cause::DriverNotLoaded;
    // FreeTDS's own numbers, kept by the driver manager only for its last message: its text decides.
    if (native == 20013 || has("Unknown host machine name"))
        return Cause::UnknownHost;
    if (native == 20002 || has("Adaptive Server connection failed"))
        return Cause::ClosedAtOnce;
    if (native == 20009 || has("Adaptive Server is unavailable or does not exist"))
        return Cause::Unavailable;
    return Cause::Other;
}

// Where a SQL Server is reached: its host, and a port or a named instance.
struct Place {
    QString host;
    QString port;
    QString instance;
};

Place placeOf(const ConnectionTarget& target)
{
    const ServerAddress address = SplitServerAddress(target.server);
    Place place{address.host, address.port, QString()};
    const qsizetype slash = place.host.indexOf(QLatin1Char('\\'));
    if (place.port.isEmpty() && slash > 0) {
        place.instance = place.host.mid(slash + 1).trimmed();
        place.host = place.host.left(slash).trimmed();
    }
    if (place.port.isEmpty())
        place.port = ExtraValue(target, "port").value_or(QString());
    if (place.port.isEmpty() && place.instance.isEmpty())
        place.port = kSqlServerPort;
    return place;
}

// The SQL Server sentence of a failure the driver told: the server as the operator named it, the user and the
// database for a refused login.
QString sqlServerSentence(Cause cause, const Place& p, const QString& server, const ConnectionTarget& target,
                          const QString& onDatabase)
{
    const QString end = QStringLiteral(": no se pudo conectar%1.").arg(onDatabase);
    const QString user = target.user;
    switch (cause) {
    case Cause::WrongLogin:
        return QStringLiteral("El servidor %1 rechazó el inicio de sesión del usuario %2 (el usuario no existe allí o "
                              "la contraseña no es la suya)")
                   .arg(server, user)
            + end + QStringLiteral(" Revise el usuario y la contraseña.");
    case Cause::DatabaseRefused:
        return QStringLiteral("El servidor %1 no abrió la base de datos %2 para el usuario %3 (no existe allí, o el "
                              "usuario no tiene permiso para abrirla): no se pudo conectar. Revise el nombre de la "
                              "base de datos, o pida al administrador del servidor que le dé acceso.")
            .arg(server, target.database.trimmed(), user);
    case Cause::PasswordExpired:
        return QStringLiteral("La contraseña del usuario %1 en el servidor %2 venció").arg(user, server) + end
            + QStringLiteral(" Pida al administrador del servidor que la renueve.");
    case Cause::PasswordMustChange:
        return QStringLiteral("La contraseña del usuario %1 en el servidor %2 debe cambiarse antes de usarla")
                   .arg(user, server)
            + end + QStringLiteral(" Pida al administrador del servidor que la cambie.");
    case Cause::LoginDisabled:
        return QStringLiteral("El usuario %1 está deshabilitado en el servidor %2").arg(user, server) + end
            + QStringLiteral(" Pida al administrador del servidor que lo habilite.");
    case Cause::UnknownHost:
        return QStringLiteral("El nombre del servidor %1 no corresponde a ningún equipo de la red").arg(p.host) + end;
    case Cause::Unavailable:
        if (!p.instance.isEmpty())
            return QStringLiteral("No se llegó a la instancia %1 del servidor %2 (%3, no dio su puerto, o la "
                                  "instancia no aceptó la conexión)")
                       .arg(p.instance, p.host, kInstanceLookup)
                + end;
        return QStringLiteral("El servidor %1 no aceptó la conexión en el puerto %2 (SQL Server no está en marcha "
                              "allí, escucha en otro puerto o un cortafuegos lo impide)")
                   .arg(p.host, p.port)
            + end;
    case Cause::ClosedAtOnce:
        return QStringLiteral("El servidor %1 cerró la conexión %2 sin iniciar la sesión (puede que allí no "
                              "escuche SQL Server)")
                   .arg(p.host, p.instance.isEmpty() ? QStringLiteral("en el puerto %1").arg(p.port)
                                                     : QStringLiteral("de la instancia %1").arg(p.instance))
            + end;
    case Cause::DriverNotLoaded:
    case Cause::Other:
        break;
    }
    return QStringLiteral("No se pudo conectar%1 en el servidor %2 (%3).")
        .arg(onDatabase, p.host,
             p.instance.isEmpty() ? QStringLiteral("puerto %1").arg(p.port) : QStringLiteral("instancia %1").arg(p.instance));
}

} // namespace

Error LoginFailure(const OdbcLogin& login, const ConnectionTarget& target, const QString& driver, int seconds,
                   const QString& source)
{
    const bool oracle = target.kind == BackendKind::Oracle;
    const QString server = target.server.trimmed();
    const QString database = oracle ? QString() : target.database.trimmed();
    const QString onDatabase = database.isEmpty() ? QString() : QStringLiteral(" con la base de datos %1").arg(database);
    const Place place = placeOf(target);
    const auto said = [&source](const QString& sentence, const QString& state, qint64 native = 0,
                                const QString& driverText = QString()) {
        return Error(kErrOther, driverText.isEmpty() ? sentence : sentence + QStringLiteral("\r\n") + driverText,
                     source, state, native);
    };

    switch (login.outcome) {
    case OdbcLogin::Opened:
        break;
    case OdbcLogin::TimedOut:
        // The driver asks the host for a named instance's port before it connects: that answer is what never came.
        if (!oracle && !place.instance.isEmpty())
            return said(QStringLiteral("El servidor %1 no dijo en %2 segundos el puerto de la instancia %3 (%4, no "
                                       "contestó): no se pudo conectar%5.")
                            .arg(place.host, QString::number(seconds), place.instance, kInstanceLookup, onDatabase),
                        QStringLiteral("HYT00"));
        return said(QStringLiteral("El servidor %1 no respondió en %2 segundos: no se pudo conectar%3.")
                        .arg(server, QString::number(seconds), onDatabase),
                    QStringLiteral("HYT00"));
    case OdbcLogin::Cancelled:
        return said(QStringLiteral("Se dejó de esperar al servidor %1: no se conectó%2.").arg(server, onDatabase),
                    QStringLiteral("HY008"));
    case OdbcLogin::Failed:
        break;
    }

    QString driverText = login.error.databaseText().trimmed();
    if (driverText.isEmpty())
        driverText = login.error.driverText().trimmed();
    const qint64 native = login.error.nativeErrorCode().toLongLong();
    const Cause cause = causeOf(driverText, native);
    if (cause == Cause::DriverNotLoaded)
        return said(QStringLiteral("No se pudo cargar el controlador ODBC \"%1\" (no está instalado, o unixODBC no lo "
                                   "tiene registrado con ese nombre): no se pudo conectar con %2.")
                        .arg(driver, oracle              ? QStringLiteral("el origen de datos Oracle %1").arg(server)
                                     : database.isEmpty() ? QStringLiteral("el servidor %1").arg(server)
                                                          : QStringLiteral("la base de datos %1 del servidor %2")
                                                                .arg(database, server)),
                    QStringLiteral("08001"), native, driverText);
    if (oracle)
        return said(QStringLiteral("No se pudo conectar con el origen de datos Oracle %1.").arg(server),
                    QStringLiteral("08001"), native, driverText);
    return said(sqlServerSentence(cause, place, server, target, onDatabase), QStringLiteral("08001"), native,
                driverText);
}

} // namespace ado
